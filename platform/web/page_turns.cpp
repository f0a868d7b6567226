/*
 * Does the work of a browser turn: the picture goes out, the browser runs, and then a save,
 * changed settings and an opened flight are looked for, in that order. An opened flight passes
 * through a file in memory to the script reader and leaves the turn as an exception. A wanted save
 * waits in shared state until pageFrameBegins() or a later turn takes it.
 */
#include "platform/web/page_turns.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display/framebuffer.h"
#include "platform/headless/headless_game.h"
#include "platform/web/page_settings.h"
#include "platform/web/web_page.h"

namespace {

// A save asked for while no flight frame began for this long is taken at once.
constexpr double longestWaitForFrameMilliseconds = 250;

// All ones stands for no picture shown yet, so the next presentToPage() finds another count and
// draws.
std::uint64_t presentedChange = ~std::uint64_t{0};
std::function<void()> saver;
bool saveWanted = false;
double saveWantedAt = 0;

void save() {
    // Cleared before the saver runs, so one request gives one save; with no saver set the request
    // is dropped.
    saveWanted = false;
    if (saver) saver();
}

void takeSaveRequest() {
    // Asking again while a save waits does not restart the wait, so the time limit runs from the
    // first request.
    if (kestravalSaveAsked() != 0 && !saveWanted) {
        saveWanted = true;
        saveWantedAt = emscripten_get_now();
    }
    if (saveWanted && emscripten_get_now() - saveWantedAt >= longestWaitForFrameMilliseconds) save();
}

// The flight as a file of the in-memory file system, for the script reader.
constexpr const char* flightFile = "flight";

// The bytes go to a temporary name first, so `flightFile` appears only once it is whole. The
// result of fclose counts too, because buffered bytes may be written only then.
bool storeFlight(const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = std::string(flightFile) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr) written = std::fclose(file) == 0 && written;
    return written && std::rename(temporary.c_str(), flightFile) == 0;
}

}  // namespace

void presentToPage() {
    const Framebuffer& screen = framebuffer();
    if (screen.changeCount == presentedChange) return;
    presentedChange = screen.changeCount;
    kestravalPresent(screen.pixels.data(), screen.width, screen.height, palette(screen.mode).data(),
                     paletteSize(screen.mode));
}

void forgetPresentedPicture() { presentedChange = ~std::uint64_t{0}; }

void giveBrowserTurn(double sleepMilliseconds) {
    presentToPage();
    emscripten_sleep(static_cast<unsigned>(sleepMilliseconds));
    takeSaveRequest();
    pageSettings().takeFromPage();
    // This comes last because the throw leaves the turn: a due save and new settings have been
    // dealt with by then.
    if (auto opened = takeOpenedFlight()) throw std::move(*opened);
}

std::optional<FlightOpened> takeOpenedFlight() {
    const int size = kestravalFlightWaiting();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Taken before its size is judged, so that a flight too large is forgotten and not reported
    // again at the next turn.
    kestravalTakeFlight(bytes.data());
    if (size > largestFlightBytes) {
        const std::string message = "the flight is too large: more than " +
                                    std::to_string(largestFlightBytes >> 20) + " MiB";
        kestravalShowRun(pageRunStates::complaint, message.c_str());
        return std::nullopt;
    }
    // The desktop game's own reader, which says what is wrong on standard
    // error: the page shows what it said last.
    if (!storeFlight(bytes)) {
        kestravalShowRun(pageRunStates::complaint, "the flight cannot be kept in memory");
        return std::nullopt;
    }
    auto script = loadScript(flightFile);
    // Removed whether or not the script read well, so no flight is left behind for the next one.
    std::remove(flightFile);
    if (!script) {
        kestravalShowRun(pageRunStates::complaint, "");
        return std::nullopt;
    }
    return FlightOpened{std::move(*script)};
}

void setFlightSaver(std::function<void()> save) { saver = std::move(save); }

void pageFrameBegins() {
    if (saveWanted) save();
}
