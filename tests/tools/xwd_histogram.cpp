// Reads a screenshot in X's window dump format (xwd -root) and prints the
// colours of a rectangle of it, one "RRGGBB count" line per colour, most
// frequent first. The window smoke test checks its picture with it.
//
//   xwd_histogram FILE X1 Y1 X2 Y2      (corners included)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <stdexcept>
#include <vector>

#include "xwd_dump.h"

namespace {
[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "xwd_histogram: %s\n", why.c_str());
    std::exit(2);
}
}  // namespace

int main(int argc, char** argv) try {
    if (argc != 6) fail("usage: xwd_histogram FILE X1 Y1 X2 Y2");
    const XwdDump dump = readXwdDump(argv[1]);
    const long x1 = std::atol(argv[2]), y1 = std::atol(argv[3]), x2 = std::atol(argv[4]), y2 = std::atol(argv[5]);
    if (x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1 || x2 >= long{dump.width} || y2 >= long{dump.height}) {
        fail("the rectangle is not inside the " + std::to_string(dump.width) + " x " + std::to_string(dump.height) +
             " picture");
    }
    std::map<std::uint32_t, long> counts;
    for (long y = y1; y <= y2; ++y) {
        for (long x = x1; x <= x2; ++x)
            ++counts[rgbAt(dump, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))];
    }
    std::vector<std::pair<std::uint32_t, long>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [rgb, count] : sorted) std::printf("%06X %ld\n", static_cast<unsigned>(rgb), count);
    return 0;
} catch (const std::exception& e) {
    fail(e.what());
}
