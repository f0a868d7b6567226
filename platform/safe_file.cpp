// The safe writer's steps, the same on every system: a regular file is
// written to a temporary file beside it and renamed into place when
// complete; anything else is written directly. The system's calls are in
// platform/safe_file_system.h.
#include "platform/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/safe_file_system.h"

using namespace file_system;

namespace {

FileProblem writeDirectly(const std::string& path, std::string_view bytes) {
    const int fd = openDirectly(path);
    if (fd < 0) return problem(path, errno);
    const bool written = writeAll(fd, bytes);
    // Kept before the close below, which can overwrite errno with a reason of its own.
    const int error = errno;
    // A failed close counts only when every byte went out; after a failed write, the write's own
    // error is the one told.
    if (!file_system::close(fd) && written) return problem(path, errno);
    return written ? std::nullopt : FileProblem(problem(path, error));
}

// Why a file that is there, or a new one, cannot take the place of `target`.
FileProblem whyNotReplaced(const std::string& path, const Target& target) {
    if (target.folder) return problem(path, EISDIR);
    if (target.readOnly) return problem(path, EACCES);
    return std::nullopt;
}

// A path with nothing at it is no device, so a new file goes through a temporary one too.
bool isDevice(const Target& target) { return target.exists && !target.regular && !target.folder; }

}  // namespace

FileProblem writeWholeFile(const std::string& path, std::string_view bytes) {
    prepareWrites();
    const Target target = targetOf(path);
    if (isDevice(target)) return writeDirectly(target.path, bytes);
    if (FileProblem refused = whyNotReplaced(path, target)) return refused;
    Temporary temporary;
    // A failed writeTemporary has already closed and removed its file. From here on the descriptor
    // and the name are this function's to clean up.
    if (FileProblem failed = writeTemporary(target, bytes, temporary)) return failed;
    // Closing comes before the rename, so an error told only at close still leaves the old file
    // untouched.
    if (!file_system::close(temporary.fd)) {
        const int error = errno;
        file_system::remove(temporary.name);
        return problem(path, error);
    }
    return putInPlace(target, temporary);
}

FileProblem writeStandardOutput(std::string_view bytes) {
    prepareWrites();
    // Cleared so that a failure which sets no errno is told as EIO below, not with a reason left
    // over from an earlier call.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // The flush runs even after a short fwrite. Small output may sit in the buffer until now, so a
    // full disk can first show here.
    if (std::fflush(stdout) == 0 && written) return std::nullopt;
    const int error = errno != 0 ? errno : EIO;
    // The stream's error mark would otherwise stay set and be seen by later checks of stdout.
    std::clearerr(stdout);
    return "cannot write standard output: " + std::string(std::strerror(error));
}

GrowingFile::~GrowingFile() {
    if (descriptor >= 0) file_system::close(descriptor);
}

FileProblem GrowingFile::start(const std::string& name, std::string_view first) {
    prepareWrites();
    path = name;
    const Target target = targetOf(name);
    // True for a file not there yet as well; it decides whether append may cut the file back and
    // finish may flush it.
    regular = !isDevice(target);
    if (!regular) {
        descriptor = openDirectly(target.path);
        if (descriptor < 0) return problem(path, errno);
        return append(first);
    }
    if (FileProblem refused = whyNotReplaced(path, target)) return refused;
    Temporary temporary;
    if (FileProblem failed = writeTemporary(target, first, temporary)) return failed;
    // putInPlace removes the temporary name on failure but leaves the descriptor open, hence the
    // close here.
    if (FileProblem failed = putInPlace(target, temporary)) {
        file_system::close(temporary.fd);
        return failed;
    }
    // The descriptor belongs to the file, not its name, so it still writes to the same file after
    // the rename.
    descriptor = temporary.fd;
    size = static_cast<long long>(first.size());
    return std::nullopt;
}

FileProblem GrowingFile::append(std::string_view piece) {
    if (descriptor < 0) return problem(path, EBADF);
    if (writeAll(descriptor, piece)) {
        size += static_cast<long long>(piece.size());
        return std::nullopt;
    }
    const int error = errno;
    // What went out of the piece is taken back, so that the file ends with
    // the last whole one.
    if (regular) cutTo(descriptor, size);
    file_system::close(descriptor);
    // Later appends now fail with EBADF, and finish has nothing left to do, the failure having
    // been told here.
    descriptor = -1;
    return problem(path, error);
}

FileProblem GrowingFile::finish() {
    if (descriptor < 0) return std::nullopt;
    // Pipes and terminals cannot be flushed to a disk, so only a regular file is asked to.
    const bool flushed = !regular || flush(descriptor);
    const int error = errno;
    const bool closed = file_system::close(descriptor);
    descriptor = -1;
    if (!flushed) return problem(path, error);
    return closed ? std::nullopt : FileProblem(problem(path, errno));
}

PendingFile::~PendingFile() {
    if (descriptor >= 0) file_system::close(descriptor);
    if (!temporaryName.empty()) file_system::remove(temporaryName);
}

// Takes the error as a value because the close and remove here can change errno. Clearing both
// members leaves the destructor nothing to do and makes rewritable() false.
FileProblem PendingFile::failed(int error) {
    if (descriptor >= 0) file_system::close(descriptor);
    descriptor = -1;
    if (!temporaryName.empty()) file_system::remove(temporaryName);
    temporaryName.clear();
    return problem(path, error);
}

FileProblem PendingFile::start(const std::string& name) {
    prepareWrites();
    path = name;
    const Target target = targetOf(name);
    if (isDevice(target)) {
        // `temporaryName` stays empty on this path, which is how the other methods know the file
        // is written directly.
        descriptor = openDirectly(target.path);
        return descriptor < 0 ? failed(errno) : std::nullopt;
    }
    if (FileProblem refused = whyNotReplaced(path, target)) return refused;
    Temporary temporary;
    if (FileProblem failed = writeTemporary(target, {}, temporary)) return failed;
    descriptor = temporary.fd;
    temporaryName = temporary.name;
    placePath = target.path;
    return std::nullopt;
}

// A failed piece gives up the whole file, unlike GrowingFile::append, which keeps the earlier
// pieces.
FileProblem PendingFile::append(std::string_view piece) {
    if (descriptor < 0) return problem(path, EBADF);
    return writeAll(descriptor, piece) ? std::nullopt : failed(errno);
}

FileProblem PendingFile::rewriteStart(std::string_view bytes) {
    if (descriptor < 0 || !rewritable()) return problem(path, EBADF);
    // The end is remembered so that appending goes on there: with 1044 bytes written, a 44-byte
    // header goes over bytes 0 to 43 and the offset returns to 1044. `bytes` must not reach past
    // that end, or the next piece overwrites its tail.
    const long long end = offsetOf(descriptor);
    if (end < 0 || !seekTo(descriptor, 0) || !writeAll(descriptor, bytes) || !seekTo(descriptor, end))
        return failed(errno);
    return std::nullopt;
}

FileProblem PendingFile::finish() {
    if (descriptor < 0) return problem(path, EBADF);
    if (rewritable() && !flush(descriptor)) return failed(errno);
    const int fd = descriptor;
    // Forgotten before the close, so that failed() does not close the same number twice.
    descriptor = -1;
    if (!file_system::close(fd)) return failed(errno);
    if (!rewritable()) return std::nullopt;
    const Temporary temporary{-1, temporaryName};
    // The name is handed over to putInPlace, which renames the file or removes it; the destructor
    // must not remove it again.
    temporaryName.clear();
    return putInPlace(Target{placePath}, temporary);
}
