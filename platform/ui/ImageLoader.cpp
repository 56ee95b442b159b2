/*
 * Shows one texture through a child image that is created on the first draw with a source and
 * removed when the source is cleared. The setters only record a change and invalidate; draw() does
 * the measuring, scaling and placing.
 */
#include "platform/ui/ImageLoader.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/texture/Texture.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {

StyleClass& ImageLoader::globalStyles() {
    static StyleClass styles("ImageLoader", nullptr);
    return styles;
}

void ImageLoader::setSource(std::shared_ptr<Texture> texture) {
    if (refusesWrites() || texture == source_) return;
    source_ = std::move(texture);
    // Remembered until the next draw, so "complete" is sent after the texture is on display, and
    // layout changes alone do not send it.
    sourceChanged_ = true;
    invalidate(Invalidation::DATA);
}

void ImageLoader::setSourceUrl(std::string_view) {
    KitReport::error(
        "An image loader shows textures, not URLs: outside pictures reach screens as textures through the resource "
        "manager and its loaders");
}

void ImageLoader::setScaleContent(bool on) {
    if (refusesWrites() || on == scaleContent_) return;
    scaleContent_ = on;
    invalidate(Invalidation::LAYOUT);
}

void ImageLoader::setMaintainAspectRatio(bool on) {
    if (refusesWrites() || on == maintainAspectRatio_) return;
    maintainAspectRatio_ = on;
    invalidate(Invalidation::LAYOUT);
}

void ImageLoader::draw() {
    if (!source_) {
        if (image_) {
            image_->removeFromParent();
            image_.reset();
        }
        // Without a source the loader measures 0 by 0, and the pending flag is dropped without a
        // "complete".
        saveMeasurements(0, 0);
        sourceChanged_ = false;
        return;
    }
    if (!image_) {
        image_ = std::make_shared<Image>(source_);
        addChild(image_);
    } else if (image_->texture() != source_) {
        image_->setTexture(source_);
    }
    // Puts the image back at its texture's size, which the scale factors below are relative to.
    image_->readjustSize();
    const double tw = source_->width(), th = source_->height();
    saveMeasurements(tw, th);
    double x = 0, y = 0, sx = 1, sy = 1;
    // An empty texture keeps scale 1, which avoids dividing by zero.
    if (scaleContent_ && tw > 0 && th > 0) {
        sx = actualWidth() / tw;
        sy = actualHeight() / th;
        if (maintainAspectRatio_) {
            // The smaller factor makes the whole picture fit. A 100 x 50 texture in a 200 x 200
            // room gives factors 2 and 4, so 2 is used: the picture is 200 x 100, placed at x 0
            // and y 50.
            sx = sy = std::min(sx, sy);
            x = (actualWidth() - tw * sx) / 2;
            y = (actualHeight() - th * sy) / 2;
        }
    }
    image_->setScaleX(sx);
    image_->setScaleY(sy);
    image_->setPosition(x, y);
    if (sourceChanged_) {
        // Cleared before dispatching, so a listener that sets another source keeps the flag it
        // raised for the next draw.
        sourceChanged_ = false;
        dispatchEventWith(Event::COMPLETE);
    }
}

}  // namespace lumi::ui
