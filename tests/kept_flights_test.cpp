// Kept flights: their order by start and number, the latest kept and the
// oldest removed, and a flight left behind by a run that never ended put in
// place by the next.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kept_flights.h"
#include "tests/headless_runner.h"
#include "tests/temp_home.h"

namespace {

namespace fs = std::filesystem;

// Replaces what a file held before. The temporary stream closes at the end of the statement, so
// the text is written out before the function returns.
void touch(const std::string& path, const std::string& text = "clock 1\n") { std::ofstream(path) << text; }

std::vector<std::string> namesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths) names.push_back(fs::path(path).filename().string());
    return names;
}

TEST(KeptFlights, AreOrderedByStartThenNumberAndOtherFilesAreLeftAlone) {
    // The home must be made before flightsFolder is called, as the folder is expected to lie
    // inside it.
    TempHome home;
    const std::string folder = flightsFolder();
    EXPECT_EQ(folder, home.path() + "/state/kestraval/flights");
    fs::create_directories(folder);
    // Plain text order would put -10 before -2, and both before the name without a number, because
    // '-' sorts before '.'. The last three names do not have the form of a flight and must not be
    // listed.
    for (const char* name : {"20261221-093000-10.script", "20261221-093000.script", "20261221-093000-2.script",
                             "20251231-235959.script", "20261221-093001.script", "notes.txt", "2026-12-21.script",
                             "20261221-093000-x.script"})
        touch(folder + "/" + name);
    const std::vector<std::string> expected{"20251231-235959.script", "20261221-093000.script",
                                            "20261221-093000-2.script", "20261221-093000-10.script",
                                            "20261221-093001.script"};
    EXPECT_EQ(namesOf(keptFlights(folder)), expected);
    EXPECT_EQ(fs::path(*latestFlight(folder)).filename(), "20261221-093001.script");

    // The three earliest of the five flights go. The other files neither count towards the two nor
    // are removed.
    keepLatestFlights(folder, 2);
    EXPECT_EQ(namesOf(keptFlights(folder)),
              (std::vector<std::string>{"20261221-093000-10.script", "20261221-093001.script"}));
    EXPECT_TRUE(fs::exists(folder + "/notes.txt"));
    EXPECT_FALSE(latestFlight(home.path() + "/none"));
}

TEST(KeptFlights, ARunKeepsItsFlightUnderAFreeNameAndOnlyTheLatestFifty) {
    TempHome home;
    const std::string folder = flightsFolder();
    fs::create_directories(folder);
    // The first file has no number and the others run from -2 to -55, all of the same second.
    for (int n = 1; n <= 55; ++n) touch(folder + "/20200101-000000" + (n > 1 ? "-" + std::to_string(n) : "") + ".script");
    std::tm start{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 21 December 2026, 09:30:00.
    start.tm_year = 126, start.tm_mon = 11, start.tm_mday = 21, start.tm_hour = 9, start.tm_min = 30;
    const std::time_t when = mktime(&start);
    touch(folder + "/" + flightFileName(start, 1));  // another run of the same second
    KeptFlight flight(folder, when);
    ASSERT_TRUE(flight.open()) << flight.problem();
    flight.stream() << "clock 34200\nframes 3\n";
    const std::string path = flight.finish();
    // The name without a number is taken by the file touched above, so the run moves on to number
    // 2.
    EXPECT_EQ(fs::path(path).filename(), "20261221-093000-2.script");
    EXPECT_EQ(readTextFile(path), "clock 34200\nframes 3\n");
    const std::vector<std::string> flights = keptFlights(folder);
    EXPECT_EQ(flights.size(), keptFlightCount);
    EXPECT_EQ(flights.back(), path);
    // There are 55 old flights, the other run's file and this one, 57 in all. Keeping 50 removes
    // seven: the one without a number and -2 to -7.
    EXPECT_EQ(fs::path(flights.front()).filename(), "20200101-000000-8.script");
    // The file written during the run has a name ending in .tmp, and finish must leave none
    // behind.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
}

TEST(KeptFlights, AFlightLeftBehindIsPutInPlaceCutAfterItsLastWholeLine) {
    TempHome home;
    const std::string folder = flightsFolder();
    fs::create_directories(folder);
    // This gives the number of a process that has ended. The child leaves by _exit, so it runs
    // none of the test program's exit handlers, and waitpid is needed because a child not yet
    // waited for still holds its number.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    // An unfinished flight is named by a dot, its final name, the number of the process writing it
    // and .tmp.
    const std::string left = folder + "/.20261221-080000.script." + std::to_string(gone) + ".tmp";
    touch(left, "clock 28800\nframes 12\nkey F");
    // This file carries the test's own process number, which is certainly alive.
    const std::string running = folder + "/.20261221-081500.script." + std::to_string(getpid()) + ".tmp";
    touch(running, "clock 29700\n");
    // The constructor itself puts left flights in place, so the checks below need no call to
    // finish.
    KeptFlight flight(folder, std::time(nullptr));
    EXPECT_EQ(readTextFile(folder + "/20261221-080000.script"), "clock 28800\nframes 12\n");
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running)) << "a run still going keeps its file";
    // Discarding this run's own flight first leaves only the recovered one to be counted.
    flight.discard();
    EXPECT_EQ(keptFlights(folder).size(), 1u);
}

TEST(KeptFlights, AFolderThatCannotBeMadeIsAProblemNotACrash) {
    TempHome home;
    // A plain file stands where a folder is needed, so making the folder fails whatever rights the
    // test runs with.
    touch(home.path() + "/plain");
    KeptFlight flight(home.path() + "/plain/flights", std::time(nullptr));
    EXPECT_FALSE(flight.open());
    EXPECT_NE(flight.problem().find("plain"), std::string::npos) << flight.problem();
    EXPECT_EQ(flight.finish(), "");
}

}  // namespace
