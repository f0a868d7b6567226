// What the safe writer (platform/safe_file.cpp) asks of the system: one
// side for POSIX (platform/safe_file_posix.cpp), one for Windows
// (platform/win32/safe_file.cpp). The steps built of these calls are the
// same on both.
#pragma once

#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace file_system {

// "cannot write PATH: REASON", the reason an errno value.
std::string problem(const std::string& path, int error);

// Once, before anything is written: a write that fails says so instead of
// ending the program.
void prepareWrites();

// What is at a path: nothing, a regular file, a folder, or something else
// (a device, a FIFO). `path` is where writing goes (links followed);
// `mode` the permissions a POSIX file keeps; `readOnly` a Windows file's
// attribute, which refuses its replacement.
struct Target {
    std::string path;
    bool exists = false, regular = false, folder = false, readOnly = false;
    unsigned mode = 0;
};
Target targetOf(const std::string& path);

// A temporary file beside the target, written with `bytes` and flushed to
// the disk, but not yet in place: its descriptor, open, and its name.
struct Temporary {
    int fd = -1;
    std::string name;
};
FileProblem writeTemporary(const Target& target, std::string_view bytes, Temporary& temporary);
// The temporary file renamed over the target, through to the disk; a
// failure removes it.
FileProblem putInPlace(const Target& target, const Temporary& temporary);

// A descriptor open for writing on something that is not a regular file,
// or -1 with errno set.
int openDirectly(const std::string& path);
// Every byte of `bytes` onto `fd`; false with errno set when that fails.
bool writeAll(int fd, std::string_view bytes);
// Each true when done, false with errno set.
bool flush(int fd);
bool close(int fd);
bool cutTo(int fd, long long size);  // the file's length, and the next write there
bool seekTo(int fd, long long offset);
long long offsetOf(int fd);  // -1 when it cannot be told
void remove(const std::string& name);

}  // namespace file_system
