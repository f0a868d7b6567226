/*
 * Keeps a run's flight as a script file named by its start time, and limits how many remain. A
 * flight is written under a temporary name and gets its final one only in `finish`, so a listing
 * by final name does not show one still being written. Opening a flight first recovers what runs
 * that have ended left behind. `orderOf` decides which names count as flights for listing, pruning
 * and recovery, so it must agree with `flightFileName`.
 */
#include "platform/kept_flights.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "platform/local_calendar.h"
#include "platform/safe_file.h"
#include "platform/user_folders.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view extension = ".script";

struct FlightOrder {
    std::string started;  // YYYYMMDD-HHMMSS
    int n = 1;
    // The number is compared as an integer, so of one second's flights -10 comes after -9, which
    // sorting the names as text would not give.
    bool operator<(const FlightOrder& other) const { return std::tie(started, n) < std::tie(other.started, other.n); }
};

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order of a kept flight's file name, or nothing for another name.
std::optional<FlightOrder> orderOf(std::string_view name) {
    if (!name.ends_with(extension) || name.size() < 15 + extension.size()) return std::nullopt;
    name.remove_suffix(extension.size());
    const std::string_view started = name.substr(0, 15);
    if (!allDigits(started.substr(0, 8)) || started[8] != '-' || !allDigits(started.substr(9, 6))) return std::nullopt;
    FlightOrder order{std::string(started), 1};
    const std::string_view rest = name.substr(15);
    if (rest.empty()) return order;
    // At most five digits follow the dash, so the number fits an int and the conversion below
    // cannot overflow.
    if (rest.front() != '-' || !allDigits(rest.substr(1)) || rest.size() > 6) return std::nullopt;
    std::from_chars(rest.data() + 1, rest.data() + rest.size(), order.n);
    return order;
}

// The first free name of a flight begun at `start`.
std::string freeFlightPath(const std::string& folder, const std::tm& start) {
    for (int n = 1;; ++n) {
        const std::string path = folder + "/" + flightFileName(start, n);
        std::error_code error;
        if (!fs::exists(path, error)) return path;
    }
}

bool processGone(std::string_view pid) {
    int number = 0;
    std::from_chars(pid.data(), pid.data() + pid.size(), number);
    return processHasEnded(number);
}

// ".NAME.script.PID.tmp": the final name, if the run that wrote it is gone.
std::optional<std::string> abandonedFlightName(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(".tmp")) return std::nullopt;
    name.remove_prefix(1);
    name.remove_suffix(4);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || !allDigits(name.substr(dot + 1)) || !processGone(name.substr(dot + 1)))
        return std::nullopt;
    const std::string_view final = name.substr(0, dot);
    if (!orderOf(final)) return std::nullopt;
    return std::string(final);
}

void recoverFlight(const fs::path& temporary, const std::string& finalName) {
    std::ifstream in(temporary, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string lines = text.str();
    // Drops a last line that was cut off in the middle of writing: a text of two whole lines and a
    // part keeps the two, and one without a newline is left empty.
    lines.erase(lines.find_last_of('\n') == std::string::npos ? 0 : lines.find_last_of('\n') + 1);
    std::string path = (temporary.parent_path() / finalName).string();
    std::error_code error;
    if (fs::exists(path, error)) path += ".recovered" + std::string(extension);
    // The text is written under its new name before the temporary goes, so stopping in between
    // leaves two copies and not none.
    if (!writeWholeFile(path, lines)) fs::remove(temporary, error);
}

}  // namespace

std::string flightsFolder() {
    const std::string folder = stateFolder();
    return folder.empty() ? std::string() : folder + "/kestraval/flights";
}

std::string flightFileName(const std::tm& start, int n) {
    char name[32];
    std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", &start);
    return std::string(name) + (n > 1 ? "-" + std::to_string(n) : std::string()) + std::string(extension);
}

std::vector<std::string> keptFlights(const std::string& folder) {
    std::vector<std::pair<FlightOrder, std::string>> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (const auto order = orderOf(name); order && entry->is_regular_file(error)) found.emplace_back(*order, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (const auto& [order, name] : found) paths.push_back(folder + "/" + name);
    return paths;
}

std::optional<std::string> latestFlight(const std::string& folder) {
    const std::vector<std::string> flights = keptFlights(folder);
    if (flights.empty()) return std::nullopt;
    return flights.back();
}

void keepLatestFlights(const std::string& folder, std::size_t count) {
    const std::vector<std::string> flights = keptFlights(folder);
    // Adding to `i` avoids subtracting from an unsigned size, which would wrap with fewer flights
    // than `count`. With 5 flights and a count of 3, the two oldest go.
    for (std::size_t i = 0; i + count < flights.size(); ++i) std::remove(flights[i].c_str());
}

void recoverFlights(const std::string& folder) {
    std::error_code error;
    std::vector<std::pair<fs::path, std::string>> abandoned;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (const auto name = abandonedFlightName(entry->path().filename().string()))
            abandoned.emplace_back(entry->path(), *name);
    // Recovery starts only when the listing is done, as it adds and removes files in the folder
    // being listed.
    for (const auto& [temporary, name] : abandoned) recoverFlight(temporary, name);
}

KeptFlight::KeptFlight(std::string folder, std::time_t startTime)
    : folder(std::move(folder)), start(localCalendarTime(startTime)) {
    // `this->folder` is the member; the parameter of the same name has been moved from. When this
    // or the opening below fails, `out` is not open, and `finish` and `discard` do nothing.
    if (!makeFolders(this->folder, why)) return;
    recoverFlights(this->folder);
    temporary = temporaryNameFor(freeFlightPath(this->folder, start));
    out.open(temporary, std::ios::binary);
    if (!out) why = "cannot write " + temporary + ": " + std::strerror(errno);
}

void KeptFlight::discard() {
    if (finished || !out.is_open()) return;
    finished = true;
    out.close();
    std::remove(temporary.c_str());
}

KeptFlight::~KeptFlight() {
    if (!finished) finish();
}

std::string KeptFlight::finish() {
    if (finished || !out.is_open()) return {};
    // Set before the outcome is known, so that the destructor does not try again; after a failure
    // the file stays under its temporary name.
    finished = true;
    out.close();
    // Stream errors stay set, so this also catches a write that failed earlier in the flight.
    if (!out) {
        why = "cannot write " + temporary;
        return {};
    }
    // Named anew with the first free name: never over another run's flight.
    std::string reason = "too many flights of this second";
    // Numbers from 1 to 999 are tried; a result that is neither `Named` nor `Failed` moves on to
    // the next.
    for (int n = 1; n < 1000; ++n) {
        const std::string path = folder + "/" + flightFileName(start, n);
        const Naming naming = nameAnew(temporary, path, reason);
        if (naming == Naming::Named) {
            keepLatestFlights(folder, keptFlightCount);
            return path;
        }
        if (naming == Naming::Failed) break;
    }
    why = "cannot keep the flight " + temporary + ": " + reason;
    return {};
}
