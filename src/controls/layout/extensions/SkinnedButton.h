#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "controls/layout/extensions/ImageSkin.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/Rectangle.h"
#include "platform/ui/Button.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace lumi {

class DisplayFilter;
class DisplayObject;

// A layout button drawn by one ImageSkin of its own, its default skin in every state, whose
// textures, flip, grids, mesh style and drawing settings are set on the button.
//
// The blend mode, filter and mask stand for the button's own: they go to the skin alone, so
// the label keeps the ordinary blending and is neither filtered nor masked, and reading them
// answers the skin's. (Through a plain display-object reference the button's own settings,
// which apply to the label too, are still reached; layouts and animations use these.)
// The up state has no texture of its own: it shows the default texture.
template <class Base>
class SkinnedButton : public Base {
public:
    SkinnedButton() : skin_(std::make_shared<ImageSkin>()) { this->setDefaultSkin(skin_); }

    const std::shared_ptr<ImageSkin>& skin() const { return skin_; }

    bool hFlip() const { return skin_->hFlip(); }
    void setHFlip(bool on) { skin_->setHFlip(on); }

    BlendMode blendMode() const { return skin_->blendMode(); }
    void setBlendMode(BlendMode mode) { skin_->setBlendMode(mode); }
    const std::shared_ptr<DisplayFilter>& filter() const { return skin_->filter(); }
    void setFilter(std::shared_ptr<DisplayFilter> filter) { skin_->setFilter(std::move(filter)); }
    std::shared_ptr<DisplayObject> mask() const { return skin_->mask(); }
    void setMask(std::shared_ptr<DisplayObject> mask) { skin_->setMask(std::move(mask)); }

    const std::optional<Rectangle>& scale9Grid() const { return skin_->scale9Grid(); }
    void setScale9Grid(std::optional<Rectangle> grid) { skin_->setScale9Grid(grid); }
    const std::optional<Rectangle>& tileGrid() const { return skin_->tileGrid(); }
    void setTileGrid(std::optional<Rectangle> grid) { skin_->setTileGrid(grid); }
    const Value& style() const { return skin_->style(); }
    void setStyle(Value style) { skin_->setStyle(std::move(style)); }

    const std::shared_ptr<Texture>& defaultTexture() const { return skin_->defaultTexture(); }
    void setDefaultTexture(std::shared_ptr<Texture> texture) { skin_->setDefaultTexture(std::move(texture)); }
    std::shared_ptr<Texture> downTexture() const { return skin_->getTextureForState(ui::Button::STATE_DOWN); }
    void setDownTexture(std::shared_ptr<Texture> texture) { skin_->setTextureForState(ui::Button::STATE_DOWN, std::move(texture)); }
    std::shared_ptr<Texture> hoverTexture() const { return skin_->getTextureForState(ui::Button::STATE_HOVER); }
    void setHoverTexture(std::shared_ptr<Texture> texture) {
        skin_->setTextureForState(ui::Button::STATE_HOVER, std::move(texture));
    }
    // Shown while disabled when the state has no texture of its own.
    const std::shared_ptr<Texture>& disabledTexture() const { return skin_->disabledTexture(); }
    void setDisabledTexture(std::shared_ptr<Texture> texture) { skin_->setDisabledTexture(std::move(texture)); }

private:
    std::shared_ptr<ImageSkin> skin_;
};

}  // namespace lumi
