/*
 * Builds a curve of cubic segments from a list of points and finds the position and direction at a
 * given progress. The constructor turns either point layout into segments, measures them with
 * approximateLength and gives each its start and share; evaluate picks the segment by start, maps
 * the progress to a local t and applies the cubic formula. A single point is kept apart and makes
 * a path that stands still.
 */
#include "platform/tween/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace lumi {
namespace {

std::vector<double> lerp(const std::vector<double>& a, const std::vector<double>& b, double t) {
    std::vector<double> out(a.size());
    for (std::size_t d = 0; d < a.size(); ++d) out[d] = a[d] + (b[d] - a[d]) * t;
    return out;
}

}  // namespace

BezierPath::BezierPath(BezierSettings::Type type, std::vector<std::vector<double>> points, double curviness) {
    if (points.empty()) return;
    dims_ = points.front().size();
    // The first point sets the dimensions; shorter points are padded with 0 and longer ones cut,
    // so the loops below can index freely.
    for (auto& p : points) p.resize(dims_, 0);
    if (points.size() == 1) {
        single_ = points.front();
        return;
    }
    const std::size_t n = points.size();
    if (type == BezierSettings::Type::Quadratic) {
        std::size_t i = 0;
        // Neighbouring pieces share an anchor: five points give 0-1-2 and 2-3-4, four give 0-1-2
        // and a straight 2-3.
        for (; i + 2 < n; i += 2) {
            // A quadratic with control q is the cubic with controls 2/3 of the way to q.
            const auto& a = points[i];
            const auto& q = points[i + 1];
            const auto& b = points[i + 2];
            segments_.push_back({a, lerp(a, q, 2.0 / 3), lerp(b, q, 2.0 / 3), b});
        }
        if (i + 1 < n) {  // an even count ends with a straight piece
            const auto& a = points[i];
            const auto& b = points[i + 1];
            segments_.push_back({a, lerp(a, b, 1.0 / 3), lerp(a, b, 2.0 / 3), b});
        }
    } else {
        // Through every point: tangents from the neighbours, scaled by the curviness.
        const double k = curviness / 6;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const auto& prev = points[i == 0 ? 0 : i - 1];
            const auto& a = points[i];
            const auto& b = points[i + 1];
            const auto& next = points[std::min(i + 2, n - 1)];
            Segment s{a, a, b, b};
            for (std::size_t d = 0; d < dims_; ++d) {
                // With values 0, 6, 12 and curviness 1, the controls around 6 are 4 and 8, equally
                // far on both sides, so the pieces join without a kink.
                s.c1[d] = a[d] + (b[d] - prev[d]) * k;
                s.c2[d] = b[d] - (next[d] - a[d]) * k;
            }
            segments_.push_back(std::move(s));
        }
    }
    double total = 0;
    std::vector<double> lengths;
    for (const auto& s : segments_) {
        lengths.push_back(approximateLength(s, dims_));
        total += lengths.back();
    }
    double at = 0;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        segments_[i].start = at;
        // Lengths 3 and 1 give shares 0.75 and 0.25. When the whole path has no length, equal
        // shares avoid dividing by zero.
        segments_[i].share = total > 0 ? lengths[i] / total : 1.0 / static_cast<double>(segments_.size());
        at += segments_[i].share;
    }
}

double BezierPath::approximateLength(const Segment& s, std::size_t dims) {
    constexpr int kSteps = 16;
    double length = 0;
    std::vector<double> last = s.p0;
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double u = 1 - t;
        double sq = 0;
        for (std::size_t d = 0; d < dims; ++d) {
            const double v = u * u * u * s.p0[d] + 3 * u * u * t * s.c1[d] + 3 * u * t * t * s.c2[d] + t * t * t * s.p1[d];
            sq += (v - last[d]) * (v - last[d]);
            last[d] = v;
        }
        length += std::sqrt(sq);
    }
    return length;
}

void BezierPath::evaluate(double p, std::vector<double>& position, std::vector<double>* direction) const {
    position.assign(dims_, 0);
    if (direction) direction->assign(dims_, 0);
    if (segments_.empty()) {
        if (!single_.empty()) position = single_;
        return;
    }
    // Eased progress may overshoot; the ends extend the first and last segments.
    std::size_t i = 0;
    while (i + 1 < segments_.size() && p >= segments_[i + 1].start) ++i;
    const Segment& s = segments_[i];
    // With segment starts 0 and 0.75, progress 0.875 is t 0.5 in the second segment, and 1.1 gives
    // t 1.4, past its end.
    const double t = s.share > 0 ? (p - s.start) / s.share : 0;
    const double u = 1 - t;
    for (std::size_t d = 0; d < dims_; ++d) {
        position[d] = u * u * u * s.p0[d] + 3 * u * u * t * s.c1[d] + 3 * u * t * t * s.c2[d] + t * t * t * s.p1[d];
        if (direction) {
            (*direction)[d] = 3 * u * u * (s.c1[d] - s.p0[d]) + 6 * u * t * (s.c2[d] - s.c1[d]) + 3 * t * t * (s.p1[d] - s.c2[d]);
        }
    }
}

}  // namespace lumi
