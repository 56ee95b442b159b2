#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Image.h"
#include "platform/event/ScopedConnection.h"
#include "platform/value/Value.h"

namespace lumi::ui {

class Control;

// An image that shows a texture and a tint chosen by the state of a control (its state
// context: a button's "down", a disabled or selected toggle), refreshed at once when that
// state changes.
//
// The texture of a state: the state's own, else the disabled texture when the context is
// disabled, else the selected texture when it is selected, else the default texture (and
// without any, a placeholder, reported once). The colour: the state's own, else the default
// colour (white: no tint). An unknown state name is ignored with a warning.
//
// The skin measures itself from its current texture unless it was given a size; setting its
// width or height sizes the picture (keeping a nine-slice grid's corners) rather than scaling
// it, and every change of its size dispatches "resize". `style` (a mesh style) is kept; the
// skin's filter is the display object's own (DisplayObject::filter), drawn by the display list.
class ImageSkin : public Image {
public:
    explicit ImageSkin(std::shared_ptr<Texture> defaultTexture = nullptr);
    ~ImageSkin() override;

    std::shared_ptr<Control> stateContext() const { return context_.lock(); }
    void setStateContext(const std::shared_ptr<Control>& context);

    void setTextureForState(std::string_view state, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTextureForState(std::string_view state) const;
    void setColorForState(std::string_view state, std::optional<uint32_t> rgb);
    std::optional<uint32_t> getColorForState(std::string_view state) const;

    const std::shared_ptr<Texture>& defaultTexture() const { return defaultTexture_; }
    void setDefaultTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& disabledTexture() const { return disabledTexture_; }
    void setDisabledTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& selectedTexture() const { return selectedTexture_; }
    void setSelectedTexture(std::shared_ptr<Texture> texture);
    uint32_t defaultColor() const { return defaultColor_; }
    void setDefaultColor(uint32_t rgb);

    const Value& style() const { return style_; }
    void setStyle(Value style) { style_ = std::move(style); }

    double width() const override;
    double height() const override;
    void setWidth(double value) override;
    void setHeight(double value) override;
    double explicitWidth() const { return explicitWidth_; }
    double explicitHeight() const { return explicitHeight_; }
    bool hasExplicitWidth() const { return !std::isnan(explicitWidth_); }
    bool hasExplicitHeight() const { return !std::isnan(explicitHeight_); }
    // Back to the texture's size (or the size given, -1 meaning the texture's), forgetting an
    // explicit size.
    virtual void readjustSize(double width = -1, double height = -1);

    // The state the skin shows now (the context's, "up" without one).
    std::string currentState() const;
    // Chooses the texture and colour for the current state again.
    void refresh();

    // The state names the kit's controls have.
    static bool isKnownState(std::string_view state);

    void dispose() override;

private:
    void measure();
    void setRect(double width, double height);

    std::weak_ptr<Control> context_;
    ScopedConnection contextChange_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, uint32_t, std::less<>> colors_;
    std::shared_ptr<Texture> defaultTexture_;
    std::shared_ptr<Texture> disabledTexture_;
    std::shared_ptr<Texture> selectedTexture_;
    uint32_t defaultColor_ = 0xFFFFFF;
    Value style_;
    double explicitWidth_ = std::numeric_limits<double>::quiet_NaN();
    double explicitHeight_ = std::numeric_limits<double>::quiet_NaN();
    bool placeholderReported_ = false;
};

}  // namespace lumi::ui
