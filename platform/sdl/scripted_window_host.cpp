// A scripted run shown in the window: the headless host plays the script on
// its virtual clock, and this host shows the picture at every tick of that
// clock and holds each tick for a real one, so that a recorded flight goes
// at the pace a player would have flown it.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/main_loop.h"
#include "display/framebuffer.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/host.h"
#include "platform/pc_clock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_host.h"

namespace {

class ScriptedWindowHost : public Host {
public:
    ScriptedWindowHost(GameWindow& window, Script script, std::string scriptName, double clockStart)
        : window(window), played(std::move(script), std::move(scriptName), clockStart), clockStart(clockStart),
          startTicks(SDL_GetTicks64()) {}

    std::string pollKey() override {
        paceOneMillisecond();
        return played.pollKey();
    }

    // The headless host's own wait would poll past this host's pacing.
    std::string waitKey() override {
        for (;;) {
            std::string key = pollKey();
            if (!key.empty()) return key;
        }
    }

    std::uint8_t shiftState() override { return played.shiftState(); }

    float clockSeconds() override {
        paceOneMillisecond();
        return played.clockSeconds();
    }

    void flightFrameBegins() override { played.flightFrameBegins(); }

    [[noreturn]] void endRun(int status) override { throw RunEnded{status}; }

private:
    // Each reading of the clock and each poll moves the virtual clock on by
    // a millisecond. Where that crosses a tick, the picture is shown and the
    // host waits until as much real time has passed since the start.
    void paceOneMillisecond() {
        ++elapsedMilliseconds;
        const double now = clockStart + static_cast<double>(elapsedMilliseconds) / 1000.0;
        const double tick = std::floor(now / timerTickSeconds);
        if (tick == lastTick) return;
        lastTick = tick;
        takeEvents();
        window.present(framebuffer());
        const double due = tick * timerTickSeconds - clockStart;
        for (;;) {
            const double real = static_cast<double>(SDL_GetTicks64() - startTicks) / 1000.0;
            if (real >= due) break;
            SDL_Delay(static_cast<Uint32>(std::ceil((due - real) * 1000)));
            takeEvents();
        }
    }

    // The keyboard is the script's; the window only closes.
    void takeEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) throw RunEnded{0};
    }

    GameWindow& window;
    HeadlessHost played;
    const double clockStart;
    const Uint64 startTicks;
    long long elapsedMilliseconds = 0;
    double lastTick = -1;
};

struct InstalledScriptedHost {
    ScriptedWindowHost host;
    InstalledScriptedHost(GameWindow& window, Script script, const std::string& name, double clock)
        : host(window, std::move(script), name, clock) {
        installHost(&host);
    }
    ~InstalledScriptedHost() { installHost(nullptr); }
};

int playScript(const WindowOptions& options, Script script, const std::string& path, double clock) {
    try {
        SdlVideo video;
        GameWindow window(options);
        InstalledScriptedHost installed(window, std::move(script), path, clock);
        runKestraval();
    } catch (const RunEnded& ended) {
        return ended.status;
    } catch (const WindowError& error) {
        std::fprintf(stderr, "kestraval: cannot open a window: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int runScriptedWindowGame(const WindowOptions& options, const std::string& scriptPath, double clockStart) {
    std::ifstream in(scriptPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "kestraval: cannot read the script %s\n", scriptPath.c_str());
        return 2;
    }
    auto parsed = parseScript(text.str());
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), error->line, error->message.c_str());
        return 2;
    }
    return playScript(options, std::move(std::get<Script>(parsed)), scriptPath, clockStart);
}
