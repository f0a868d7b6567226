/*
 * Turns the program's arguments into a CommandLine or a complaint about them. The options are read
 * from left to right, then checked for fitting together, then for naming one file twice; each step
 * runs only while there is no complaint, so the first one found is reported. An empty Complaint
 * means success throughout. The usage text repeats the options, ranges and defaults in words and
 * has to be changed along with the code.
 */
#include "platform/command_line.h"

#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/safe_file.h"
#include "sound/sound_options.h"

#ifdef _WIN32
// Macros rather than constants, because the usage text joins them to the string literals around
// them. They are only words for the reader; nothing here expands the variables in them.
#define KESTRAVAL_FLIGHTS_FOLDER "%LOCALAPPDATA%\\kestraval\\flights"
#define KESTRAVAL_SETTINGS_FILE "%APPDATA%\\kestraval\\settings.conf"
// The Windows window reads no game pad, and its manual is README.txt.
#define KESTRAVAL_MORE_ABOUT_SETTINGS " (see README.txt).\n"
#else
#define KESTRAVAL_FLIGHTS_FOLDER "~/.local/state/kestraval/flights"
#define KESTRAVAL_SETTINGS_FILE "~/.config/kestraval/settings.conf"
#define KESTRAVAL_MORE_ABOUT_SETTINGS "; a game pad\nplays as the keyboard does (see the manual page).\n"
#endif

const char* const usage =
    "usage: kestraval [--scale N] [--fullscreen] [--mute] [--record FILE] [--state-on-exit FILE]\n"
    "       kestraval --continue [FILE] [--scale N] [--fullscreen] [--mute] [--record FILE]\n"
    "                 [--state-on-exit FILE]\n"
    "       kestraval --script FILE [--clock SECONDS] [--fast] [--scale N] [--fullscreen] [--mute]\n"
    "                 [--state-on-exit FILE]\n"
    "       kestraval --headless --script FILE [--clock SECONDS]\n"
    "                 [--sound-out FILE [--sound-rate HZ] [--sound-bits N]]\n"
    "       kestraval --help | --version\n"
    "Fly a command module with its lander from Earth to the Moon and back.\n"
    "\n"
    "In a window (the default):\n"
    "  --scale N          window pixels per screen pixel, 1 to 8\n"
    "                     (default: the largest that fits)\n"
    "  --fullscreen       fill the desktop\n"
    "  --mute             no sound\n"
    "  --record FILE      write the run down as a script while it is played\n"
    "                     (every run is also kept in " KESTRAVAL_FLIGHTS_FOLDER ")\n"
    "  --continue [FILE]  replay the latest kept flight, or FILE, as fast as it goes,\n"
    "                     and play on from where it ended\n"
    "  --state-on-exit FILE\n"
    "                     write the game state at the end of the run\n"
    "\n"
    "Played from a script on a virtual clock, in the window or headless:\n"
    "  --headless         no window: play the game from a script\n"
    "  --script FILE      the script of the run (- for standard input)\n"
    "  --clock SECONDS    seconds after midnight at the start of the run,\n"
    "                     0 to below 86400 (default 43200)\n"
    "  --fast             in the window, as fast as it can show the run\n"
    "                     (default: each clock tick lasts as long as a real one)\n"
    "  --sound-out FILE   headless, write the sound of the run as a WAV file\n"
    "  --sound-rate HZ    its samples a second, 8000 to 48000 (default 48000)\n"
    "  --sound-bits N     the bits of each sample, 16 or 8 (default 16)\n"
    "\n"
    "Keys the window takes for itself (the game never sees them):\n"
    "  F11                full screen on or off\n"
    "  F12                save a picture of the screen in the pictures folder\n"
    "\n"
    "Settings are remembered in " KESTRAVAL_SETTINGS_FILE KESTRAVAL_MORE_ABOUT_SETTINGS
    "\n"
    "  --help             print this help and exit\n"
    "  --version          print the version and exit\n";

namespace {

// The whole text must be the number: `2x`, an empty text, a leading space or plus sign, and a
// value too large for the type all give nullopt.
template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Complaint setOnce(bool& flag, std::string_view option) {
    if (flag) return std::string(option) + " is given twice";
    flag = true;
    return std::nullopt;
}

// Reads one option and, for options that take one, its value.
Complaint readOption(const std::vector<std::string_view>& args, std::size_t& i, CommandLine& line) {
    // On return `i` stands on the last argument used, the option itself or its value, and the
    // caller's loop steps on from there.
    const std::string_view option = args[i];
    for (auto [name, flag] : {std::pair{"--help", &line.help}, std::pair{"--version", &line.version},
                              std::pair{"--headless", &line.headless}, std::pair{"--fullscreen", &line.fullscreen},
                              std::pair{"--fast", &line.fast}, std::pair{"--mute", &line.mute}})
        if (option == name) return setOnce(*flag, option);
    // --continue takes a file when one follows that is not an option.
    if (option == "--continue") {
        // Without a file, as in `--continue --mute`, the path stays empty and `i` does not move,
        // so `--mute` is read next as an option of its own.
        if (i + 1 < args.size() && !args[i + 1].starts_with("--")) line.continuePath = std::string(args[++i]);
        return setOnce(line.continueFlight, option);
    }
    const bool takesValue = option == "--script" || option == "--record" || option == "--state-on-exit" ||
                            option == "--scale" || option == "--clock" || option == "--sound-out" ||
                            option == "--sound-rate" || option == "--sound-bits";
    // Tested before the value is looked for, so that a mistyped option at the end is called
    // unknown and not short of a value.
    if (!takesValue) return "unknown option '" + std::string(option) + "'";
    // A value that looks like an option is one: the value was left out.
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::string(option) + " needs a value";
    // A single dash does not mark an option here: `-` can name standard input, and `--scale -5`
    // gets as far as the range check, which refuses it.
    const std::string_view value = args[++i];
    for (auto [name, path] : {std::pair{"--script", &line.script}, std::pair{"--record", &line.record},
                              std::pair{"--state-on-exit", &line.stateOnExit}, std::pair{"--sound-out", &line.soundOut}}) {
        if (option != name) continue;
        // Asks whether a path was given, not whether it has any text.
        if (*path) return std::string(option) + " is given twice";
        *path = std::string(value);
        return std::nullopt;
    }
    if (option == "--scale") {
        if (line.scale) return "--scale is given twice";
        // Stored before it is checked: `--scale 9` leaves 9 in the line beside the complaint, so
        // the line is fit for use only when there is no complaint.
        line.scale = numberOf<int>(value);
        if (line.scale && *line.scale >= 1 && *line.scale <= 8) return std::nullopt;
        return "--scale takes a whole number from 1 to 8, not '" + std::string(value) + "'";
    }
    if (option == "--sound-rate") {
        if (line.soundRate) return "--sound-rate is given twice";
        line.soundRate = numberOf<int>(value);
        // The limits come from the sound options, but the message below and the usage text spell
        // them out and must follow any change.
        if (line.soundRate && *line.soundRate >= lowestSampleRate && *line.soundRate <= highestSampleRate)
            return std::nullopt;
        return "--sound-rate takes a whole number from 8000 to 48000, not '" + std::string(value) + "'";
    }
    if (option == "--sound-bits") {
        if (line.soundBits) return "--sound-bits is given twice";
        line.soundBits = numberOf<int>(value);
        // An empty optional equals neither number, so text that is not a number is refused here
        // too.
        if (line.soundBits == 16 || line.soundBits == 8) return std::nullopt;
        return "--sound-bits takes 16 or 8, not '" + std::string(value) + "'";
    }
    // Only --clock is left by now. A new option added to takesValue needs its own branch above, or
    // its value would be taken for the clock.
    if (line.clock) return "--clock is given twice";
    line.clock = numberOf<double>(value);
    // from_chars also reads `nan` and `inf` as doubles; the first fails both comparisons and the
    // second the upper one, so neither gets through.
    if (line.clock && *line.clock >= 0 && *line.clock < 86400) return std::nullopt;
    return "--clock takes seconds from 0 to below 86400, not '" + std::string(value) + "'";
}

// The options fit together: a headless run has a script and no window
// options; a script in the window is not recorded; the clock and --fast
// drive a script.
Complaint inconsistency(const CommandLine& line) {
    // Asking for help or the version excuses options that do not fit together, but not those that
    // could not be read.
    if (line.help || line.version) return std::nullopt;
    if (line.soundRate && !line.soundOut) return "--sound-rate goes with --sound-out";
    if (line.soundBits && !line.soundOut) return "--sound-bits goes with --sound-out";
    // From here on --sound-out implies --headless, so the window checks further down need not
    // mention it.
    if (line.soundOut && !line.headless) return "--sound-out goes with --headless";
    if (line.soundOut && line.mute) return "--mute does not go with --sound-out";
    if (line.headless) {
        if (!line.script) return "--headless needs --script FILE";
        if (line.scale || line.fullscreen || line.fast || line.record || line.stateOnExit || line.continueFlight)
            return "--headless takes no window options";
        return std::nullopt;
    }
    if (line.script && line.record) return "--record does not go with --script";
    if (line.script && line.continueFlight) return "--continue does not go with --script";
    // Headless runs have returned already, so this concerns the window alone: without a script the
    // game runs on real time.
    if (!line.script && (line.clock || line.fast)) return "--clock and --fast go with --script";
    return std::nullopt;
}

// No file is named twice among the script (or the flight continued), the
// recording, the state at the end and the sound: one would overwrite another.
Complaint sameFileTwice(const CommandLine& line) {
    // Pointers, so that options not given can stand in the table too. The order decides which
    // option a complaint names first.
    const std::pair<const char*, const std::optional<std::string>*> files[] = {
        {"--script", &line.script},           {"--continue", &line.continuePath}, {"--record", &line.record},
        {"--state-on-exit", &line.stateOnExit}, {"--sound-out", &line.soundOut}};
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j) {
            const auto &first = *files[i].second, &second = *files[j].second;
            // `-` is passed over as the earlier name, since for --script it means standard input
            // and not a file. Starting `j` after `i` tries each pair once, ten for the five
            // entries.
            if (first && second && *first != "-" && sameFile(*first, *second))
                return std::string(files[i].first) + " and " + files[j].first + " name the same file, " + *first;
        }
    return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    // Skips the program's name, so argc must be at least 1. The views point into argv, but the
    // paths are copied into strings, so the result does not depend on it.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    ParsedCommandLine parsed;
    for (std::size_t i = 0; i < args.size() && !parsed.complaint; ++i) parsed.complaint = readOption(args, i, parsed.line);
    if (!parsed.complaint) parsed.complaint = inconsistency(parsed.line);
    if (!parsed.complaint) parsed.complaint = sameFileTwice(parsed.line);
    return parsed;
}
