#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Control.h"

namespace lumi {
class Image;
class Texture;
}  // namespace lumi

namespace lumi::ui {

// Shows a texture (as a layout's texture resource gives it) in the control's room: without an
// explicit size at the texture's size; with one, scaled to fit (keeping its aspect ratio and
// centred, unless maintainAspectRatio is off) when scaleContent is on, else at its own size.
// "complete" follows each new texture shown. A URL is refused with an error report: outside
// pictures reach screens as textures through the resource manager and its loaders.
class ImageLoader : public Control {
public:
    const std::shared_ptr<Texture>& source() const { return source_; }
    void setSource(std::shared_ptr<Texture> texture);
    // Refused (reported); the loader keeps what it shows.
    void setSourceUrl(std::string_view url);
    bool scaleContent() const { return scaleContent_; }
    void setScaleContent(bool on);
    bool maintainAspectRatio() const { return maintainAspectRatio_; }
    void setMaintainAspectRatio(bool on);
    const std::shared_ptr<Image>& image() const { return image_; }

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    std::shared_ptr<Texture> source_;
    std::shared_ptr<Image> image_;
    bool scaleContent_ = true;
    bool maintainAspectRatio_ = true;
    bool sourceChanged_ = false;
};

}  // namespace lumi::ui
