// Pieces of C++20 that the standard library shipped with Debian's emscripten
// (libc++ 13) does not have yet, so that the game and the headless host
// compile unchanged for the web. The web build includes this header ahead
// of every source.
#pragma once

#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
// Reading a double as from_chars does: no leading space or plus sign, no hex
// prefix; the value is left alone when the text is no number or out of range.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const std::string text(first, last);
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool refused = text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
                         text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0;
    if (refused) return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + used, errc::result_out_of_range};
    value = read;
    return {first + used, errc{}};
}
}  // namespace std
#endif
