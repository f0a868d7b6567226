// Writing the player's files so that none is ever lost or left half-written.
//
// A regular file (or one not there yet) is written whole to a temporary file
// beside it and renamed over it only when complete and flushed: a failure
// removes the temporary file and leaves the old one as it was. Anything else
// (a device, a FIFO, a terminal) is written directly, and never removed or
// replaced.
//
// Every function gives back what went wrong, as a message that names the
// file and the reason ("cannot write PATH: No space left on device"), or
// nothing when all went well.
#pragma once

#include <optional>
#include <string>
#include <string_view>

using FileProblem = std::optional<std::string>;

// `bytes` as the whole content of the file at `path`.
FileProblem writeWholeFile(const std::string& path, std::string_view bytes);

// A name beside `path`, of this process's own, for a file that is made
// whole before it takes its place under a name of its own.
std::string temporaryNameFor(const std::string& path);

// The process that gave a temporary name its number (temporaryNameFor's)
// has ended: what it left behind is nobody's.
bool processHasEnded(int processNumber);

// A finished file named anew, never over another: `from` takes the name
// `to` unless a file of that name exists (Taken, and `from` stays as it
// was). When it Failed, `why` tells why.
enum class Naming { Named, Taken, Failed };
Naming nameAnew(const std::string& from, const std::string& to, std::string& why);

// `bytes` onto standard output, flushed.
FileProblem writeStandardOutput(std::string_view bytes);

// Standard streams that were closed are held by a stand-in that refuses to
// be written: no file opened later takes a stream's place, and a write to a
// closed standard output fails as it should.
void guardStandardStreams();

// Why a file could not be created or replaced at `path` (its folder is
// missing or not writable, it is a folder itself), or nothing.
FileProblem whyCannotWrite(const std::string& path);

// The two paths name the same file: the same file on disk when both are
// there, the same name in the same folder when not.
bool sameFile(const std::string& a, const std::string& b);

// A file that grows piece by piece as a run goes on (a recording), and
// holds only whole pieces: a piece that cannot be written whole is taken
// back out again.
class GrowingFile {
public:
    GrowingFile() = default;
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Puts `first` in place as the file's whole content (through a temporary
    // file, as writeWholeFile does) and keeps the file open to grow.
    FileProblem start(const std::string& path, std::string_view first);
    // `piece` at the end of the file, whole or not at all.
    FileProblem append(std::string_view piece);
    // Flushed to the disk and closed.
    FileProblem finish();

    bool open() const { return descriptor >= 0; }

private:
    std::string path;
    int descriptor = -1;
    bool regular = false;
    long long size = 0;
};

// A file written piece by piece that takes its place only when finished (the
// sound of a run): until then it is a temporary file beside its place, and a
// failure, or an end without `finish`, removes it and leaves any old file as
// it was. A device or a FIFO is written directly, as the pieces come.
class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    FileProblem start(const std::string& path);
    // `piece` at the end of what is written so far.
    FileProblem append(std::string_view piece);
    // The file can be written over from its start again: not a device or FIFO.
    bool rewritable() const { return !temporaryName.empty(); }
    // `bytes` over the start of the file (a header that counts what follows).
    FileProblem rewriteStart(std::string_view bytes);
    // Flushed to the disk, closed and renamed into place.
    FileProblem finish();

private:
    FileProblem failed(int error);

    std::string path, placePath, temporaryName;
    int descriptor = -1;
};
