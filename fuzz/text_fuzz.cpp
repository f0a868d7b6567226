// Text and number output from any string, any cursor and any double,
// NaN and the infinities included: the cursor stays on the grid and every
// number text keeps its form (sign or space, body, one space).
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "display/display_state.h"

namespace {

void checkNumberText(const std::string& text) {
    if (text.size() < 3 || text.size() > 26) std::abort();
    if (text.front() != ' ' && text.front() != '-') std::abort();
    if (text.back() != ' ') std::abort();
    if (text.find(' ', 1) != text.size() - 1) std::abort();
}

// Read back, the text gives the value to within the rounding of its digits
// (half a unit in the 7th or 16th significant digit), plus the rounding of
// the reading itself to a double.
void checkNumberValue(double value, Precision precision, const std::string& text) {
    const double shown = precision == Precision::Single ? static_cast<double>(static_cast<float>(value)) : value;
    if (!std::isfinite(shown)) return;
    std::string readable = text;
    for (char& c : readable)
        if (c == 'D' || c == 'E') c = 'e';
    const double readBack = std::strtod(readable.c_str(), nullptr);
    const double digitRounding = precision == Precision::Single ? 5e-7 : 5e-16;
    const double readRounding = std::nextafter(std::fabs(readBack), INFINITY) - std::fabs(readBack);
    if (std::fabs(readBack - shown) > digitRounding * std::fabs(shown) + readRounding) std::abort();
}

void checkCursor() {
    const TextCursor& cursor = display.cursor;
    if (cursor.row < 1 || cursor.row > textRows()) std::abort();
    if (cursor.column < 1 || cursor.column > textColumns() + 1) std::abort();
}

double anyDouble(FuzzedDataProvider& data) {
    // Raw bit patterns reach every NaN, infinity and subnormal.
    const auto bits = data.ConsumeIntegral<std::uint64_t>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    setScreenMode(data.ConsumeBool() ? ScreenMode::HiRes16 : ScreenMode::LowRes256);
    setColour(data.ConsumeIntegral<int>());
    while (data.remaining_bytes() > 0) {
        const auto row = data.ConsumeBool() ? std::optional<int>(data.ConsumeIntegral<int>()) : std::nullopt;
        const auto column = data.ConsumeBool() ? std::optional<int>(data.ConsumeIntegral<int>()) : std::nullopt;
        setTextCursor(row, column);
        checkCursor();
        switch (data.ConsumeIntegralInRange(0, 3)) {
            case 0:
                printText(data.ConsumeRandomLengthString(200));
                break;
            case 1:
                printLine(data.ConsumeRandomLengthString(200));
                break;
            case 2: {
                const double value = anyDouble(data);
                const Precision precision = data.ConsumeBool() ? Precision::Single : Precision::Double;
                const std::string text = numberText(value, precision);
                checkNumberText(text);
                checkNumberValue(value, precision, text);
                printNumber(value, precision, data.ConsumeBool());
                break;
            }
            default: {
                const std::string text = integerText(data.ConsumeIntegral<std::int16_t>());
                if (text.empty() || (text[0] != ' ' && text[0] != '-')) std::abort();
                printText(text);
            }
        }
        checkCursor();
    }
    return 0;
}
