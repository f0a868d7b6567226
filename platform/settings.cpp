/*
 * Reads the settings from lines of 'name = value', keeps them in memory and writes them back when
 * they change. SettingsFile loads the text through fileContents and passes it to readSettings,
 * which takes it line by line through readLine and setSetting to the setter for that kind of
 * value. Each setter returns a Problem, empty on success, and the layers above add the setting's
 * name and the line number to it. A bad line therefore costs just its own setting. In the other
 * direction, change has settingsText build the complete file again.
 */
#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/safe_file.h"
#include "platform/user_folders.h"

namespace {

// Gives a view into the same characters, so the caller's text must outlive it. Carriage returns
// count as blanks, which lets files with CRLF line ends read the same.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The digits must fill the text: "12px", "+5" and an empty text are refused, as is a number too
// large for an int, which from_chars reports as an error.
std::optional<int> wholeNumberIn(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
    return value;
}

// Only these exact lower-case words count; "Yes" is refused.
std::optional<bool> yesOrNo(std::string_view text) {
    if (text == "yes" || text == "on" || text == "true" || text == "1") return true;
    if (text == "no" || text == "off" || text == "false" || text == "0") return false;
    return std::nullopt;
}

// Text a person can have written: no control characters but tabs and line
// ends, and no NUL (UTF-8 beyond ASCII is let through to the line checks).
bool looksLikeText(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte above 0x7f would be negative and be taken for a
        // control character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (byte == 0x7f) return false;
    }
    return true;
}

using Problem = std::optional<std::string>;

// The field is written only once the value has passed, so a refused value leaves the earlier one
// standing. The other setters keep the same rule.
Problem setWhole(int& field, std::string_view value, int least, int most) {
    const auto number = wholeNumberIn(value, least, most);
    if (!number)
        return "takes a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    field = *number;
    return std::nullopt;
}

Problem setFlag(bool& field, std::string_view value) {
    const auto flag = yesOrNo(value);
    if (!flag) return std::string("takes yes or no");
    field = *flag;
    return std::nullopt;
}

Problem setScaling(PresentationMode& field, std::string_view value) {
    const auto mode = presentationModeNamed(value);
    if (!mode) return "takes whole or sharp, not '" + std::string(value) + "'";
    field = *mode;
    return std::nullopt;
}

// "pad.flight.a" or "pad.pages.dpad-left": the action of one input.
Problem setPadAction(Settings& settings, std::string_view name, std::string_view value) {
    std::array<PadAction, padInputCount>* table = nullptr;
    // Finds the table by its prefix and strips that from the name, so "pad.flight.a" selects the
    // flight table and leaves "a" to be looked up as an input.
    for (auto [prefix, map] : {std::pair{std::string_view("pad.flight."), &settings.pad.flight},
                               std::pair{std::string_view("pad.pages."), &settings.pad.pages}})
        if (name.starts_with(prefix)) {
            table = map;
            name.remove_prefix(prefix.size());
        }
    // Without a known prefix there is no table and so no input, which gives an unknown name the
    // same answer as a pad setting with an unknown input.
    const auto input = table ? padInputOfName(name) : std::nullopt;
    if (!input) return std::string("is not a setting");
    const auto action = padActionOfText(value);
    if (!action) return "takes engine, turn-left, turn-right, power-down, power-up, none or a key name, not '" +
                        std::string(value) + "'";
    (*table)[static_cast<std::size_t>(*input)] = *action;
    return std::nullopt;
}

Problem setSetting(Settings& settings, std::string_view name, std::string_view value) {
    if (name == "scale") return setWhole(settings.scale, value, 0, 8);
    if (name == "fullscreen") return setFlag(settings.fullscreen, value);
    if (name == "window-width") return setWhole(settings.windowWidth, value, 0, 65535);
    if (name == "window-height") return setWhole(settings.windowHeight, value, 0, 65535);
    if (name == "scaling") return setScaling(settings.scaling, value);
    if (name == "sound") return setFlag(settings.sound, value);
    if (name == "volume") return setWhole(settings.volume, value, 0, 100);
    if (name == "keep-flights") return setFlag(settings.keepFlights, value);
    if (name == "pad-dead-zone") return setWhole(settings.pad.deadZonePercent, value, 5, 95);
    // Names not matched above all end here, so this call also reports the ones that are no setting
    // at all. A new setting must be tested for before it.
    return setPadAction(settings, name, value);
}

Problem readLine(Settings& settings, std::string_view line) {
    line = trimmed(line);
    // A comment has to start its line; a '#' after a value is read as part of the value.
    if (line.empty() || line.front() == '#') return std::nullopt;
    // The split is at the first equals sign, so a pad input can be given the '=' key: in
    // "pad.flight.a = =" the value is "=".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::string("is not 'name = value'");
    const std::string_view name = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (const Problem problem = setSetting(settings, name, value)) return "'" + std::string(name) + "' " + *problem;
    return std::nullopt;
}

const char* yesNo(bool flag) { return flag ? "yes" : "no"; }

// The file's text as it is written: pieces of text and whole numbers. (A
// string stream would bring the library's streams and locales, some 260 KB,
// into the web page's build.)
struct TextOut {
    std::string text;
    TextOut& operator<<(std::string_view piece) { return text += piece, *this; }
    // Without this overload a char would be promoted to int, and '\n' would be written as "10".
    TextOut& operator<<(char c) { return text += c, *this; }
    // A bool would also land here and be written as 1 or 0, which is why flags go through yesNo
    // first.
    TextOut& operator<<(int number) { return text += std::to_string(number), *this; }
};

void writePadTable(TextOut& out, const char* prefix, const std::array<PadAction, padInputCount>& table) {
    // The index doubles as the PadInput value, the same numbering setPadAction uses to store an
    // action.
    for (std::size_t i = 0; i < padInputCount; ++i)
        out << prefix << padInputName(static_cast<PadInput>(i)) << " = " << padActionText(table[i]) << '\n';
}

}  // namespace

SettingsReading readSettings(std::string_view text) { return readSettings(text, Settings{}); }

SettingsReading readSettings(std::string_view text, const Settings& start) {
    SettingsReading reading{start, {}};
    // Checked before any line is read, so a binary file cannot change a few settings by chance.
    if (!looksLikeText(text)) {
        reading.problems.push_back(start == Settings{} ? "not a text file; the defaults are used"
                                                       : "not a text file; nothing of it is read");
        return reading;
    }
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line end leaves nothing behind and ends the loop, while substr
        // above has already taken it to the end of the text.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (const Problem problem = readLine(reading.settings, line))
            reading.problems.push_back("line " + std::to_string(lineNumber) + ": " + *problem);
    }
    return reading;
}

// Everything comes from `settings` alone, so remarks and unreadable lines a person had in the file
// are not carried over. The names here must match those setSetting tests for, and the explanations
// must start with '#' for readLine to pass over them.
std::string settingsText(const Settings& settings) {
    TextOut out;
    out << "# Kestraval's settings, written by the game when one changes.\n"
           "# Lines are 'name = value'; a line the game cannot read keeps its default.\n"
           "\n"
           "# Window pixels per screen pixel, 1 to 8; 0 picks the largest that fits.\n"
        << "scale = " << settings.scale << "\n"
        << "fullscreen = " << yesNo(settings.fullscreen) << "\n"
        << "# The window's last size in pixels (0: not known).\n"
        << "window-width = " << settings.windowWidth << "\n"
        << "window-height = " << settings.windowHeight << "\n"
        << "# The picture at the largest whole-number scale that fits, with black borders\n"
           "# (whole), or filling the window, smoothed only at the pixels' edges (sharp).\n"
        << "scaling = " << (settings.scaling == PresentationMode::sharp ? "sharp" : "whole") << "\n"
        << "# Sound on or off, and its volume from 0 to 100.\n"
        << "sound = " << yesNo(settings.sound) << "\n"
        << "volume = " << settings.volume << "\n"
        << "# Every run kept as a script in the flights folder (kestraval --continue).\n"
        << "keep-flights = " << yesNo(settings.keepFlights) << "\n"
        << "\n# The game pad. A stick counts as pushed beyond this percentage of its travel.\n"
        << "pad-dead-zone = " << settings.pad.deadZonePercent << "\n"
        << "# What each input does in flight: engine, turn-left, turn-right, power-down,\n"
           "# power-up, none, or a key named as in the scripts (F2, Esc, Enter, Left, s, =).\n";
    writePadTable(out, "pad.flight.", settings.pad.flight);
    out << "# What each input types on the title, the help pages, the questions and the waits.\n";
    writePadTable(out, "pad.pages.", settings.pad.pages);
    return out.text;
}

// An empty path means there is no configuration folder; SettingsFile then neither reads nor writes
// and keeps its settings for the run only.
std::string settingsPath() {
    const std::string folder = configFolder();
    return folder.empty() ? std::string() : folder + "/kestraval/settings.conf";
}

namespace {

constexpr std::size_t largestSettingsFile = 1 << 20;

#ifdef _WIN32
constexpr int readingFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
// O_NONBLOCK matters at the open itself: opening a named pipe for reading would otherwise wait for
// a writer before fstat could turn it down.
constexpr int readingFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

// The whole file, or nothing when it cannot be read; a missing file is
// no problem (`missing` tells). Only a plain file is read, and never waited
// for (a named pipe in its place would otherwise hold the game up).
std::optional<std::string> fileContents(const std::string& path, bool& missing, std::string& why) {
    const int fd = open(path.c_str(), readingFlags);
    // errno is looked at right after open, before another call can change it.
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    // Asks about the open descriptor and not the path, so what is checked is the very file that is
    // then read.
    bool readable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    why = readable ? "" : "not a plain file";
    char buffer[65536];
    // `got` starts at 1 just to enter the loop; a read of 0 bytes ends it with the file still
    // readable. The size is tested after each piece, so an oversized file is given up at most one
    // buffer past the limit.
    for (ssize_t got = 1; readable && got > 0;) {
        got = read(fd, buffer, sizeof buffer);
        if (got < 0) why = std::strerror(errno);
        if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > largestSettingsFile) why = "larger than 1 MB";
        readable = got >= 0 && text.size() <= largestSettingsFile;
    }
    close(fd);
    if (!readable) return std::nullopt;
    return text;
}

}  // namespace

// The parameter has been moved from by the time the body runs, so the body must use this->path.
SettingsFile::SettingsFile(std::string path) : path(std::move(path)) {
    if (this->path.empty()) return;
    bool missing = false;
    std::string why;
    const auto text = fileContents(this->path, missing, why);
    if (!text) {
        // No file yet is the ordinary first run and passes in silence; other failures are printed,
        // and in both cases `current` stays as it was initialised.
        if (!missing)
            std::fprintf(stderr, "kestraval: cannot read the settings %s: %s; the defaults are used\n",
                         this->path.c_str(), why.c_str());
        return;
    }
    SettingsReading reading = readSettings(*text);
    for (const std::string& problem : reading.problems)
        std::fprintf(stderr, "kestraval: %s: %s\n", this->path.c_str(), problem.c_str());
    current = reading.settings;
}

void SettingsFile::change(const Settings& changed) {
    // Equal settings return early, so the file is not rewritten for nothing.
    if (changed == current) return;
    // Taken over before the file is touched, so the change holds for this run even when the folder
    // or the file cannot be written.
    current = changed;
    if (path.empty()) return;
    std::string why;
    // Cuts the file name off at the last slash, so "conf/kestraval/settings.conf" asks for the
    // folder "conf/kestraval".
    if (!makeFolders(path.substr(0, path.find_last_of('/')), why)) {
        std::fprintf(stderr, "kestraval: cannot write the settings %s: %s\n", path.c_str(), why.c_str());
        return;
    }
    if (const FileProblem problem = writeWholeFile(path, settingsText(current)))
        std::fprintf(stderr, "kestraval: the settings are not kept: %s\n", problem->c_str());
}
