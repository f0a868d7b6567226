/*
 * Brings settings texts from the page into `current` and reports back what came of them. Both
 * begin() and takeFromPage() lead through read(), which compares the new settings with the old,
 * counts a change and has the browser keep it, then ends in show(). That sets the sound as well as
 * the page's controls, so both follow `current` even after a text that changed nothing.
 */
#include "platform/web/page_settings.h"

#include <vector>

#include "platform/web/web_sound.h"

bool PageSettings::takeFromPage() {
    bool taken = false;
    for (int size = kestravalSettingsWaiting(); size >= 0; size = kestravalSettingsWaiting()) {
        // One byte more than the size leaves room for the NUL; an empty text (size 0) is still
        // read.
        std::vector<char> text(static_cast<std::size_t>(size) + 1);
        const auto source = static_cast<SettingsSource>(kestravalTakeSettings(text.data(), size + 1));
        read(std::string(text.data(), static_cast<std::size_t>(size)), source);
        taken = true;
    }
    return taken;
}

void PageSettings::begin() {
    if (!takeFromPage()) show("");
}

void PageSettings::read(const std::string& text, SettingsSource source) {
    const SettingsReading reading =
        source == SettingsSource::changedLines ? readSettings(text, current) : readSettings(text);
    std::string problems;
    for (const std::string& problem : reading.problems) problems += problem + "\n";
    const bool changed = !(reading.settings == current);
    current = reading.settings;
    if (changed) ++changes;
    // Settings that came from the browser's own store count as a change but are not written back
    // to it.
    if (changed && source != SettingsSource::kept) kestravalKeepSettings(settingsText(current).c_str());
    show(problems);
}

void PageSettings::show(const std::string& problems) const {
    kestravalSoundSet(current.sound ? 1 : 0, current.volume);
    kestravalShowSettings(current.sound ? 1 : 0, current.volume, settingsText(current).c_str(), problems.c_str());
}

PageSettings& pageSettings() {
    static PageSettings settings;
    return settings;
}
