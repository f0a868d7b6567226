/*
 * Replaces a file in one step: the new contents go to a temporary file in the same folder, are
 * flushed to disk and only then renamed over the old one. The text form passes its own writing
 * step to the general form, which removes the temporary file on failure.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string temporaryPathFor(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // For `a/b.txt` in process 42 this gives `a/.b.txt.42.tmp`; rename cannot cross file systems,
    // hence the same folder.
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." + std::to_string(getpid()) + ".tmp";
}

namespace {

bool flushToDisk(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

}  // namespace

bool replaceFileAtomically(const std::string& path, const std::function<bool(const std::string&)>& write,
                           std::string& why) {
    const std::string temporary = temporaryPathFor(path);
    // Keeps an older error from being reported as the reason when `write` fails without setting
    // errno.
    errno = 0;
    if (!write(temporary) || !flushToDisk(temporary)) {
        why = errno != 0 ? std::strerror(errno) : "cannot write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string& why) {
    return replaceFileAtomically(
        path,
        [&text](const std::string& temporary) {
            std::FILE* file = std::fopen(temporary.c_str(), "wb");
            if (file == nullptr) return false;
            const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
            // Closing comes first so that it happens even after a short write; it also flushes the
            // buffer, so its failure counts.
            return std::fclose(file) == 0 && written;
        },
        why);
}
