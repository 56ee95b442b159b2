/*
 * Works out where a prize wheel turns to, and which slice its rotation then stands in.
 */
#include "lobby/util/wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumi {

double wheel(double prevRad, bool ccw, unsigned loops, double radians) {
    constexpr double turn = 2 * std::numbers::pi;
    double angle = 0;
    if (prevRad != 0) {
        const double r = std::fmod(prevRad, turn);
        angle = ccw ? prevRad - r : prevRad + (turn - r);
    }
    const double loopsTurn = turn * static_cast<double>(std::max(1u, loops));
    angle += ccw ? -loopsTurn : loopsTurn;
    // Clockwise from pi/2 to pi with one loop gives 2 pi + 2 pi + pi = 5 pi; counter-clockwise
    // gives 0 - 2 pi - pi = -3 pi.
    angle += ccw ? radians - turn : radians;
    return angle;
}

double wheelReading(double rotation) { return rotation < 0 ? rotation + 2 * std::numbers::pi : rotation; }

// The starts must be sorted ascending: with 0, 1, 2 a reading of 1.5 gives 2.
int wheelSlice(const std::vector<double>& sliceStarts, double reading) {
    return static_cast<int>(std::lower_bound(sliceStarts.begin(), sliceStarts.end(), reading) - sliceStarts.begin());
}

}  // namespace lumi
