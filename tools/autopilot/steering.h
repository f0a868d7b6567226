// From a wanted thrust to the keys: the heading turns 5 degrees a frame
// towards the wanted direction, the power key nearest the wanted push is
// typed, and the engine burns once the heading is close enough.
#pragma once

#include "tools/autopilot/flight.h"

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double length(Vec a);
double dot(Vec a, Vec b);

inline Vec position(const Craft& craft) { return {craft.x, craft.y}; }
inline Vec velocity(const Craft& craft) { return {craft.vx, craft.vy}; }

// The pull of both bodies at a point (screen sense, per frame).
Vec gravityAt(Vec point);

// Thrust per frame, screen sense; burns only when the heading is within
// `toleranceDegrees` of it after this frame's turn.
Control steer(Vec thrust, double toleranceDegrees = 15);

// Radial (away from the centre) and tangential (counter-clockwise on the
// screen) unit vectors at a point about a centre.
Vec radialUnit(Vec point, Vec centre);
Vec tangentialUnit(Vec point, Vec centre);
