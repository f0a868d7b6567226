/*
 * Builds folder paths from environment variables and the output of an outside command, and creates
 * folders on disk. The config and state lookups share one rule, an absolute variable first and
 * HOME second; the pictures lookup asks the command before it turns to HOME. A lookup that finds
 * nothing gives an empty string, which makeFolders turns into a failure with a reason.
 */
#include "platform/user_folders.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// An XDG folder: the variable when it holds an absolute path (the
// convention ignores a relative one), else the folder under HOME.
std::string baseFolder(const char* variable, const char* underHome) {
    const std::string set = environment(variable);
    if (!set.empty() && set.front() == '/') return set;
    const std::string home = environment("HOME");
    return home.empty() ? std::string() : home + "/" + underHome;
}

bool commandExists(const char* name) {
    std::string path = environment("PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last entry has no colon after it: find gives npos, min cuts that to the length, and
        // start then moves past the end and stops the loop.
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string candidate = path.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The first line `xdg-user-dir PICTURES` prints, or empty.
std::string userDirOfPictures() {
    if (!commandExists("xdg-user-dir")) return {};
    std::FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (pipe == nullptr) return {};
    char line[4096] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    // The pipe is closed before any result is judged, since pclose also waits for the command and
    // gives its exit status.
    const int status = pclose(pipe);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::string folder(line);
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '/')) folder.pop_back();
    return !folder.empty() && folder.front() == '/' ? folder : std::string();
}

}  // namespace

std::string configFolder() { return baseFolder("XDG_CONFIG_HOME", ".config"); }
std::string stateFolder() { return baseFolder("XDG_STATE_HOME", ".local/state"); }

// xdg-user-dir names the home folder itself when no pictures folder is set
// up; the pictures then go into ~/Pictures rather than loose into the home.
std::string picturesFolder() {
    const std::string named = userDirOfPictures();
    // Trailing slashes are cut here as they were from the command's answer, so that /home/x/ and
    // /home/x compare equal.
    std::string home = environment("HOME");
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (!named.empty() && named != home) return named;
    return home.empty() ? std::string() : home + "/Pictures";
}

bool makeFolders(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "no folder (HOME is not set)";
        return false;
    }
    // Parents come first: /a/b makes /a, then /a/b, where npos lets substr take the whole path.
    // Searching from 1 skips the root's slash, which would give an empty part.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            why = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    // mkdir reports EEXIST for a plain file too, so only this check proves that the path is a
    // folder.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        why = path + " is not a folder";
        return false;
    }
    return true;
}
