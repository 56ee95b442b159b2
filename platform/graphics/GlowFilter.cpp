/*
 * Maps the glow settings onto a GlowEffect, built per call, which supplies the margins, the checks
 * and the drawing. The offset keeps its default of 0, so the glow stays centred on the picture.
 */
#include "platform/graphics/GlowFilter.h"

#include "platform/graphics/GlowEffect.h"

namespace lumi {
namespace {

GlowEffect effect(const GlowFilter::Settings& s) {
    GlowEffect e;
    // Drops a high byte such as the one in 0xFFFF0000; opacity comes from alpha.
    e.color = s.color & 0xFFFFFF;
    e.alpha = s.alpha;
    e.blurX = s.blurX;
    e.blurY = s.blurY;
    e.strength = s.strength;
    e.quality = s.quality;
    e.inner = s.inner;
    e.knockout = s.knockout;
    return e;
}

}  // namespace

FilterMargins GlowFilter::margins() const { return effect(settings_).margins(); }
std::string GlowFilter::problem() const { return effect(settings_).problem(); }
void GlowFilter::applyInPlace(PixelBuffer& pixels) const { effect(settings_).apply(pixels); }

}  // namespace lumi
