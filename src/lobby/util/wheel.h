#pragma once

#include <vector>

namespace lumi {

// The angle, in radians, to which a prize wheel now standing at `prevRad` turns so that it
// makes at least one full turn (more with `loops`) in the chosen direction and settles at
// `radians` modulo 2 pi. Clockwise turns count up, counter-clockwise ones down.
//
// A wheel that is not at rest on 0 first completes the turn it is in: r, the remainder of
// prevRad by 2 pi with prevRad's sign, is taken off (counter-clockwise) or made up to a whole
// turn (clockwise) before the loops are added.
double wheel(double prevRad, bool ccw, unsigned loops, double radians);

// A wheel's rotation, which the display keeps within -pi to pi, as an angle of [0, 2 pi).
double wheelReading(double rotation);

// Where an angle stands among a wheel's slice start angles (ascending): how many of them lie
// strictly below it. A spin passes a peg whenever this changes between two readings.
int slicesBelow(const std::vector<double>& starts, double angle);

}  // namespace lumi
