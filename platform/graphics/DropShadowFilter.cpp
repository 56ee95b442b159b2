/*
 * Expresses a drop shadow as a GlowEffect with an offset, built anew from the settings on each
 * call. Margins, checks and pixel work are then the effect's own.
 */
#include "platform/graphics/DropShadowFilter.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/GlowEffect.h"

namespace lumi {
namespace {

GlowEffect effect(const DropShadowFilter::Settings& s) {
    GlowEffect e;
    e.color = s.color & 0xFFFFFF;
    e.alpha = s.alpha;
    e.blurX = s.blurX;
    e.blurY = s.blurY;
    e.strength = s.strength;
    e.quality = s.quality;
    e.inner = s.inner;
    e.knockout = s.knockout;
    e.hideObject = s.hideObject;
    const double radians = s.angle * std::numbers::pi / 180;
    // With y pointing down, distance 4 at 90 degrees gives an offset of about 0 across and 4 down.
    e.offsetX = s.distance * std::cos(radians);
    e.offsetY = s.distance * std::sin(radians);
    return e;
}

}  // namespace

FilterMargins DropShadowFilter::margins() const { return effect(settings_).margins(); }
std::string DropShadowFilter::problem() const {
    // Checked first because a non-finite angle makes the offsets NaN, which the effect would
    // report as a bad distance.
    if (!std::isfinite(settings_.angle)) return "an angle that is a number";
    return effect(settings_).problem();
}
void DropShadowFilter::applyInPlace(PixelBuffer& pixels) const {
    if (problem().empty()) effect(settings_).apply(pixels);
}

}  // namespace lumi
