// The player's settings in a web page: the very text of the desktop's
// settings file (platform/settings.h), read and written by its reader and
// writer, kept in the browser's local storage. The page's controls (Mute,
// the volume, the settings' text) hand the game lines to read on top of the
// settings of the moment, or a whole text in their place; what cannot be
// read is said on the page, and keeps what it would have set as it was.
// Like the desktop, the page keeps the text again only when a setting
// really changes, so a text that cannot be read is never lost by merely
// loading the page.
#pragma once

#include <string>

#include "platform/settings.h"

extern "C" {
// The size in bytes of the settings text the page holds for the game (kept
// from before at first, then each change of the controls), or -1 when none
// waits.
int kestravalSettingsWaiting();
// Copies that text, NUL-terminated, into `text` and forgets it; 1 when it
// is a whole settings text, 0 when its lines change the settings of the
// moment, 2 when it is the text kept in the browser.
int kestravalTakeSettings(char* text, int size);
// Keeps `text` as the settings in the browser.
void kestravalKeepSettings(const char* text);
// Shows the settings on the page: the sound on or off, the volume, the
// whole text, and what could not be read (lines, empty when all could).
void kestravalShowSettings(int sound, int volume, const char* text, const char* problems);
}

// What the page's text tells the game, and whether it is kept or new.
enum class SettingsSource { changedLines = 0, wholeText = 1, kept = 2 };

class PageSettings {
public:
    const Settings& settings() const { return current; }
    // Counts the changes, for those that follow a setting as it changes.
    int changeCount() const { return changes; }

    // Takes the texts the page holds; shows and keeps what changed. False
    // when the page held none.
    bool takeFromPage();
    // Takes the text kept in the browser, and shows the settings even when
    // none is kept.
    void begin();
    // Reads `text` from `source`: the settings it gives, kept when they differ
    // from those before unless they are the kept ones; the problems are shown.
    void read(const std::string& text, SettingsSource source);

private:
    void show(const std::string& problems) const;

    Settings current;
    int changes = 0;
};

// The page's settings, for the whole session.
PageSettings& pageSettings();
