/*
 * Holds what bitmap filters share. apply() checks the settings, copies the source into a larger
 * bitmap and lets the subclass's applyInPlace() work on that copy, while drawFiltered() sends a
 * display object through the filter's own picture cache. Both paths rest on the subclass's
 * problem() and margins().
 */
#include "platform/graphics/BitmapFilter.h"

#include <cmath>

#include "platform/graphics/BitmapData.h"
#include "platform/graphics/FilterPictures.h"

namespace lumi {

BitmapFilter::BitmapFilter() : pictures_(std::make_unique<FilterPictures>()) {}
BitmapFilter::~BitmapFilter() = default;

void BitmapFilter::drawFiltered(const DisplayObject& object, Painter& painter) const {
    const BitmapFilter* self = this;
    // The span points at a local, which is enough because the cache uses the filters during the
    // call and keeps none. version_ tells it when a kept picture is out of date.
    pictures_->draw(object, painter, std::span<const BitmapFilter* const>(&self, 1), version_);
}

int BitmapFilter::redrawCount() const { return pictures_->redraws(); }

Rectangle BitmapFilter::growBounds(const Rectangle& source) const {
    const FilterMargins m = margins();
    return {source.x - m.left, source.y - m.top, source.width + m.left + m.right, source.height + m.top + m.bottom};
}

std::string BitmapFilter::checkBlurFor(double blurX, double blurY, int quality) {
    for (double b : {blurX, blurY}) {
        // NaN compares false with both limits, so it needs the finite check to be refused.
        if (!std::isfinite(b) || b < 0 || b > MAX_BLUR) return "a blur from 0 to 255 (" + std::to_string(b) + ")";
    }
    if (quality < 0 || quality > MAX_QUALITY) return "a quality from 0 to 15 (" + std::to_string(quality) + ")";
    return {};
}

GraphicsResult<BitmapData> BitmapFilter::apply(const BitmapData& source) const {
    if (std::string p = problem(); !p.empty()) {
        return GraphicsResult<BitmapData>::failure(INVALID_FILTER_ERROR, "The filter cannot be applied: " + p);
    }
    if (source.isDisposed()) return GraphicsResult<BitmapData>::failure(BitmapData::INVALID_BITMAP_ERROR, "The bitmap is disposed");
    const FilterMargins m = margins();
    auto out = BitmapData::create(source.width() + m.left + m.right, source.height() + m.top + m.bottom, true, 0);
    if (!out.ok()) return out;
    // Margins of 2 on each side turn a 10 x 10 source into 14 x 14 with the picture at 2, 2.
    out.value->pixels().drawScaled(source.pixels(), 1, 1, m.left, m.top);
    applyInPlace(out.value->pixels());
    return out;
}

}  // namespace lumi
