// The settings reader from any bytes: it never fails, and what it reads
// writes back to a file that reads again to the same settings, cleanly.
#include <cstdlib>
#include <string_view>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const SettingsReading reading = readSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    const SettingsReading again = readSettings(settingsText(reading.settings));
    if (!again.problems.empty() || !(again.settings == reading.settings)) std::abort();
    return 0;
}
