// The settings file: read back as written, bad lines and bad files met with
// a warning and the defaults, and the file written whole and only when a
// setting really changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/settings.h"
#include "tests/temp_home.h"

namespace {

// Checks the settings from text to file: parsing and writing the text, finding the path, and the
// object that loads the file and saves changes. Most text tests compare a whole settings value, so
// a line that disturbs some other setting is noticed as well. The file tests work in a temporary
// home and catch the error stream where warnings are expected. This function supplies a settings
// value with many fields set, used for the round trip and as a base to read further lines onto.
Settings changedSettings() {
    Settings settings;
    settings.scale = 3;
    settings.fullscreen = true;
    settings.windowWidth = 1600;
    settings.windowHeight = 1200;
    settings.scaling = PresentationMode::sharp;
    // The test that reads lines on top of these settings counts on sound being off and the volume
    // 35.
    settings.sound = false;
    settings.volume = 35;
    settings.keepFlights = false;
    settings.pad.deadZonePercent = 12;
    // The result is dereferenced unchecked, so the text must be one that the parser knows.
    settings.pad.inFlight(PadInput::A) = *padActionOfText("F9");
    settings.pad.inFlight(PadInput::RightStickUp) = *padActionOfText("turn-left");
    settings.pad.onPages(PadInput::Guide) = *padActionOfText("Hash");
    return settings;
}

TEST(SettingsText, ReadsBackWhatItWrites) {
    for (const Settings& settings : {Settings{}, changedSettings()}) {
        const SettingsReading reading = readSettings(settingsText(settings));
        // The message is built only when the check fails, and then the list has a first entry to
        // show.
        EXPECT_TRUE(reading.problems.empty()) << reading.problems.front();
        EXPECT_TRUE(reading.settings == settings) << settingsText(reading.settings);
    }
}

TEST(SettingsText, ReadsTheNamesAndValuesAPersonWrites) {
    // One text with the freedoms allowed: a comment, an empty line, leading blanks and a tab, a
    // Windows line end, any spacing around the equals sign, and on, off or false as flags.
    const SettingsReading reading = readSettings(
        "# mine\n\n  scale=2\r\nfullscreen   =  on\nsound = off\nvolume = 100\n"
        "pad.flight.b = engine\npad.pages.a = Esc\n\tkeep-flights = false\nscaling=sharp\n");
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.settings.scale, 2);
    EXPECT_TRUE(reading.settings.fullscreen);
    EXPECT_FALSE(reading.settings.sound);
    EXPECT_EQ(reading.settings.volume, 100);
    EXPECT_FALSE(reading.settings.keepFlights);
    EXPECT_EQ(reading.settings.scaling, PresentationMode::sharp);
    EXPECT_EQ(reading.settings.pad.inFlight(PadInput::B).kind, PadActionKind::Engine);
    // The name Esc is stored as the key value itself, the single byte 0x1b.
    EXPECT_EQ(reading.settings.pad.onPages(PadInput::A).key, "\x1b");
}

// Lines read on top of settings change only what they name; a bad line and
// a text that is no text change nothing.
TEST(SettingsText, ReadsLinesOnTopOfOtherSettings) {
    struct Case {
        const char* text;
        bool sound;
        int volume;
        std::size_t problems;
    };
    const Settings start = changedSettings();
    // In the last case 101 is over the limit of 100, so the volume stays at the 35 it started
    // from, and the good line after it still counts. The second case shows that a last line
    // without a line end is read.
    for (const Case& c : {Case{"sound = yes\n", true, 35, 0}, Case{"volume = 90", false, 90, 0},
                          Case{"volume = 101\nsound = on\n", true, 35, 1}}) {
        const SettingsReading reading = readSettings(c.text, start);
        Settings expected = start;
        expected.sound = c.sound;
        expected.volume = c.volume;
        EXPECT_TRUE(reading.settings == expected) << c.text << "\n" << settingsText(reading.settings);
        EXPECT_EQ(reading.problems.size(), c.problems) << c.text;
    }
    // A single control byte makes the whole text refused, with one problem that names no line.
    const SettingsReading notText = readSettings("sound\x01", start);
    EXPECT_TRUE(notText.settings == start);
    EXPECT_EQ(notText.problems, std::vector<std::string>{"not a text file; nothing of it is read"});
}

struct BadFile {
    const char* name;
    std::string text;
    // Must hold at least one entry, because the test looks at the first to tell whether the file
    // counts as text.
    std::vector<std::string> problems;  // the start of each warning
};

class SettingsBadFile : public ::testing::TestWithParam<BadFile> {};

// Each bad line costs only its own setting; the good ones around it stay.
TEST_P(SettingsBadFile, WarnsPerLineAndKeepsTheRest) {
    const BadFile& file = GetParam();
    const SettingsReading reading = readSettings(file.text);
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(reading.problems.size(), file.problems.size()) << file.name;
    for (std::size_t i = 0; i < file.problems.size(); ++i)
        EXPECT_TRUE(reading.problems[i].starts_with(file.problems[i])) << reading.problems[i];
    Settings expected;
    // A file that is not text gives the defaults only; otherwise its good line stays.
    const bool text = file.problems.front() != "not a text file";
    // Setting the expected volume on top of the defaults also proves that the bad line left no
    // trace. In "number with junk" the refused 50% comes after the good line and must not undo the
    // 7.
    if (text && file.text.find("volume = 7\n") != std::string::npos) expected.volume = 7;
    EXPECT_TRUE(reading.settings == expected) << file.name << "\n" << settingsText(reading.settings);
}

// The rows probe the edges of the parser. The huge number does not fit in 64 bits and must be
// reported, not wrapped round. The binary row gives its length because the text would otherwise
// end at the zero byte. A stray byte such as \xe9 costs only its own line, while control
// characters cost the whole file, so there even a good volume line is not read.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsBadFile,
    ::testing::Values(
        BadFile{"unknown name", "colour = blue\nvolume = 7\n", {"line 1: 'colour' is not a setting"}},
        BadFile{"no equals sign", "volume = 7\nscale 3\n", {"line 2: is not 'name = value'"}},
        BadFile{"scale too large", "scale = 9\nvolume = 7\n", {"line 1: 'scale' takes a whole number from 0 to 8"}},
        BadFile{"scale not a number", "scale = big\nvolume = 7\n", {"line 1: 'scale'"}},
        BadFile{"number with junk", "volume = 7\nvolume = 50%\n", {"line 2: 'volume'"}},
        BadFile{"negative volume", "volume = 7\nvolume = -1\n", {"line 2: 'volume'"}},
        BadFile{"huge number", "window-width = 99999999999999999999\nvolume = 7\n", {"line 1: 'window-width'"}},
        BadFile{"not a flag", "fullscreen = maybe\nvolume = 7\n", {"line 1: 'fullscreen' takes yes or no"}},
        BadFile{"unknown scaling", "scaling = smooth\nvolume = 7\n", {"line 1: 'scaling' takes whole or sharp"}},
        BadFile{"empty value", "sound =\nvolume = 7\n", {"line 1: 'sound'"}},
        BadFile{"empty name", "= 3\nvolume = 7\n", {"line 1: '' is not a setting"}},
        BadFile{"unknown pad input", "pad.flight.z = engine\nvolume = 7\n", {"line 1: 'pad.flight.z' is not"}},
        BadFile{"pad without map", "pad.a = engine\nvolume = 7\n", {"line 1: 'pad.a' is not"}},
        BadFile{"unknown pad action", "pad.pages.a = jump\nvolume = 7\n", {"line 1: 'pad.pages.a' takes engine"}},
        BadFile{"two bad lines", "scale = 0.5\nvolume = 7\nsound = loud\n", {"line 1:", "line 3:"}},
        BadFile{"binary", std::string("scale = 2\n\0\x01\x02\xff volume = 7\n", 24), {"not a text file"}},
        BadFile{"control characters", "scale = 2\x1b[0m\nvolume = 7\n", {"not a text file"}},
        BadFile{"not UTF-8 in a name", "sc\xe9le = 2\nvolume = 7\n", {"line 1:"}},
        BadFile{"a very long line", std::string(100000, 'x') + "\nvolume = 7\n", {"line 1:"}},
        BadFile{"no final newline", "volume = 7\nscale = 10", {"line 2:"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not take blanks or hyphens in the name of a case, so "no equals sign"
        // becomes no_equals_sign. Names must still differ after this.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(SettingsPath, FollowsXdgConfigHomeThenHome) {
    TempHome home;
    // The temporary home points XDG_CONFIG_HOME at its own config folder, which is why this path
    // has no dot before config.
    EXPECT_EQ(settingsPath(), home.path() + "/config/kestraval/settings.conf");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsPath(), home.path() + "/.config/kestraval/settings.conf");
    // A relative path in the variable counts as if it were not set, so the answer is the same as
    // before.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(settingsPath(), home.path() + "/.config/kestraval/settings.conf");
}

// Gives the bytes unchanged, so that a file can be compared exactly; a file that cannot be opened
// gives an empty string.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsFile, WritesOnlyWhenASettingChanges) {
    TempHome home;
    const std::string path = settingsPath();
    {
        SettingsFile file(path);  // none yet: the defaults, nothing written
        EXPECT_TRUE(file.settings() == Settings{});
        // Handing back equal settings must not create the file, even though none exists yet.
        file.change(file.settings());
        EXPECT_FALSE(std::filesystem::exists(path));
        Settings changed = file.settings();
        changed.scale = 4;
        file.change(changed);  // the folders are made as well
        EXPECT_EQ(readSettings(contentsOf(path)).settings.scale, 4);
    }
    // A second object has nothing in memory from the first, so the 4 must come from the disk.
    SettingsFile again(path);
    EXPECT_EQ(again.settings().scale, 4);
    // Nothing but the settings file is left in the folder: no temporary file.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.path() + "/config/kestraval"))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(SettingsFile, ABadFileIsKeptUntilASettingChanges) {
    TempHome home;
    const std::string path = settingsPath();
    std::filesystem::create_directories(home.path() + "/config/kestraval");
    const std::string bad = "scale = 2\nvolume = loud\n";
    // The unnamed stream closes at the end of this statement, so the text is on the disk before
    // the settings are loaded.
    std::ofstream(path, std::ios::binary) << bad;
    // Capturing has to start before the object is made, because loading the file prints the
    // warning.
    testing::internal::CaptureStderr();
    SettingsFile file(path);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "kestraval: " + path + ": line 2: 'volume' takes a whole number from 0 to 100\n");
    EXPECT_EQ(file.settings().scale, 2);
    // Nothing differs from what was loaded, so the file keeps its bad line byte for byte and its
    // owner can still mend it.
    file.change(file.settings());
    EXPECT_EQ(contentsOf(path), bad);
    Settings changed = file.settings();
    changed.fullscreen = true;
    file.change(changed);
    // A real change writes the file anew from the settings in memory, so the bad line is gone and
    // the text reads without problems.
    const SettingsReading rewritten = readSettings(contentsOf(path));
    EXPECT_TRUE(rewritten.problems.empty());
    EXPECT_TRUE(rewritten.settings == changed);
}

TEST(SettingsFile, AnUnreadableOrUnwritablePlaceIsReportedAndTheGameGoesOn) {
    TempHome home;
    // A folder where the file should be: it cannot be read nor replaced.
    const std::string path = home.path() + "/settings-folder";
    // The folder has something in it, so it cannot simply be removed to make room for a file
    // either.
    std::filesystem::create_directories(path + "/inside");
    testing::internal::CaptureStderr();
    SettingsFile file(path);
    Settings changed;
    changed.volume = 3;
    file.change(changed);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("cannot read the settings " + path), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("the settings are not kept: cannot write " + path), std::string::npos) << warnings;
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
    // The change holds in memory although it could not be saved, so the game goes on with it.
    EXPECT_EQ(file.settings().volume, 3);
}

TEST(SettingsFile, ANamedPipeOrAHugeFileIsNotWaitedForNorReadWhole) {
    TempHome home;
    const std::string pipe = home.path() + "/pipe";
    // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody does
    // here, so a plain open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = home.path() + "/huge";
    // 3 << 20 is 3,145,728 bytes. Read whole, they would be one long comment, so the warning
    // expected below cannot come from a bad line.
    std::ofstream(huge) << std::string(3 << 20, '#');
    for (const std::string& path : {pipe, huge}) {
        testing::internal::CaptureStderr();
        SettingsFile file(path);  // returns at once
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_NE(warnings.find("cannot read the settings " + path), std::string::npos) << warnings;
        // What cannot be read leaves the defaults in force.
        EXPECT_TRUE(file.settings() == Settings{});
    }
}

}  // namespace
