// Writes a long random flight as a headless script, the same for the same
// seed on every machine (integer arithmetic only): typed keys of the flight,
// Shift, Ctrl and Alt held and let go, F9 and F5, the help pages and back,
// the info panel, prompts answered no, in runs of frames, with pictures of
// the flight, the info panel and a help page at the end. It is played as the
// missions are: after the flight prefix (tests/data/enter_flight.script),
// on the clock that its first line names, with a state dump added after
// every run of frames.
//
//   random_flight SEED FRAMES     (the script goes to standard output)
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// SplitMix64: a 64-bit counter scrambled by two multiply-xorshift rounds.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// The power keys, each as its own character and as the one Shift gives it.
constexpr std::array<std::string_view, 20> powerKeys = {"1", "2", "3",    "4", "5", "6", "7", "8", "9", "0",
                                                        "!", "@", "Hash", "$", "%", "^", "&", "*", "(", ")"};
constexpr std::array<std::string_view, 4> modifiers = {"lshift", "rshift", "ctrl", "alt"};
// The flight's toggles and the separation key.
constexpr std::array<std::string_view, 6> toggleKeys = {"t", "=", "-", "+", "y", "s"};

class FlightWriter {
public:
    explicit FlightWriter(std::uint64_t seed) : random_(seed) {}

    void write(long long frames) {
        line("# --clock " + std::to_string(random_.below(86400)));
        line("# A random flight of " + std::to_string(frames) + " frames or a few more.");
        while (played_ < frames) {
            act();
            runFrames();
        }
        finish();
    }

private:
    void line(const std::string& text) { std::fputs((text + "\n").c_str(), stdout); }

    void runFrames() {
        // Mostly short runs, now and then a long coast.
        const int frames = random_.below(8) == 0 ? 100 + random_.below(400) : 1 + random_.below(40);
        played_ += frames;
        line("frames " + std::to_string(frames));
    }

    void toggleModifier() {
        const int which = random_.below(static_cast<int>(modifiers.size()));
        held_[which] = !held_[which];
        line(std::string(held_[which] ? "hold " : "release ") + std::string(modifiers[which]));
    }

    int between(int low, int high) { return low + random_.below(high - low + 1); }

    // A number of thousandths as a decimal.
    static std::string decimal(int thousandths) {
        const int size = thousandths < 0 ? -thousandths : thousandths;
        char text[32];
        std::snprintf(text, sizeof text, "%s%d.%03d", thousandths < 0 ? "-" : "", size / 1000, size % 1000);
        return text;
    }

    // Keys alone rarely get far from the launch pad: now and then the ship
    // is put, intact and in flight, somewhere between the Earth and the
    // Moon, or close to the Moon where it may release the lander, at a
    // random speed and heading.
    void relocate() {
        const bool nearMoon = random_.below(3) == 0;
        const int side = random_.below(2) ? 1 : -1;
        const int x = nearMoon ? 592000 + side * between(10000, 35000) : between(80000, 560000);
        const int y = nearMoon ? between(330000, 390000) : between(250000, 470000);
        line("set comMod.x " + decimal(x));
        line("set comMod.y " + decimal(y));
        line("set comMod.vx " + decimal(between(-2000, 2000)));
        line("set comMod.vy " + decimal(between(-2000, 2000)));
        line("set heading " + std::to_string(5 * random_.below(72)));
        line("set flightPhase 1");
        line("set comModStatus 0");
        line("set landerStatus 0");
        if (nearMoon && random_.below(2)) line("key s");
    }

    // The help pages, paged through with the arrows and left with F2.
    void helpPages() {
        std::string keys = "key F1";
        for (int turns = random_.below(4); turns > 0; --turns) keys += random_.below(2) ? " Right" : " Left";
        line(keys + " F2");
    }

    void act() {
        const int roll = random_.below(100);
        if (roll < 30) toggleModifier();
        else if (roll < 50) line("key " + std::string(powerKeys[random_.below(static_cast<int>(powerKeys.size()))]));
        else if (roll < 60) line("key " + std::string(toggleKeys[random_.below(static_cast<int>(toggleKeys.size()))]));
        else if (roll < 66) line("key F9");
        else if (roll < 71) line("key F5");
        else if (roll < 77) line("key Enter");
        else if (roll < 81) helpPages();
        else if (roll < 83) line(random_.below(2) ? "key F2 n" : "key Esc n");
        else if (roll < 86) relocate();
        // Otherwise the craft flies on as it is.
    }

    void finish() {
        for (std::size_t i = 0; i < modifiers.size(); ++i)
            if (held_[i]) line("release " + std::string(modifiers[i]));
        line("frames 1");
        line("png flight.png");
        line("key Enter");
        line("frames 2");
        line("png panel.png");
        line("key F1 Right");
        line("wait 1");
        line("png help.png");
        line("key F2");
        line("frames 1");
        line("quit");
    }

    Random random_;
    std::array<bool, modifiers.size()> held_{};
    long long played_ = 0;
};

bool readNumber(const char* text, unsigned long long& value) {
    const std::string_view word(text);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size();
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 0, frames = 0;
    if (argc != 3 || !readNumber(argv[1], seed) || !readNumber(argv[2], frames) || frames == 0) {
        std::fputs("usage: random_flight SEED FRAMES   (whole numbers, FRAMES at least 1)\n", stderr);
        return 2;
    }
    FlightWriter(seed).write(static_cast<long long>(frames));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
