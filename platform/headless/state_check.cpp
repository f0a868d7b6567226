/*
 * Boils the game state down to a short fingerprint and compares it with a later one. The whole
 * dump gives one 64-bit hash, which alone decides whether the states agree; each field's line also
 * gives two hex digits, used only to point at a field once the hashes differ. The digits are
 * matched by position, so both sides need the same fields in the same order.
 */
#include "platform/headless/state_check.h"

#include <charconv>
#include <cstdio>

#include "platform/headless/state_fields.h"

namespace {

std::string fieldLine(const StateField& field) { return field.name + " " + fieldText(field) + "\n"; }

std::string fieldDigitsOf(const StateField& field) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(fnv1a64(fieldLine(field)) & 0xff));
    return digits;
}

bool isHex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

StateExpectation expectationOfState() {
    StateExpectation expected{fnv1a64(stateDumpText()), {}};
    for (const StateField& field : stateFields()) expected.fieldDigits += fieldDigitsOf(field);
    return expected;
}

std::string expectationWords(const StateExpectation& expected) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(expected.hash));
    return expected.fieldDigits.empty() ? std::string(hash) : std::string(hash) + " " + expected.fieldDigits;
}

std::optional<StateExpectation> parseExpectation(std::string_view hash, std::string_view fieldDigits) {
    StateExpectation expected;
    // Sixteen hex digits fill exactly 64 bits, so the conversion below cannot fail or overflow
    // once this test passes. Empty field digits pass it.
    if (hash.size() != 16 || !isHex(hash) || fieldDigits.size() % 2 != 0 || !isHex(fieldDigits)) return std::nullopt;
    std::from_chars(hash.data(), hash.data() + hash.size(), expected.hash, 16);
    expected.fieldDigits = std::string(fieldDigits);
    return expected;
}

std::optional<std::string> differenceFrom(const StateExpectation& expected) {
    if (fnv1a64(stateDumpText()) == expected.hash) return std::nullopt;
    // Digits made for another set of fields cannot name one of these.
    const auto& fields = stateFields();
    if (expected.fieldDigits.size() != 2 * fields.size()) return "the state";
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (expected.fieldDigits.compare(2 * i, 2, fieldDigitsOf(fields[i])) != 0)
            return fields[i].name + " (now " + fieldText(fields[i]) + ")";
    // Two digits hold only one byte, so a changed field can keep its digits by chance, and then no
    // field is named.
    return "the state";
}
