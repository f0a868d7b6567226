// The Windows side of the player's folders: the settings in the roaming
// application data (%APPDATA%), the flights in the local one
// (%LOCALAPPDATA%), the pictures in the user's Pictures folder. Names are
// UTF-8, as everywhere in the program.
#include "platform/user_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string utf8Of(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();  // the terminating zero
    return text;
}

std::string knownFolder(const KNOWNFOLDERID& id) {
    wchar_t* path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) folder = utf8Of(path);
    CoTaskMemFree(path);
    return folder;
}

// The variable, which a player (or a test) may point elsewhere, else the
// folder Windows knows.
std::string folderOf(const char* variable, const KNOWNFOLDERID& id) {
    const std::string set = environment(variable);
    return set.empty() ? knownFolder(id) : set;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string configFolder() { return folderOf("APPDATA", FOLDERID_RoamingAppData); }
std::string stateFolder() { return folderOf("LOCALAPPDATA", FOLDERID_LocalAppData); }

std::string picturesFolder() {
    const std::string known = knownFolder(FOLDERID_Pictures);
    if (!known.empty()) return known;
    const std::string profile = environment("USERPROFILE");
    return profile.empty() ? std::string() : profile + "\\Pictures";
}

// Each folder on the way is made in turn; those that are there already (the
// drive itself among them) are passed over.
bool makeFolders(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "no folder (APPDATA and LOCALAPPDATA are not set)";
        return false;
    }
    DWORD lastError = ERROR_SUCCESS;
    for (std::size_t end = 1; end <= path.size(); ++end) {
        if (end < path.size() && !isSeparator(path[end])) continue;
        const std::string part = path.substr(0, end);
        if (!isFolder(part) && !CreateDirectoryA(part.c_str(), nullptr)) lastError = GetLastError();
    }
    if (isFolder(path)) return true;
    why = path + (lastError == ERROR_SUCCESS ? std::string(" is not a folder")
                                             : ": cannot make the folder (Windows error " +
                                                   std::to_string(lastError) + ")");
    return false;
}
