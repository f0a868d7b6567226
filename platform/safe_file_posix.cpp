// The POSIX side of the safe writer: temporary files beside the target,
// rename, fsync, and descriptors written to until every byte is out.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/safe_file.h"
#include "platform/safe_file_system.h"

namespace {

struct PathParts {
    std::string folder, name;
};

PathParts partsOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file a symbolic link leads to, so that writing through the link
// replaces the file and keeps the link; any other path as it is.
std::string followLink(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The folder's own record of the rename, on the disk too, so that a crash
// right after leaves the new file in place (a folder that cannot be
// flushed so is left to the system).
void flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

}  // namespace

namespace file_system {

std::string problem(const std::string& path, int error) {
    return "cannot write " + path + ": " + std::strerror(error);
}

bool flush(int fd) { return fsync(fd) == 0; }
bool close(int fd) { return ::close(fd) == 0; }
bool cutTo(int fd, long long size) { return ftruncate(fd, size) == 0 && lseek(fd, size, SEEK_SET) == size; }
bool seekTo(int fd, long long offset) { return lseek(fd, offset, SEEK_SET) == offset; }
long long offsetOf(int fd) { return lseek(fd, 0, SEEK_CUR); }
void remove(const std::string& name) { unlink(name.c_str()); }

// A write past a file-size limit, or into a pipe no one reads, fails with
// its reason instead of ending the program on the spot.
void prepareWrites() {
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A FIFO with no reader is refused at once rather than waited for.
int openDirectly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Target targetOf(const std::string& path) {
    Target target{followLink(path)};
    struct stat st {};
    if (stat(target.path.c_str(), &st) != 0) return target;
    target.exists = true;
    target.regular = S_ISREG(st.st_mode);
    target.folder = S_ISDIR(st.st_mode);
    target.mode = st.st_mode & 07777;
    return target;
}

FileProblem writeTemporary(const Target& target, std::string_view bytes, Temporary& temporary) {
    const PathParts parts = partsOf(target.path);
    std::string name = parts.folder + "/." + parts.name + ".tmp-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return problem(target.path, errno);
    temporary = {fd, name};
    if (fchmod(fd, target.exists ? static_cast<mode_t>(target.mode) : newFileMode()) != 0 || !writeAll(fd, bytes) || fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        unlink(name.c_str());
        temporary = {};
        return problem(target.path, error);
    }
    return std::nullopt;
}

FileProblem putInPlace(const Target& target, const Temporary& temporary) {
    if (rename(temporary.name.c_str(), target.path.c_str()) == 0) {
        flushFolder(partsOf(target.path).folder);
        return std::nullopt;
    }
    const int error = errno;
    unlink(temporary.name.c_str());
    return problem(target.path, error);
}

}  // namespace file_system

using file_system::problem;
using file_system::Target;
using file_system::targetOf;

void guardStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int standIn = ::open("/dev/null", O_RDONLY);
        if (standIn >= 0 && standIn != fd) {
            dup2(standIn, fd);
            ::close(standIn);
        }
    }
}

FileProblem whyCannotWrite(const std::string& path) {
    if (path.empty()) return "cannot write '': no file name";
    const Target target = targetOf(path);
    if (target.folder) return problem(path, EISDIR);
    if (target.exists && !target.regular) return access(target.path.c_str(), W_OK) == 0 ? FileProblem{} : problem(path, errno);
    const PathParts parts = partsOf(target.path);
    struct stat folder {};
    if (stat(parts.folder.c_str(), &folder) != 0) return problem(path, errno);
    if (!S_ISDIR(folder.st_mode)) return problem(path, ENOTDIR);
    if (access(parts.folder.c_str(), W_OK | X_OK) != 0) return problem(path, errno);
    if (target.exists && access(target.path.c_str(), W_OK) != 0) return problem(path, errno);
    return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    const bool firstThere = stat(a.c_str(), &first) == 0, secondThere = stat(b.c_str(), &second) == 0;
    if (firstThere || secondThere) return firstThere && secondThere && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    const PathParts p = partsOf(a), q = partsOf(b);
    return p.name == q.name && stat(p.folder.c_str(), &first) == 0 && stat(q.folder.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string temporaryNameFor(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." + std::to_string(getpid()) + ".tmp";
}

bool processHasEnded(int processNumber) {
    return processNumber > 0 && kill(processNumber, 0) != 0 && errno == ESRCH;
}

// A link never replaces a file that exists; the first name goes when the
// second is in place.
Naming nameAnew(const std::string& from, const std::string& to, std::string& why) {
    if (link(from.c_str(), to.c_str()) == 0) {
        std::remove(from.c_str());
        return Naming::Named;
    }
    if (errno == EEXIST) return Naming::Taken;
    why = std::strerror(errno);
    return Naming::Failed;
}
