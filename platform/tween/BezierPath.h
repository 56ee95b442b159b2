#pragma once

#include <cstddef>
#include <vector>

#include "platform/tween/BezierSettings.h"

namespace lumi {

// A path through points of any number of dimensions, evaluated by progress 0 to 1. Each
// segment gets a share of the progress in proportion to its length, so the speed is even
// along a path whose segments differ in length.
class BezierPath {
public:
    // points[i][d]: dimension d of point i; every point has the same number of dimensions.
    BezierPath(BezierSettings::Type type, std::vector<std::vector<double>> points, double curviness = 1);

    std::size_t dimensions() const { return dims_; }
    // Position and direction of travel (the derivative, any length) at progress p.
    void evaluate(double p, std::vector<double>& position, std::vector<double>* direction = nullptr) const;

private:
    struct Segment {
        // Cubic control points; a straight or quadratic segment is raised to a cubic.
        std::vector<double> p0, c1, c2, p1;
        double start = 0;  // share of the progress where this segment begins
        double share = 0;
    };
    static double approximateLength(const Segment& s, std::size_t dims);

    std::size_t dims_ = 0;
    std::vector<Segment> segments_;
    std::vector<double> single_;  // a path of one point stays there
};

}  // namespace lumi
