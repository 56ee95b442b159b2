#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/ui/Scale3Textures.h"
#include "platform/ui/Scale9Textures.h"

namespace lumi::ui {

// An image drawing a 3-slice or 9-slice texture: the corners (or ends) keep their size and the
// middle stretches. Setting its width or height sizes the picture instead of scaling it.
class SliceImage : public Image {
public:
    explicit SliceImage(std::shared_ptr<Scale3Textures> textures);
    explicit SliceImage(std::shared_ptr<Scale9Textures> textures);

    double width() const override { return rectWidth() * std::abs(scaleX()); }
    double height() const override { return rectHeight() * std::abs(scaleY()); }
    void setWidth(double value) override;
    void setHeight(double value) override;
};

}  // namespace lumi::ui
