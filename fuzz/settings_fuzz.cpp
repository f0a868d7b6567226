// The settings reader from any bytes: it never fails, what it reads writes
// back to a file that reads again to the same settings, cleanly, and the
// same bytes read on top of what they gave change nothing.
#include <cstdlib>
#include <string_view>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SettingsReading reading = readSettings(text);
    const SettingsReading again = readSettings(settingsText(reading.settings));
    if (!again.problems.empty() || !(again.settings == reading.settings)) std::abort();
    if (!(readSettings(text, reading.settings).settings == reading.settings)) std::abort();
    return 0;
}
