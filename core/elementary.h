// The game's own elementary functions. Every result is the double nearest to
// the true value (for pow, as the tests measure it), on every compiler and
// platform: the game's flights must not depend on which C library a build
// links. Special arguments (zeros, infinities, NaN, subnormals) give what
// the C library's functions give.
#pragma once

namespace elementary {

double sin(double x);
double cos(double x);

struct SinCos {
    double sin, cos;
};
// sin(x) and cos(x) at the price of little more than one of them.
SinCos sinCos(double x);

double atan(double x);
double atan2(double y, double x);

// x^y; for a negative x, only whole y give a number.
double pow(double x, double y);

// sqrt(x^2 + y^2) without overflow or underflow on the way.
double hypot(double x, double y);

}  // namespace elementary
