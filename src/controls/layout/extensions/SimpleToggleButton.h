#pragma once

#include <memory>

#include "controls/layout/extensions/SkinnedButton.h"
#include "controls/layout/extensions/ToggleButton.h"

namespace lumi {

// The layout toggle drawn by an image skin set up from the layout (see SkinnedButton), with
// the textures of the selected states besides.
class SimpleToggleButton : public SkinnedButton<ToggleButton> {
public:
    // Shown while selected when the state has no texture of its own.
    const std::shared_ptr<Texture>& selectedTexture() const { return skin()->selectedTexture(); }
    void setSelectedTexture(std::shared_ptr<Texture> texture) { skin()->setSelectedTexture(std::move(texture)); }
    std::shared_ptr<Texture> downAndSelectedTexture() const { return textureOf(ui::ToggleButton::STATE_DOWN_AND_SELECTED); }
    void setDownAndSelectedTexture(std::shared_ptr<Texture> texture) {
        skin()->setTextureForState(ui::ToggleButton::STATE_DOWN_AND_SELECTED, std::move(texture));
    }
    std::shared_ptr<Texture> hoverAndSelectedTexture() const {
        return textureOf(ui::ToggleButton::STATE_HOVER_AND_SELECTED);
    }
    void setHoverAndSelectedTexture(std::shared_ptr<Texture> texture) {
        skin()->setTextureForState(ui::ToggleButton::STATE_HOVER_AND_SELECTED, std::move(texture));
    }
    std::shared_ptr<Texture> disabledAndSelectedTexture() const {
        return textureOf(ui::ToggleButton::STATE_DISABLED_AND_SELECTED);
    }
    void setDisabledAndSelectedTexture(std::shared_ptr<Texture> texture) {
        skin()->setTextureForState(ui::ToggleButton::STATE_DISABLED_AND_SELECTED, std::move(texture));
    }

private:
    std::shared_ptr<Texture> textureOf(std::string_view state) const { return skin()->getTextureForState(state); }
};

}  // namespace lumi
