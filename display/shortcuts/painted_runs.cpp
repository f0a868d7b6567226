#include "display/shortcuts/painted_runs.h"

#include <algorithm>
#include <cstring>

#include "display/shortcuts/shortcuts.h"

namespace {

constexpr std::size_t cellWidth = 8;

// Copies `rows` rows of `rowBytes` (a multiple of a cell's width) between
// two pictures. Most runs are a few cells long, where a library call per
// row costs more than the copying: short rows go sixteen bytes at a time,
// the last sixteen overlapping the ones before.
void copyRows(std::uint8_t* to, std::size_t toWidth, const std::uint8_t* from, std::size_t fromWidth,
              std::size_t rowBytes, int rows) {
    constexpr std::size_t shortRow = 16 * cellWidth;
    for (int y = 0; y < rows; ++y, to += toWidth, from += fromWidth) {
        if (rowBytes > shortRow) {
            std::memcpy(to, from, rowBytes);
        } else if (rowBytes == cellWidth) {
            std::memcpy(to, from, cellWidth);
        } else {
            for (std::size_t i = 0; i + 16 < rowBytes; i += 16) std::memcpy(to + i, from + i, 16);
            std::memcpy(to + rowBytes - 16, from + rowBytes - 16, 16);
        }
    }
}

// A run's image is its cell rows one under the other: the screen rows it
// covers at its place, copied out or back in.
void takeImage(std::vector<std::uint8_t>& image, const RunPlace& place) {
    const std::size_t rowBytes = place.run.size() * cellWidth;
    copyRows(image.data(), rowBytes, place.at, static_cast<std::size_t>(place.screenWidth), rowBytes, place.cellHeight);
}

void placeImage(const std::vector<std::uint8_t>& image, const RunPlace& place) {
    const std::size_t rowBytes = place.run.size() * cellWidth;
    copyRows(place.at, static_cast<std::size_t>(place.screenWidth), image.data(), rowBytes, rowBytes, place.cellHeight);
}

// A hash of everything a run's image depends on, eight characters at a
// time; the last eight overlap the ones before (the length is in the hash).
std::uint64_t runKey(std::string_view run, std::uint8_t ink, ScreenMode mode) {
    std::uint64_t key = run.size() | std::uint64_t{ink} << 8 | static_cast<std::uint64_t>(mode) << 16;
    const auto mix = [&key](std::uint64_t word) {
        key = (key ^ word) * 0x9E3779B97F4A7C15u;
        key ^= key >> 32;
    };
    if (run.size() < 8) {
        for (const char character : run) mix(static_cast<unsigned char>(character));
        return key;
    }
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 < run.size(); i += 8) {
        std::memcpy(&word, run.data() + i, 8);
        mix(word);
    }
    std::memcpy(&word, run.data() + run.size() - 8, 8);
    mix(word);
    return key;
}

PaintedRun* knownRun(std::uint64_t key, std::string_view run, std::uint8_t ink, ScreenMode mode) {
    for (PaintedRun& known : shortcuts.paintedRuns.runs)
        if (known.key == key && known.text == run && known.ink == ink && known.mode == mode) return &known;
    return nullptr;
}

void forget(PaintedRun& entry) {
    shortcuts.paintedRuns.bytes -= entry.pixels.size();
    entry = PaintedRun{};
}

// The entry used longest ago, an empty one before any; or, with
// `holdingOnly`, the one used longest ago among those holding an image.
PaintedRun& oldestRun(bool holdingOnly) {
    const auto age = [holdingOnly](const PaintedRun& entry) {
        return holdingOnly && entry.pixels.empty() ? UINT64_MAX : entry.lastUse;
    };
    auto& runs = shortcuts.paintedRuns.runs;
    return *std::min_element(runs.begin(), runs.end(),
                             [&age](const PaintedRun& a, const PaintedRun& b) { return age(a) < age(b); });
}

// Keeps the image of the run just painted at the cursor, giving up the
// runs used longest ago to make room.
void rememberRun(std::uint64_t key, const RunPlace& place) {
    PaintedRuns& memory = shortcuts.paintedRuns;
    const std::size_t bytes = place.run.size() * cellWidth * static_cast<std::size_t>(place.cellHeight);
    while (memory.bytes + bytes > PaintedRuns::maxBytes) forget(oldestRun(true));
    PaintedRun& entry = oldestRun(false);
    forget(entry);  // its bytes leave the count
    entry = PaintedRun{key, std::string(place.run), place.ink, place.mode, ++memory.uses, std::vector<std::uint8_t>(bytes)};
    memory.bytes += bytes;
    takeImage(entry.pixels, place);
}

// Whether a run with this key was painted lately; if not, it is noted.
bool seenBefore(std::uint64_t key) {
    PaintedRuns& memory = shortcuts.paintedRuns;
    if (std::find(memory.seenOnce.begin(), memory.seenOnce.end(), key) != memory.seenOnce.end()) return true;
    memory.seenOnce[memory.nextSeen] = key;
    memory.nextSeen = (memory.nextSeen + 1) % memory.seenOnce.size();
    return false;
}

}  // namespace

bool placeKnownRun(const RunPlace& place) {
    if (!shortcutsOn) return false;
    PaintedRun* known = knownRun(runKey(place.run, place.ink, place.mode), place.run, place.ink, place.mode);
    if (!known) return false;
    known->lastUse = ++shortcuts.paintedRuns.uses;
    placeImage(known->pixels, place);
    return true;
}

void notePaintedRun(const RunPlace& place) {
    if (!shortcutsOn) return;
    const std::uint64_t key = runKey(place.run, place.ink, place.mode);
    if (seenBefore(key)) rememberRun(key, place);
}
