// Every run in the window kept as a script, one file a run named by the time
// it started (20261221-093000.script, -2, -3 ... for more in one second), the
// latest few kept and older ones removed.
//
// A kept flight is written as it goes under a temporary name and put in
// place when the run ends. One left behind by a run that could not end
// (the machine went down) is put in place by the next run, cut after its
// last whole line.
#pragma once

#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// $XDG_STATE_HOME/kestraval/flights, else ~/.local/state/kestraval/flights.
std::string flightsFolder();

std::string flightFileName(const std::tm& start, int n);

// The kept flights in `folder`, oldest first (files of other names are not
// counted).
std::vector<std::string> keptFlights(const std::string& folder);
std::optional<std::string> latestFlight(const std::string& folder);

// Removes all but the latest `count` flights.
void keepLatestFlights(const std::string& folder, std::size_t count);

// Puts in place the flights of runs that ended without putting theirs.
void recoverFlights(const std::string& folder);

constexpr std::size_t keptFlightCount = 50;

// The kept flight of this run.
class KeptFlight {
public:
    // Opens the flight's file in `folder` (made when missing); check `open()`.
    KeptFlight(std::string folder, std::time_t start);
    ~KeptFlight();
    KeptFlight(const KeptFlight&) = delete;
    KeptFlight& operator=(const KeptFlight&) = delete;

    bool open() const { return out.is_open() && out.good(); }
    const std::string& problem() const { return why; }
    std::ostream& stream() { return out; }
    // Puts the file in place under its name and removes the oldest flights
    // beyond the latest `keptFlightCount`; the name, or empty on failure.
    std::string finish();
    // Removes the file: the run never began.
    void discard();

private:
    std::string folder;
    std::tm start{};
    std::string temporary;
    std::ofstream out;
    std::string why;
    bool finished = false;
};
