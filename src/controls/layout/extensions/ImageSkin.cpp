#include "controls/layout/extensions/ImageSkin.h"

#include <cmath>

#include "platform/event/Event.h"

namespace lumi {
namespace {

// The magnitude of a scale, 1 for one that is no number.
double magnitude(double scale) { return std::isnan(scale) ? 1 : std::abs(scale); }

// The unscaled size on one axis: the explicit size over the scale (a scale of 0 dividing as
// 1, as the kit measures), else the skin's own.
double unscaled(bool hasExplicit, double explicitSize, double scale, double own) {
    if (!hasExplicit) return own;
    return explicitSize / (scale > 0 ? scale : 1);
}

}  // namespace

ImageSkin::ImageSkin(std::shared_ptr<Texture> defaultTexture) : ui::ImageSkin(std::move(defaultTexture)) {
    // The skin's own event: the listener goes with it.
    addEventListener(Event::RESIZE, [this](Event&) { layoutFlips(); });
}

void ImageSkin::setHFlip(bool on) {
    if (on == hFlip_) return;
    hFlip_ = on;
    // Unmirrored is a positive scale, whatever was written to the scale while mirrored.
    if (!on) setScaleX(magnitude(scaleX()));
    layoutFlips();
}

void ImageSkin::setVFlip(bool on) {
    if (on == vFlip_) return;
    vFlip_ = on;
    if (!on) setScaleY(magnitude(scaleY()));
    layoutFlips();
}

void ImageSkin::layoutFlips() {
    if (isDisposed()) return;
    const double sx = magnitude(scaleX());
    if (hFlip_) setScaleX(-sx);
    setPivotX(hFlip_ ? unscaled(hasExplicitWidth(), explicitWidth(), sx, rectWidth()) : 0);
    const double sy = magnitude(scaleY());
    if (vFlip_) setScaleY(-sy);
    setPivotY(vFlip_ ? unscaled(hasExplicitHeight(), explicitHeight(), sy, rectHeight()) : 0);
}

void ImageSkin::setColorForState(std::string_view state, uint32_t rgb) {
    const uint32_t colour = rgb & 0xFFFFFF;
    ui::ImageSkin::setColorForState(state, colour == NO_COLOR ? std::nullopt : std::optional<uint32_t>(colour));
}

uint32_t ImageSkin::getColorForState(std::string_view state) const {
    return ui::ImageSkin::getColorForState(state).value_or(NO_COLOR);
}

void ImageSkin::readjustSize(double width, double height) {
    ui::ImageSkin::readjustSize(width, height);
    layoutFlips();
}

}  // namespace lumi
