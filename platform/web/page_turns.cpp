#include "platform/web/page_turns.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display/framebuffer.h"
#include "platform/web/web_page.h"

namespace {

// A save asked for while no flight frame began for this long is taken at once.
constexpr double longestWaitForFrameMilliseconds = 250;

std::uint64_t presentedChange = ~std::uint64_t{0};
std::function<void()> saver;
bool saveWanted = false;
double saveWantedAt = 0;

void save() {
    saveWanted = false;
    if (saver) saver();
}

void takeSaveRequest() {
    if (kestravalSaveAsked() != 0 && !saveWanted) {
        saveWanted = true;
        saveWantedAt = emscripten_get_now();
    }
    if (saveWanted && emscripten_get_now() - saveWantedAt >= longestWaitForFrameMilliseconds) save();
}

// The reader's message, with the bytes that are not printable text (a file
// that is no script at all) shown by their codes.
std::string complaintOf(const ScriptError& error) {
    std::string text = "line " + std::to_string(error.line) + ": ";
    for (const char c : error.message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte < 127) {
            text += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            text += code;
        }
    }
    return text;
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
    if (auto opened = takeOpenedFlight()) throw std::move(*opened);
}

std::optional<FlightOpened> takeOpenedFlight() {
    const int size = kestravalFlightWaiting();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    kestravalTakeFlight(bytes.data());
    if (size > largestFlightBytes) {
        const std::string message = "the flight is too large: more than " +
                                    std::to_string(largestFlightBytes >> 20) + " MiB";
        kestravalShowRun(pageRunStates::complaint, message.c_str());
        return std::nullopt;
    }
    auto parsed = parseScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        kestravalShowRun(pageRunStates::complaint, complaintOf(*error).c_str());
        return std::nullopt;
    }
    return FlightOpened{std::move(std::get<Script>(parsed))};
}

void setFlightSaver(std::function<void()> save) { saver = std::move(save); }

void pageFrameBegins() {
    if (saveWanted) save();
}
