/*
 * Turns blur settings into whole-pixel radii for BoxBlur and reports the room they need, both
 * derived from the same radiusOf() so that the margins match the blur's reach.
 */
#include "platform/graphics/BlurFilter.h"

#include "platform/graphics/BoxBlur.h"

namespace lumi {

FilterMargins BlurFilter::margins() const {
    if (!problem().empty()) return {};
    const int x = BoxBlur::radiusOf(settings_.blurX) * settings_.quality;
    // Each pass reaches one radius further: blurY 5 at quality 3 has radius 2 and needs 6 pixels.
    const int y = BoxBlur::radiusOf(settings_.blurY) * settings_.quality;
    return {x, y, x, y};
}

std::string BlurFilter::problem() const { return checkBlurFor(settings_.blurX, settings_.blurY, settings_.quality); }

void BlurFilter::applyInPlace(PixelBuffer& pixels) const {
    if (!problem().empty()) return;
    BoxBlur::blurPixels(pixels, BoxBlur::radiusOf(settings_.blurX), BoxBlur::radiusOf(settings_.blurY), settings_.quality);
}

}  // namespace lumi
