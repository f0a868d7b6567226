/*
 * Maps names to places in `game` through one table that reading, parsing, assigning and dumping
 * share. The table is built once, on first use, and holds pointers, so a text is made from the
 * value the game has at that moment. Each operation visits the field's pointer, whose type picks
 * how the value is written, which input is accepted and how it is stored. To set a field, find it,
 * parse the text for that same field, then assign the result.
 */
#include "platform/headless/state_fields.h"

#include <charconv>
#include <climits>
#include <cstdio>

namespace {

void addCraft(std::vector<StateField>& fields, const std::string& name, Craft& craft) {
    fields.push_back({name + ".x", &craft.x});
    fields.push_back({name + ".y", &craft.y});
    fields.push_back({name + ".vx", &craft.vx});
    fields.push_back({name + ".vy", &craft.vy});
}

void addPair(std::vector<StateField>& fields, const std::string& name, GravityPair& pair) {
    fields.push_back({name + ".x", &pair.x});
    fields.push_back({name + ".y", &pair.y});
}

void addPad(std::vector<StateField>& fields, const std::string& name, LandingPad& pad) {
    fields.push_back({name + ".x1", &pad.x1});
    fields.push_back({name + ".y1", &pad.y1});
    fields.push_back({name + ".x2", &pad.x2});
    fields.push_back({name + ".y2", &pad.y2});
    fields.push_back({name + ".angle", &pad.angle});
}

void addTrail(std::vector<StateField>& fields, const std::string& name, FlightPathTrail& trail) {
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const std::string row = name + "[" + std::to_string(i) + "]";
        fields.push_back({row + ".x", &trail[i].x});
        fields.push_back({row + ".y", &trail[i].y});
    }
}

void addCraftAndControls(std::vector<StateField>& fields) {
    addCraft(fields, "comMod", game.comMod);
    addCraft(fields, "lander", game.lander);
    fields.push_back({"heading", &game.heading});
    fields.push_back({"engineOn", &game.engineOn});
    fields.push_back({"throttle", &game.throttle});
    fields.push_back({"thrustX", &game.thrustX});
    fields.push_back({"thrustY", &game.thrustY});
}

void addGeometry(std::vector<StateField>& fields) {
    fields.push_back({"comModDistEarth", &game.comModDistEarth});
    fields.push_back({"comModDistMoon", &game.comModDistMoon});
    fields.push_back({"landerDistEarth", &game.landerDistEarth});
    fields.push_back({"landerDistMoon", &game.landerDistMoon});
    fields.push_back({"comModAngleEarth", &game.comModAngleEarth});
    fields.push_back({"comModAngleMoon", &game.comModAngleMoon});
    fields.push_back({"landerAngleEarth", &game.landerAngleEarth});
    fields.push_back({"landerAngleMoon", &game.landerAngleMoon});
    addPair(fields, "comModGravEarth", game.comModGravEarth);
    addPair(fields, "comModGravMoon", game.comModGravMoon);
    addPair(fields, "landerGravEarth", game.landerGravEarth);
    addPair(fields, "landerGravMoon", game.landerGravMoon);
    fields.push_back({"surfaceAngle", &game.surfaceAngle});
}

void addMission(std::vector<StateField>& fields) {
    fields.push_back({"flightPhase", &game.flightPhase});
    fields.push_back({"separationStage", &game.separationStage});
    fields.push_back({"comModStatus", &game.comModStatus});
    fields.push_back({"landerStatus", &game.landerStatus});
    fields.push_back({"comModFuel", &game.comModFuel});
    fields.push_back({"landerFuel", &game.landerFuel});
    fields.push_back({"earthGravity", &game.earthGravity});
    fields.push_back({"moonGravity", &game.moonGravity});
    addPad(fields, "launchPad", game.launchPad);
    addPad(fields, "earthPad", game.earthPad);
    addPad(fields, "moonPad", game.moonPad);
}

void addDisplayAndInput(std::vector<StateField>& fields) {
    fields.push_back({"zoomLevel", &game.zoomLevel});
    fields.push_back({"tracerOn", &game.tracerOn});
    fields.push_back({"infoMode", &game.infoMode});
    fields.push_back({"fullRedraw", &game.fullRedraw});
    fields.push_back({"realTimeDelay", &game.realTimeDelay});
    fields.push_back({"nextFrameTime", &game.nextFrameTime});
    fields.push_back({"accomplishedUntil", &game.accomplishedUntil});
    fields.push_back({"trailIndex", &game.trailIndex});
    fields.push_back({"trailFrameCount", &game.trailFrameCount});
    addTrail(fields, "FlightPathTrail", game.flightPathTrail);
    fields.push_back({"key", &game.key});
    fields.push_back({"shiftFlags", &game.shiftFlags});
}

void addSnapshotAndAnswers(std::vector<StateField>& fields) {
    // Counts from 1 to `snapshotValues` inclusive, so the array needs one element more than that,
    // and element 0 is left out of the table.
    for (int k = 1; k <= snapshotValues; ++k)
        fields.push_back({"Snapshot[" + std::to_string(k) + "]", &game.snapshot.value[static_cast<std::size_t>(k)]});
    addTrail(fields, "Snapshot.trail", game.snapshot.trail);
    fields.push_back({"restartConfirmed", &game.restartConfirmed});
    fields.push_back({"endConfirmed", &game.endConfirmed});
}

// The order of these calls is the order of the dump. Moving, adding or renaming a field changes
// the text that is hashed, so expectations recorded before it no longer match.
std::vector<StateField> buildFields() {
    std::vector<StateField> fields;
    addCraftAndControls(fields);
    addGeometry(fields);
    addMission(fields);
    addDisplayAndInput(fields);
    addSnapshotAndAnswers(fields);
    return fields;
}

struct IntegerRange {
    long long min, max;
};
// These overloads take the pointer only for its type and never read through it. For the
// enumerations the upper bound is the enumerator named here, so one with a higher value is refused
// until the bound is changed.
IntegerRange rangeOf(std::int16_t*) { return {INT16_MIN, INT16_MAX}; }
IntegerRange rangeOf(int*) { return {INT_MIN, INT_MAX}; }
IntegerRange rangeOf(std::uint8_t*) { return {0, UINT8_MAX}; }
IntegerRange rangeOf(FlightPhase*) { return {0, static_cast<long long>(FlightPhase::Accomplished)}; }
IntegerRange rangeOf(SeparationStage*) { return {0, static_cast<long long>(SeparationStage::Separated)}; }
IntegerRange rangeOf(CraftStatus*) { return {0, static_cast<long long>(CraftStatus::MissedPad)}; }

std::string realText(double value) {
    char text[32];
    // Seventeen significant digits are enough to tell any two doubles apart, so the text reads
    // back to the same value: 0.1 is written as 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string keyText(const std::string& key) {
    if (key.empty()) return "-";
    std::string text;
    for (const char c : key) {
        char code[3];
        // Without the cast a character above 127 could be negative and widen to something like
        // ffffffe9, which the three-byte buffer would cut to ff.
        std::snprintf(code, sizeof code, "%02x", static_cast<unsigned char>(c));
        text += code;
    }
    return text;
}

std::optional<FieldValue> parseReal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: from_chars stops at the first character it cannot use, so
    // 1.5x would otherwise pass as 1.5.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<FieldValue> parseInteger(std::string_view text, IntegerRange range) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // Refusing here keeps the later narrowing cast exact: 300 for an 8-bit field gives nothing
    // instead of being stored as 44.
    if (value < range.min || value > range.max) return std::nullopt;
    return value;
}

// "-" for no key, else one or two character codes of two hex digits each.
std::optional<FieldValue> parseKey(std::string_view text) {
    if (text == "-") return std::string{};
    if (text.size() != 2 && text.size() != 4) return std::nullopt;
    std::string key;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned code = 0;
        const char* first = text.data() + i;
        const auto [end, error] = std::from_chars(first, first + 2, code, 16);
        // Checking the end catches a pair with one good digit: for 4g the conversion succeeds with
        // 4 but stops a character early.
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        key += static_cast<char>(code);
    }
    return key;
}

// Visitors of a field reference: reals, the key, and the whole-number kinds.
struct TextOf {
    std::string operator()(double* p) const { return realText(*p); }
    std::string operator()(std::string* p) const { return keyText(*p); }
    // The plain overloads win over this template for reals and the key, so it gets the integers
    // and enumerations. The cast lets an enumeration print as its number.
    std::string operator()(auto* p) const { return std::to_string(static_cast<long long>(*p)); }
};

struct ParseFor {
    std::string_view text;
    std::optional<FieldValue> operator()(double*) const { return parseReal(text); }
    std::optional<FieldValue> operator()(std::string*) const { return parseKey(text); }
    std::optional<FieldValue> operator()(auto* p) const { return parseInteger(text, rangeOf(p)); }
};

// The value must hold the kind the field takes, as it does when `parseFieldValue` made it for this
// field; std::get throws std::bad_variant_access for another kind. No range is checked here, since
// parsing has already done so.
struct AssignTo {
    const FieldValue& value;
    void operator()(double* p) const { *p = std::get<double>(value); }
    void operator()(std::string* p) const { *p = std::get<std::string>(value); }
    void operator()(auto* p) const { *p = static_cast<std::remove_pointer_t<decltype(p)>>(std::get<long long>(value)); }
};

}  // namespace

const std::vector<StateField>& stateFields() {
    // The static is initialised once and then never changes, which keeps the pointers
    // `findStateField` hands out valid for the rest of the run.
    static const std::vector<StateField> fields = buildFields();
    return fields;
}

const StateField* findStateField(std::string_view name) {
    // A plain scan for the exact, case-sensitive name; null when there is none, so callers must
    // test the result.
    for (const StateField& field : stateFields())
        if (field.name == name) return &field;
    return nullptr;
}

std::string fieldText(const StateField& field) {
    return std::visit(TextOf{}, field.ref);
}

std::optional<FieldValue> parseFieldValue(const StateField& field, std::string_view text) {
    return std::visit(ParseFor{text}, field.ref);
}

void assignField(const StateField& field, const FieldValue& value) {
    std::visit(AssignTo{value}, field.ref);
}

std::string stateDumpText() {
    std::string text;
    for (const StateField& field : stateFields()) text += field.name + " " + fieldText(field) + "\n";
    return text;
}
