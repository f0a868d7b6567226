/*
 * Two flags steer a line's path: until `begun` it collects in `waiting`, after that it goes
 * straight to `file`, and once `failed` is set it is dropped.
 */
#include "platform/headless/recording_file.h"

RecordingFile::RecordingFile(std::string path, std::function<void(const std::string&)> tell)
    : path(std::move(path)), tell(std::move(tell)) {}

void RecordingFile::writeLine(const std::string& line) {
    if (failed) return;
    if (!begun) {
        waiting += line;
        return;
    }
    if (const FileProblem problem = file.append(line)) stop(*problem);
}

void RecordingFile::keyTaken() {
    if (begun) return;
    begun = true;
    if (const FileProblem problem = file.start(path, waiting)) stop(*problem);
    waiting.clear();
}

bool RecordingFile::finish() {
    if (failed) return false;
    if (const FileProblem problem = file.finish()) {
        stop(*problem);
        return false;
    }
    return true;
}

void RecordingFile::stop(const std::string& problem) {
    // Set for good, so later lines are dropped and finish() returns false without telling again.
    failed = true;
    tell(problem + "; the recording stops here");
}
