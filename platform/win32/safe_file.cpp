// The Windows side of the safe writer: temporary files beside the target,
// MoveFileEx through to the disk, and descriptors written to until every
// byte is out. File names are UTF-8 (the program's manifest makes them so).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/safe_file.h"
#include "platform/safe_file_system.h"

using file_system::problem;
using file_system::Target;

namespace {

// The C library's name for what Windows said went wrong.
int errnoOf(DWORD error) {
    // Several Windows errors share one errno value, so the message tells the kind of failure and
    // not the exact code; those not listed become EIO.
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        default:
            return EIO;
    }
}

// Call this straight after the Windows call that failed, since another call may replace the last
// error.
std::string windowsProblem(const std::string& path) { return problem(path, errnoOf(GetLastError())); }

struct PathParts {
    std::string folder, name;
};

PathParts partsOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    // "a.txt" gives the folder "." and "saves/a.txt" gives "saves". For "/a.txt" the slash itself
    // is kept, as an empty folder name would not mean the root.
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

// A handle on whatever is at `path`, opened only to ask about it.
HANDLE openToQuery(const std::string& path) {
    // No access rights are asked for and all sharing is allowed, so the query gets along with
    // other users of the file. FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder,
    // which sameFile() needs.
    return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The volume and the number of a file that is there.
struct FileIdentity {
    DWORD volume = 0, high = 0, low = 0;
    bool operator==(const FileIdentity&) const = default;
};

bool identityOf(const std::string& path, FileIdentity& identity) {
    const HANDLE handle = openToQuery(path);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    // Filled in even when the query failed, so `identity` means something only when the result is
    // true.
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return known;
}

}  // namespace

namespace file_system {

std::string problem(const std::string& path, int error) {
    return "cannot write " + path + ": " + std::strerror(error);
}

void prepareWrites() {}

// Neither creates nor empties the file: it must exist already, and its old bytes stay until they
// are overwritten or cut.
int openDirectly(const std::string& path) { return _open(path.c_str(), _O_WRONLY | _O_BINARY); }
bool flush(int fd) { return _commit(fd) == 0; }
bool close(int fd) { return _close(fd) == 0; }
// Cutting does not move the write position, so it is set to the new end, where the next write
// carries on.
bool cutTo(int fd, long long size) { return _chsize_s(fd, size) == 0 && _lseeki64(fd, size, SEEK_SET) == size; }
bool seekTo(int fd, long long offset) { return _lseeki64(fd, offset, SEEK_SET) == offset; }
long long offsetOf(int fd) { return _lseeki64(fd, 0, SEEK_CUR); }
void remove(const std::string& name) { DeleteFileA(name.c_str()); }

Target targetOf(const std::string& path) {
    Target target{path};
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A folder is settled from its attributes alone and returns before the questions that
        // concern files.
        target.exists = target.folder = true;
        return target;
    }
    const HANDLE handle = openToQuery(path);
    if (handle == INVALID_HANDLE_VALUE) return target;
    target.exists = true;
    // Devices such as NUL and pipes are there but not of the disk type, so they do not count as
    // regular.
    target.regular = GetFileType(handle) == FILE_TYPE_DISK;
    target.readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    CloseHandle(handle);
    return target;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // _write returns its count as an int, so one call is held to 1 GiB; 3 GiB take at least
        // three rounds.
        const unsigned chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
        const int written = _write(fd, bytes.data(), chunk);
        if (written < 0) return false;
        // No progress without an error would loop for ever, so it is made a failure, with errno
        // set for the caller's message.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A temporary file may be renamed while still open.
FileProblem writeTemporary(const Target& target, std::string_view bytes, Temporary& temporary) {
    const PathParts parts = partsOf(target.path);
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string name;
    for (unsigned attempt = 0; handle == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        // For "saves/a.txt", process 42 and tick 1000 this is "saves/.a.txt.tmp-42-1000". Being in
        // the target's own folder, the file can later take its place by a rename.
        name = parts.folder + "/." + parts.name + ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetTickCount64() + attempt);
        // CREATE_NEW refuses a name in use, so another file is never overwritten; sharing for
        // deletion is what allows the rename while the file is open.
        handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another attempt; any other error would meet the next name as
        // well.
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return windowsProblem(target.path);
    }
    if (handle == INVALID_HANDLE_VALUE) return windowsProblem(target.path);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    // Until the descriptor exists the handle must be closed by itself. Afterwards the descriptor
    // owns it, and _close ends both.
    if (fd < 0) {
        CloseHandle(handle);
        DeleteFileA(name.c_str());
        return problem(target.path, EMFILE);
    }
    // On success the descriptor stays open and passes to the caller with the name.
    temporary = {fd, name};
    if (!writeAll(fd, bytes) || _commit(fd) != 0) {
        // Saved first, because closing and deleting may change errno before the message is made.
        const int error = errno;
        _close(fd);
        DeleteFileA(name.c_str());
        temporary = {};
        return problem(target.path, error);
    }
    return std::nullopt;
}

FileProblem putInPlace(const Target& target, const Temporary& temporary) {
    if (MoveFileExA(temporary.name.c_str(), target.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    // The reason is taken before the temporary file is deleted, as that call may replace the last
    // error.
    const FileProblem failed = windowsProblem(target.path);
    DeleteFileA(temporary.name.c_str());
    return failed;
}

}  // namespace file_system

using file_system::targetOf;

void guardStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) != -1) continue;
        // _open gives the lowest free descriptor, so going up from 0 normally fills the gap
        // itself. Left free, the number could go to a file opened later, which would then receive
        // what is meant for a standard stream.
        const int standIn = _open("NUL", _O_RDONLY);
        if (standIn >= 0 && standIn != fd) {
            _dup2(standIn, fd);
            _close(standIn);
        }
    }
}

FileProblem whyCannotWrite(const std::string& path) {
    if (path.empty()) return "cannot write '': no file name";
    const Target target = targetOf(path);
    if (target.folder) return problem(path, EISDIR);
    // A device or pipe is not replaced by a file beside it, so the folder is not asked about.
    if (target.exists && !target.regular) return std::nullopt;
    if (target.readOnly) return problem(path, EACCES);
    const PathParts parts = partsOf(path);
    const DWORD folder = GetFileAttributesA(parts.folder.c_str());
    if (folder == INVALID_FILE_ATTRIBUTES) return windowsProblem(path);
    if ((folder & FILE_ATTRIBUTE_DIRECTORY) == 0) return problem(path, ENOTDIR);
    // Whether the folder takes a new file, asked of the folder itself: a
    // file that goes again when closed.
    const std::string probe = parts.folder + "/." + parts.name + ".tmp-probe-" + std::to_string(GetCurrentProcessId());
    // CREATE_NEW keeps the probe from touching a file that exists, and closing the handle deletes
    // it, so the test leaves nothing behind.
    const HANDLE handle = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return windowsProblem(path);
    CloseHandle(handle);
    return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
    FileIdentity first, second;
    const bool firstThere = identityOf(a, first), secondThere = identityOf(b, second);
    // When at least one exists, the identities decide, so two hard links to one file are the same;
    // a file that is there and one that is not never are.
    if (firstThere || secondThere) return firstThere && secondThere && first == second;
    // With neither there yet, they are the same if the names match and both folders are one,
    // however the folders are spelled: "saves/A.txt" and "./saves/a.txt" match.
    const PathParts p = partsOf(a), q = partsOf(b);
    // Windows's names do not tell capitals from small letters.
    return _stricmp(p.name.c_str(), q.name.c_str()) == 0 && identityOf(p.folder, first) &&
           identityOf(q.folder, second) && first == second;
}

std::string temporaryNameFor(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "saves/a.txt" in process 42 becomes "saves/.a.txt.42.tmp". The same path gives the same name
    // throughout a process.
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." + std::to_string(GetCurrentProcessId()) +
           ".tmp";
}

bool processHasEnded(int processNumber) {
    if (processNumber <= 0) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processNumber));
    // Any other refusal, such as denied access, may concern a living process and so does not count
    // as ended.
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    DWORD exitCode = 0;
    // A process object lasts while somebody holds a handle on it, so opening it does not prove
    // that it still runs; the exit code does tell.
    const bool ended = GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

// A move without MOVEFILE_REPLACE_EXISTING never replaces a file that exists.
Naming nameAnew(const std::string& from, const std::string& to, std::string& why) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return Naming::Named;
    const DWORD error = GetLastError();
    // A taken name is an answer of its own, and `why` is left as it was; it is filled only for
    // Failed.
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return Naming::Taken;
    why = std::strerror(errnoOf(error));
    return Naming::Failed;
}
