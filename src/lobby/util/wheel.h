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

// A wheel's rotation as its display reads it back (-pi to pi), as an angle of [0, 2 pi).
double wheelReading(double rotation);
// The slice a reading of [0, 2 pi) stands in: the number of slice starts strictly below it.
// The pegs tick whenever two readings in a row stand in different slices.
int wheelSlice(const std::vector<double>& sliceStarts, double reading);

}  // namespace lumi
