// The one record that holds the whole game, and its parts.
//
// Every procedure of the game reads and writes the fields of `game`
// directly. A restart (after the mission is accomplished, or a confirmed F2)
// clears the record to zero before the title screen runs again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum class FlightPhase : std::int16_t {
    ReadyOnEarth = 0,   // ship on the launch pad
    ToMoon = 1,         // ship in flight
    LanderDescent = 2,  // lander released, flying to the Moon pad
    LanderLanded = 3,   // lander standing on the Moon pad
    LanderAscent = 4,   // lander lifted off, flying to the command module
    ReturnToEarth = 5,  // lander rejoined, ship flying home
    Accomplished = 6,   // ship landed on the Earth landing pad
};

enum class SeparationStage : int {
    Docked = 0,     // lander attached; the controls act on the command module
    Turning = 1,    // the ship turns 1 degree a frame towards heading 180
    Releasing = 2,  // heading 180 reached; released within the same call
    Separated = 3,  // lander flies on its own
};

enum class CraftStatus : int {
    Intact = 0,
    CrashedEarth = 1,
    CrashedMoon = 2,
    Collided = 3,
    MissedPad = 4,
};

// Position and velocity in world units, screen sense (y grows downwards).
struct Craft {
    double x = 0, y = 0, vx = 0, vy = 0;
};

// A pad is the chord between its two ends; `angle` is the pad angle of the
// first end (0 straight below the body's centre, growing to its right).
struct LandingPad {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, angle = 0;
};

// A gravity acceleration. For the Earth pairs y counts upwards, for the Moon
// pairs downwards (the motion step subtracts the one and adds the other).
struct GravityPair {
    double x = 0, y = 0;
};

struct TrailPoint {
    double x = 0, y = 0;
};

constexpr int trailRows = 200;  // rows 1..200 form the ring; row 0 stays (0, 0)
using FlightPathTrail = std::array<TrailPoint, trailRows + 1>;

constexpr int snapshotValues = 30;
struct Snapshot {
    std::array<double, snapshotValues + 1> value{};  // positions 1..30; 0 unused
    FlightPathTrail trail{};
};

struct GameState {
    // Craft and controls.
    Craft comMod;
    Craft lander;
    std::int16_t heading = 0;   // degrees, 0 right, 90 up the screen
    std::int16_t engineOn = 0;  // 1 while Shift is held and the engine may burn
    double throttle = 0;        // thrust acceleration per frame
    double thrustX = 0, thrustY = 0;

    // Geometry and gravity, recomputed every frame from the positions.
    double comModDistEarth = 0, comModDistMoon = 0;
    double landerDistEarth = 0, landerDistMoon = 0;
    double comModAngleEarth = 0, comModAngleMoon = 0;
    double landerAngleEarth = 0, landerAngleMoon = 0;
    GravityPair comModGravEarth, comModGravMoon;
    GravityPair landerGravEarth, landerGravMoon;
    double surfaceAngle = 0;

    // Mission.
    FlightPhase flightPhase = FlightPhase::ReadyOnEarth;
    SeparationStage separationStage = SeparationStage::Docked;
    CraftStatus comModStatus = CraftStatus::Intact;
    CraftStatus landerStatus = CraftStatus::Intact;
    double comModFuel = 0, landerFuel = 0;
    double earthGravity = 0, moonGravity = 0;
    LandingPad launchPad, earthPad, moonPad;

    // Display, pacing and input.
    double zoomLevel = 0;
    int tracerOn = 0;
    int infoMode = 0;
    int fullRedraw = 0;
    double realTimeDelay = 0;
    double nextFrameTime = 0;
    double accomplishedUntil = 0;
    double trailIndex = 0;
    double trailFrameCount = 0;
    FlightPathTrail flightPathTrail{};
    std::string key;  // empty, one character, or NUL and a scan code
    std::uint8_t shiftFlags = 0;

    // The saved flight of F9 and F5.
    Snapshot snapshot;

    // Answers of the two confirmation prompts.
    double restartConfirmed = 0;
    double endConfirmed = 0;
};

extern GameState game;

// The craft the flight keys act on: the command module while docked,
// otherwise the lander.
Craft& controlledCraft();
