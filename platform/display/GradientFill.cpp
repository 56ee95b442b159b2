/*
 * Places a gradient over a shape, checks its stops and box, and samples its colour. Sampling goes
 * from colorAt, which takes a point back through the inverse of the box, to colorAtRatio, which
 * blends the two stops around the ratio found. Neither calls problem(), so a caller that wants a
 * reason for a bad fill asks for it first.
 */
#include "platform/display/GradientFill.h"

#include <algorithm>
#include <cmath>

namespace lumi {

Matrix GradientFill::createGradientBox(double width, double height, double rotation, double tx, double ty) {
    // Turned first, then stretched over the box: whatever the angle, the gradient spans the
    // box along its direction.
    const double cs = std::cos(rotation), sn = std::sin(rotation);
    // With width 200, height 100, no rotation and no offset, (-1, -1) lands on (0, 0) and (1, 1)
    // on (200, 100).
    return {width / 2 * cs, height / 2 * sn, -width / 2 * sn, height / 2 * cs, tx + width / 2, ty + height / 2};
}

std::string GradientFill::problem() const {
    if (colors.empty()) return "a gradient needs at least one stop";
    if (alphas.size() != colors.size() || ratios.size() != colors.size()) {
        return "a gradient needs as many alphas and ratios as colours";
    }
    double last = 0;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        if (!std::isfinite(ratios[i]) || ratios[i] < 0 || ratios[i] > 255) return "ratios run from 0 to 255";
        if (ratios[i] < last) return "ratios must not decrease";
        last = ratios[i];
        if (!std::isfinite(alphas[i]) || alphas[i] < 0 || alphas[i] > 1) return "alphas run from 0 to 1";
    }
    const double det = box.determinant();
    if (det == 0 || !std::isfinite(det)) return "the gradient box has no area";
    return {};
}

uint32_t GradientFill::colorAtRatio(double ratio) const {
    if (colors.empty() || alphas.size() != colors.size() || ratios.size() != colors.size()) return 0;
    auto argb = [&](std::size_t i) {
        return uint32_t(std::lround(std::clamp(alphas[i], 0.0, 1.0) * 255)) << 24 | (colors[i] & 0xFFFFFF);
    };
    // The negated comparison also sends NaN to the first stop.
    if (!(ratio > ratios.front())) return argb(0);
    if (ratio >= ratios.back()) return argb(ratios.size() - 1);
    // Finds the first stop at or beyond the ratio. Stops at 0, 128, 128 and 255 make a hard edge:
    // 128 still gives the second stop's colour, while 129 blends from the third.
    std::size_t i = 1;
    while (i + 1 < ratios.size() && ratios[i] < ratio) ++i;
    const double span = ratios[i] - ratios[i - 1];
    const double t = span > 0 ? (ratio - ratios[i - 1]) / span : 1;
    const uint32_t a = argb(i - 1), b = argb(i);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

uint32_t GradientFill::colorAt(double x, double y) const {
    const Point q = box.inverted().transform(x, y);
    const double t = type == Type::Linear ? (q.x + 1) / 2 : std::hypot(q.x, q.y);
    return colorAtRatio(std::clamp(t, 0.0, 1.0) * 255);
}

}  // namespace lumi
