// A recording written into its file as the run goes.
//
// Nothing is touched until the game takes its first key: a run that ends
// before (no display, the window closed on the title) leaves any file of
// that name as it was. At the first key the lines so far go into a
// temporary file beside the target, which is renamed into place and then
// grows line by line, so that the file always ends with a whole line. A
// device or a FIFO is written directly. A line that cannot be written is
// taken back out, the failure is told at once, and the recording stops
// there while the game goes on: the file keeps every line before it.
#pragma once

#include <functional>
#include <string>

#include "platform/headless/script_recorder.h"
#include "platform/safe_file.h"

class RecordingFile : public RecordingSink {
public:
    // `tell` hears of a failure to write, as a message for the player.
    RecordingFile(std::string path, std::function<void(const std::string&)> tell);

    void writeLine(const std::string& line) override;
    void keyTaken() override;

    // The end of the run, the recording flushed to the disk. False if any
    // of it could not be written (the failure has been told).
    bool finish();
    // The game took a key, so the file holds this run.
    bool started() const { return begun; }

private:
    void stop(const std::string& problem);

    std::string path;
    std::function<void(const std::string&)> tell;
    GrowingFile file;
    std::string waiting;  // the lines before the first key
    bool begun = false;
    bool failed = false;
};
