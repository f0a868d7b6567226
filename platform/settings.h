// The player's settings, remembered from run to run in a plain text file of
// `name = value` lines (comments start with #):
//
//   scale = 3              window pixels per screen pixel, 1 to 8; 0 fits the desktop
//   fullscreen = no
//   window-width = 1920    the window's last size (0: not known yet)
//   window-height = 1440
//   scaling = whole        the picture: whole (the default) or sharp
//   sound = yes
//   volume = 80            0 to 100
//   keep-flights = yes     every run kept as a script in the flights folder
//   pad-dead-zone = 30     percent of a stick's travel
//   pad.flight.INPUT = ACTION   and pad.pages.INPUT = ACTION: the pad map
//
// Host-neutral: the reading and writing know nothing of any window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pad_map.h"
#include "platform/presentation_geometry.h"

struct Settings {
    int scale = 0;
    bool fullscreen = false;
    int windowWidth = 0, windowHeight = 0;
    PresentationMode scaling = PresentationMode::whole;
    bool sound = true;
    int volume = 80;
    bool keepFlights = true;
    PadMap pad = defaultPadMap();

    bool operator==(const Settings&) const = default;
};

struct SettingsReading {
    Settings settings;
    // One text per line that could not be read ("line 3: ..."); that line's
    // setting keeps its default, the others are kept.
    std::vector<std::string> problems;
};

// The settings in `text`. Never fails: what cannot be read is a problem,
// and a file that is not text at all gives the defaults and one problem.
SettingsReading readSettings(std::string_view text);
// The same, read on top of `start` rather than the defaults: what the
// text does not set (or cannot) stays as `start` has it.
SettingsReading readSettings(std::string_view text, const Settings& start);

// The file's text for `settings`, every setting with a comment.
std::string settingsText(const Settings& settings);

// $XDG_CONFIG_HOME/kestraval/settings.conf, else ~/.config/kestraval/settings.conf;
// empty when neither variable is set.
std::string settingsPath();

// The settings file of a run: read once at the start, written again only
// when a setting really changes (and so never overwritten merely because
// it could not be read).
class SettingsFile {
public:
    // Reads `path` (a missing file gives the defaults quietly); every problem
    // goes to standard error, naming the file and the line.
    explicit SettingsFile(std::string path);

    const Settings& settings() const { return current; }
    // Writes the file when `changed` differs from what it holds.
    void change(const Settings& changed);

private:
    std::string path;
    Settings current;
};
