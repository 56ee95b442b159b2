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
    angle += ccw ? radians - turn : radians;
    return angle;
}

double wheelReading(double rotation) { return rotation < 0 ? rotation + 2 * std::numbers::pi : rotation; }

int slicesBelow(const std::vector<double>& starts, double angle) {
    return static_cast<int>(std::lower_bound(starts.begin(), starts.end(), angle) - starts.begin());
}

}  // namespace lumi
