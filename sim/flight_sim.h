// The flight simulation: gravity, thrust and fuel, motion, the pads, the
// separation sequence and the contact tests.
#pragma once

#include <cstdint>

#include "core/game_state.h"

// Polar angle of (x, y) about the centre (cx, 360): counter-clockwise from +x
// with y counted upwards, 0 up to 6.28318.
double polarAngle(double x, double y, double cx);

void updateGravityAndThrust();
void integrateMotion();

void placeLaunchPad();
void placeEarthPad();
void placeMoonPad();

// Where a craft stands on a pad of the body centred at (centreX, 360), and
// the heading that points it away from the body.
struct PadPlacement {
    double x, y;
    std::int16_t heading;
};
PadPlacement placeOnPad(const LandingPad& pad, double centreX);

void runSeparationSequence();
void checkContacts();
