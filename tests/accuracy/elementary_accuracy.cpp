// The game's own elementary functions against GNU MPFR: every result must be
// the double nearest to the true value. Arguments come from the ranges the
// game meets (headings, polar angles, slopes, the circles' arguments,
// distances raised to the gravity exponent, radii), from the whole range of
// doubles, and from a table of special and hard cases (for sin and cos also
// the points and borders of their table). Prints the worst
// error of each function in ulps and fails on any result not correctly
// rounded, except for pow away from the game's arguments, which may be off
// by less than one ulp where the true power lies within some 2^-100 of a
// midpoint of doubles (there it counts and shows such results, and fails
// only past one ulp).
//
// KESTRAVAL_ACCURACY_ARGUMENTS sets how many arguments each random range
// gives (default 100000). The functions are tried on threads of their own,
// each with its own generator and MPFR numbers (MPFR keeps its exponent
// range per thread).
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/elementary.h"
#include "core/world.h"

namespace {

constexpr double maxDouble = 0x1.fffffffffffffp1023;
constexpr double tiniest = 0x1p-1074;
const double inf = INFINITY;
const double nan = NAN;
const double gravityExponent = world.gravityExponent;

// A fixed-seed generator (SplitMix64), the same on every machine.
struct Random {
    std::uint64_t state;
    std::uint64_t bits() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(bits() >> 11) * 0x1p-53; }
    double uniform(double a, double b) { return a + (b - a) * unit(); }
    // |x| spread evenly over the binary exponents from 2^lo to 2^hi.
    double logUniform(double lo, double hi) { return std::exp2(uniform(lo, hi)); }
    double anyBits() { return std::bit_cast<double>(bits()); }
    double sign() { return (bits() & 1) != 0 ? -1.0 : 1.0; }
    int below(int n) { return static_cast<int>(bits() % static_cast<std::uint64_t>(n)); }
};

// MPFR's answers: one at 53 bits with the double's exponent range and
// subnormals (the correctly rounded double), one at 160 bits for the error.
using Mpfr1 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Mpfr2 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

class Reference {
public:
    Reference() {
        mpfr_inits2(160, wide_, a_, b_, diff_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(narrow_, 53);
    }
    ~Reference() {
        mpfr_clears(wide_, a_, b_, diff_, narrow_, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache();  // the thread's constants
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    // The correctly rounded double of f(x) or f(x, y), and the error of `ours` in ulps of it.
    double rounded(const std::function<int(mpfr_ptr, mpfr_rnd_t)>& f, double ours, double& ulps) {
        const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        const int t = f(narrow_, MPFR_RNDN);
        mpfr_subnormalize(narrow_, t, MPFR_RNDN);
        const double exact = mpfr_get_d(narrow_, MPFR_RNDN);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
        ulps = 0;
        if (std::isfinite(exact) && std::isfinite(ours) && exact != 0) {
            f(wide_, MPFR_RNDN);
            mpfr_set_d(diff_, ours, MPFR_RNDN);
            mpfr_sub(diff_, diff_, wide_, MPFR_RNDN);
            int e = 0;
            std::frexp(exact, &e);
            const double ulp = std::ldexp(1.0, std::max(e - 53, -1074));
            ulps = std::fabs(mpfr_get_d(diff_, MPFR_RNDN)) / ulp;
        }
        return exact;
    }

    double one(Mpfr1 f, double x, double ours, double& ulps) {
        mpfr_set_d(a_, x, MPFR_RNDN);
        return rounded([&](mpfr_ptr r, mpfr_rnd_t m) { return f(r, a_, m); }, ours, ulps);
    }
    double two(Mpfr2 f, double x, double y, double ours, double& ulps) {
        mpfr_set_d(a_, x, MPFR_RNDN);
        mpfr_set_d(b_, y, MPFR_RNDN);
        return rounded([&](mpfr_ptr r, mpfr_rnd_t m) { return f(r, a_, b_, m); }, ours, ulps);
    }

private:
    mpfr_t wide_, a_, b_, diff_, narrow_;
};

bool sameDouble(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct Tally {
    std::string name;
    double allowedUlps = 0;  // past 0: results not correctly rounded within it are counted, not failed
    long arguments = 0, wrong = 0, failed = 0;
    double worstUlps = 0;
    std::string worstAt{};

    void add(double ours, double exact, double ulps, const std::string& where) {
        ++arguments;
        if (ulps > worstUlps) {
            worstUlps = ulps;
            worstAt = where;
        }
        if (!sameDouble(ours, exact)) {
            if (++wrong <= 10) std::printf("  %s: %s gives %a, correctly rounded %a\n", name.c_str(), where.c_str(), ours, exact);
            if (allowedUlps == 0 || !(ulps < allowedUlps)) ++failed;
        }
    }
};

std::string hex(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

thread_local Reference reference;

void checkOne(Tally& t, double (*ours)(double), Mpfr1 f, double x) {
    const double o = ours(x);
    double ulps = 0;
    const double exact = reference.one(f, x, o, ulps);
    t.add(o, exact, ulps, "(" + hex(x) + ")");
}

void checkTwo(Tally& t, double (*ours)(double, double), Mpfr2 f, double x, double y) {
    const double o = ours(x, y);
    double ulps = 0;
    const double exact = reference.two(f, x, y, o, ulps);
    t.add(o, exact, ulps, "(" + hex(x) + ", " + hex(y) + ")");
}

// Finite, infinite and NaN values every function is tried with.
std::vector<double> specialValues() {
    std::vector<double> v{0.0, tiniest, 0x1p-1060, 0x0.fffffffffffffp-1022, 0x1p-1022, 0x1p-600, 0x1p-60,
                          0x1p-28, 0x1p-27, 0x1p-26, 0x1p-25, 0.5, 1.0, 1.5, 2.0, 3.0, 10.0, 0x1p20, 0x1p52,
                          0x1p53, 0x1p55, 0x1p64, 0x1p600, 0x1p1000, 0x1p1023, maxDouble, inf};
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        v.push_back(-v[i]);
        if (v[i] > 0 && v[i] < inf) {
            v.push_back(std::nextafter(v[i], 0.0));
            v.push_back(std::nextafter(v[i], inf));
        }
    }
    v.push_back(nan);
    v.push_back(-nan);
    return v;
}

// Doubles next to whole multiples of pi/4 (from MPFR), for k up to 2^25 and
// scattered further out, with neighbours a few ulps away; and the double
// known to lie nearest a multiple of pi/2 of all.
std::vector<double> nearMultiplesOfQuarterPi(Random& random, long count) {
    std::vector<double> v{0x1.6ac5b262ca1ffp+849, 6381956970095103.0 * std::ldexp(1.0, 797)};
    mpfr_t q, m;
    mpfr_inits2(2200, q, m, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(q, MPFR_RNDN);
    mpfr_div_ui(q, q, 4, MPFR_RNDN);
    for (long i = 0; i < count; ++i) {
        double k;
        if (i < 4000) k = static_cast<double>(i);
        else if (i % 2 == 0) k = static_cast<double>(random.bits() % (1u << 25));
        else k = std::floor(random.logUniform(25, 1020));
        mpfr_mul_d(m, q, k, MPFR_RNDN);
        const double x = mpfr_get_d(m, MPFR_RNDN);
        double y = x;
        for (int step = 0; step < 2; ++step) y = std::nextafter(y, inf);
        v.push_back(x);
        v.push_back(y);
        v.push_back(std::nextafter(x, 0.0));
    }
    mpfr_clears(q, m, static_cast<mpfr_ptr>(nullptr));
    return v;
}

// Doubles next to whole multiples of pi/256 (from MPFR): the even ones are
// the points of sin's and cos's table, the odd ones the borders between the
// points each covers. j runs through the one-step reduction's range, then
// at random through the Cody-Waite one's and past it.
std::vector<double> nearStepsOfTheCircle(Random& random, long count) {
    std::vector<double> v;
    mpfr_t q, m;
    mpfr_inits2(200, q, m, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(q, MPFR_RNDN);
    mpfr_div_ui(q, q, 256, MPFR_RNDN);
    for (long i = 0; i < count; ++i) {
        const double j = i < 1100 ? static_cast<double>(i) : static_cast<double>(random.bits() % (1u << 21));
        mpfr_mul_d(m, q, j, MPFR_RNDN);
        const double x = mpfr_get_d(m, MPFR_RNDN);
        for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, inf)}) {
            v.push_back(y);
            v.push_back(-y);
        }
    }
    mpfr_clears(q, m, static_cast<mpfr_ptr>(nullptr));
    // The ends of the reductions' ranges.
    for (double end : {12.0, 0x1p14})
        for (double y : {end, std::nextafter(end, 0.0), std::nextafter(end, inf)}) v.push_back(y);
    return v;
}

std::vector<double> angleArguments(Random& random, long n) {
    std::vector<double> args = specialValues();
    for (int d = -720; d <= 1080; ++d) args.push_back(d * world.pi / world.halfTurnDegrees);
    for (long i = 0; i < n; ++i) args.push_back(random.uniform(-720, 720) * world.pi / world.halfTurnDegrees);
    for (long i = 0; i < n; ++i) args.push_back(random.uniform(0, world.twoPi));
    for (long i = 0; i < n / 2; ++i) args.push_back(random.sign() * random.logUniform(-30, 21));
    for (long i = 0; i < n / 2; ++i) args.push_back(random.sign() * random.logUniform(-1074, 1024));
    for (long i = 0; i < n / 2; ++i) args.push_back(random.anyBits());
    const std::vector<double> near = nearMultiplesOfQuarterPi(random, n / 8);
    args.insert(args.end(), near.begin(), near.end());
    const std::vector<double> steps = nearStepsOfTheCircle(random, n / 8);
    args.insert(args.end(), steps.begin(), steps.end());
    return args;
}

void sinCases(Tally& s, Tally& sc, Random& random, long n) {
    for (double x : angleArguments(random, n)) {
        checkOne(s, elementary::sin, mpfr_sin, x);
        const elementary::SinCos both = elementary::sinCos(x);
        const bool same = sameDouble(both.sin, elementary::sin(x)) && sameDouble(both.cos, elementary::cos(x));
        sc.add(same ? 0.0 : nan, 0.0, 0, "(" + hex(x) + ") differs from sin and cos");
    }
}

void cosCases(Tally& c, Random& random, long n) {
    for (double x : angleArguments(random, n)) checkOne(c, elementary::cos, mpfr_cos, x);
}

void atanCases(Tally& t, Random& random, long n) {
    std::vector<double> args = specialValues();
    for (int i = 0; i <= 64; ++i) {
        const double c = i / 64.0, h = (i + 0.5) / 64.0;
        for (double x : {c, h, std::nextafter(h, 0.0), std::nextafter(h, 2.0), 1 / c, 1 / h}) args.push_back(x);
    }
    for (long i = 0; i < n; ++i) args.push_back(random.uniform(-1e4, 1e4) / random.uniform(-1e4, 1e4));
    for (long i = 0; i < n; ++i) args.push_back(random.uniform(-2, 2));
    for (long i = 0; i < n; ++i) args.push_back(random.sign() * random.logUniform(-40, 60));
    for (long i = 0; i < n / 2; ++i) args.push_back(random.anyBits());
    for (double x : args) checkOne(t, elementary::atan, mpfr_atan, x);
}

void atan2Cases(Tally& t, Random& random, long n) {
    const std::vector<double> special = specialValues();
    for (double y : special)
        for (double x : special) checkTwo(t, elementary::atan2, mpfr_atan2, y, x);
    for (long i = 0; i < n; ++i) {
        // An outline pixel's offset from the centre, stretched by the other radius.
        const double rx = random.uniform(0.5, 6000), ry = random.uniform(0.5, 6000);
        const double dy = random.below(12001) - 6000, dx = random.below(12001) - 6000;
        checkTwo(t, elementary::atan2, mpfr_atan2, dy * rx, dx * ry);
    }
    for (long i = 0; i < n; ++i)
        checkTwo(t, elementary::atan2, mpfr_atan2, random.uniform(-1e3, 1e3), random.uniform(-1e3, 1e3));
    for (long i = 0; i < n / 2; ++i)
        checkTwo(t, elementary::atan2, mpfr_atan2, random.sign() * random.logUniform(-1074, 1024),
                 random.sign() * random.logUniform(-1074, 1024));
    for (long i = 0; i < n / 2; ++i) checkTwo(t, elementary::atan2, mpfr_atan2, random.anyBits(), random.anyBits());
}

// The game's exponent has tables of its own over the binary exponents of x
// from -64 to 63 (x split at 0x1.6ap-1 times a power of two) and the 256
// slices of the mantissa: their edges, and each slice's ends and middle.
std::vector<double> tabledPowEdges(Random& random) {
    std::vector<double> v;
    for (int e : {-66, -65, -64, -63, -1, 0, 1, 2, 62, 63, 64, 65}) v.push_back(std::ldexp(0x1.6ap-1, e));
    for (int i = 0; i <= 256; ++i) {
        const int e = random.below(128) - 64;
        for (double m : {1 + i / 256.0, 1 + (i + 0.5) / 256.0}) v.push_back(std::ldexp(m, e));
    }
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count; ++i) {
        v.push_back(std::nextafter(v[i], 0.0));
        v.push_back(std::nextafter(v[i], inf));
    }
    return v;
}

void gamePowCases(Tally& t, Random& random, long n) {
    for (double x : tabledPowEdges(random)) checkTwo(t, elementary::pow, mpfr_pow, x, gravityExponent);
    for (long i = 0; i < 2 * n; ++i)
        checkTwo(t, elementary::pow, mpfr_pow, std::pow(10.0, random.uniform(-3, 9)), gravityExponent);
    for (long i = 0; i < n / 4; ++i) {
        const double x = 1 + random.sign() * random.below(4096) * 0x1p-52;
        checkTwo(t, elementary::pow, mpfr_pow, x, gravityExponent);
    }
}

void powCases(Tally& t, Random& random, long n) {
    const std::vector<double> special = specialValues();
    std::vector<double> exponents = special;
    for (double y : {gravityExponent, -gravityExponent, 0.25, 1.0 / 3, 4.0, 5.0, -3.0, 7.5, 1023.0, -1074.0, 1e10})
        exponents.push_back(y);
    for (double x : special)
        for (double y : exponents) checkTwo(t, elementary::pow, mpfr_pow, x, y);
    for (long i = 0; i < n / 4; ++i)
        checkTwo(t, elementary::pow, mpfr_pow, 1 + random.uniform(-1e-6, 1e-6), random.sign() * random.logUniform(0, 40));
    for (long i = 0; i < n / 2; ++i)
        checkTwo(t, elementary::pow, mpfr_pow, random.logUniform(-1074, 1024), random.uniform(-4, 4));
    for (long i = 0; i < n / 2; ++i) {
        // Any positive x with an exponent that keeps most results finite.
        const double x = std::fabs(random.anyBits());
        const double y = random.sign() * random.logUniform(-60, 10);
        checkTwo(t, elementary::pow, mpfr_pow, x, y);
    }
    for (long i = 0; i < n / 8; ++i)
        checkTwo(t, elementary::pow, mpfr_pow, -random.logUniform(-20, 20), static_cast<double>(random.below(61) - 30));
}

void hypotCases(Tally& t, Random& random, long n) {
    const std::vector<double> special = specialValues();
    for (double x : special)
        for (double y : special) checkTwo(t, elementary::hypot, mpfr_hypot, x, y);
    for (long i = 0; i < n; ++i)
        checkTwo(t, elementary::hypot, mpfr_hypot, random.uniform(0, 6000), random.uniform(0, 6000));
    for (long i = 0; i < n / 2; ++i) {
        // Sides of whole right triangles: exact results and midpoints.
        const double a = random.below(1 << 26), b = random.below(1 << 26);
        checkTwo(t, elementary::hypot, mpfr_hypot, a * a - b * b, 2 * a * b);
    }
    for (long i = 0; i < n / 2; ++i)
        checkTwo(t, elementary::hypot, mpfr_hypot, random.sign() * random.logUniform(-1074, 1024),
                 random.sign() * random.logUniform(-1074, 1024));
    for (long i = 0; i < n / 2; ++i) {
        const double x = random.sign() * random.logUniform(-1074, -1000);
        checkTwo(t, elementary::hypot, mpfr_hypot, x, x * random.uniform(0, 2));
    }
    for (long i = 0; i < n / 2; ++i) checkTwo(t, elementary::hypot, mpfr_hypot, random.anyBits(), random.anyBits());
}

long argumentCount() {
    const char* text = std::getenv("KESTRAVAL_ACCURACY_ARGUMENTS");
    if (text == nullptr || *text == '\0') return 100000;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 1) {
        std::fprintf(stderr, "elementary_accuracy: KESTRAVAL_ACCURACY_ARGUMENTS must be a positive whole number, not \"%s\"\n", text);
        std::exit(2);
    }
    return n;
}

}  // namespace

int main() {
    const long n = argumentCount();
    std::vector<Tally> tallies{{"sin"}, {"cos"}, {"sinCos"}, {"atan"}, {"atan2"}, {"pow 1.4"}, {"pow", 1}, {"hypot"}};
    // sin and cos see the same arguments (the same seed).
    const std::uint64_t seed = 0x6b657374726176ULL;
    const std::vector<std::function<void()>> groups{
        [&] { Random r{seed}; sinCases(tallies[0], tallies[2], r, n); },
        [&] { Random r{seed}; cosCases(tallies[1], r, n); },
        [&] { Random r{seed + 1}; atanCases(tallies[3], r, n); },
        [&] { Random r{seed + 2}; atan2Cases(tallies[4], r, n); },
        [&] {
            Random r{seed + 3};
            gamePowCases(tallies[5], r, n);
            powCases(tallies[6], r, n);
        },
        [&] { Random r{seed + 4}; hypotCases(tallies[7], r, n); },
    };
    // Threads only where MPFR keeps its state per thread.
    if (mpfr_buildopt_tls_p() != 0) {
        std::vector<std::thread> threads;
        for (const auto& group : groups) threads.emplace_back(group);
        for (std::thread& t : threads) t.join();
    } else {
        for (const auto& group : groups) group();
    }

    long failed = 0;
    std::printf("%-8s %10s %14s %8s  %s\n", "function", "arguments", "worst (ulps)", "wrong", "worst at");
    for (const Tally& t : tallies) {
        std::printf("%-8s %10ld %14.10f %8ld  %s\n", t.name.c_str(), t.arguments, t.worstUlps, t.wrong, t.worstAt.c_str());
        failed += t.failed;
    }
    if (failed != 0) {
        std::printf("FAILED: %ld results not correctly rounded\n", failed);
        return 1;
    }
    return 0;
}
