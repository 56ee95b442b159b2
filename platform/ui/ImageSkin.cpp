/*
 * Draws a picture whose texture and tint follow a control's state. Nearly every setter ends in
 * refresh(), which picks texture and colour for the current state, and a changed texture leads on
 * to measure() and setRect(), where "resize" is sent. Explicit sizes are kept apart from the
 * picture's rectangle, with NaN meaning not set, so they survive a change of texture. The state
 * context is held weakly; once it is gone the skin acts as an enabled, unselected "up".
 */
#include "platform/ui/ImageSkin.h"

#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/ToggleButton.h"

namespace lumi::ui {
namespace {

// What a skin shows when it was given no texture at all: 32 x 32 of opaque magenta.
std::shared_ptr<Texture> placeholder() {
    // Built on first use and shared by the skins that need it.
    static std::shared_ptr<Texture> texture = [] {
        auto root = std::make_shared<TextureRoot>(32, 32);
        root->fill(0xFFFF00FF);
        // Fills the root again when its contents have to be restored, since no image source backs
        // it.
        root->setRestoreCallback([](TextureRoot& r) { r.fill(0xFFFF00FF); });
        return std::make_shared<Texture>(root);
    }();
    return texture;
}

}  // namespace

// Both per-state setters check names here, so the two maps hold only names from this list.
bool ImageSkin::isKnownState(std::string_view s) {
    return s == Button::STATE_UP || s == Button::STATE_DOWN || s == Button::STATE_HOVER || s == Button::STATE_DISABLED ||
           s == ToggleButton::STATE_UP_AND_SELECTED || s == ToggleButton::STATE_DOWN_AND_SELECTED ||
           s == ToggleButton::STATE_HOVER_AND_SELECTED || s == ToggleButton::STATE_DISABLED_AND_SELECTED ||
           s == "enabled" || s == "focused";
}

// The base image needs a texture before the members exist, hence the placeholder. The base is
// initialised first, so it reads the parameter before it is moved from. Without a texture,
// refresh() reports the placeholder already here.
ImageSkin::ImageSkin(std::shared_ptr<Texture> defaultTexture)
    : Image(defaultTexture ? defaultTexture : placeholder()), defaultTexture_(std::move(defaultTexture)) {
    refresh();
}

ImageSkin::~ImageSkin() = default;

void ImageSkin::setStateContext(const std::shared_ptr<Control>& context) {
    if (isDisposed()) return;
    // Cuts the link to the previous context first, so its state changes no longer refresh this
    // skin.
    contextChange_.disconnect();
    context_ = context;
    if (context) contextChange_ = context->addEventListener(Control::STATE_CHANGE, [this](Event&) { refresh(); });
    refresh();
}

void ImageSkin::setTextureForState(std::string_view state, std::shared_ptr<Texture> texture) {
    if (isDisposed()) return;
    if (!isKnownState(state)) {
        KitReport::warning("An image skin has no state \"" + std::string(state) + "\"; its texture is ignored");
        return;
    }
    // A null texture removes the entry, and the state uses the fallbacks again.
    if (texture) {
        textures_[std::string(state)] = std::move(texture);
    } else {
        textures_.erase(std::string(state));
    }
    refresh();
}

std::shared_ptr<Texture> ImageSkin::getTextureForState(std::string_view state) const {
    auto it = textures_.find(state);
    return it == textures_.end() ? nullptr : it->second;
}

void ImageSkin::setColorForState(std::string_view state, std::optional<uint32_t> rgb) {
    if (isDisposed()) return;
    if (!isKnownState(state)) {
        KitReport::warning("An image skin has no state \"" + std::string(state) + "\"; its colour is ignored");
        return;
    }
    if (rgb) {
        // Keeps the low 24 bits: 0xFF112233 is stored as 0x112233.
        colors_[std::string(state)] = *rgb & 0xFFFFFF;
    } else {
        colors_.erase(std::string(state));
    }
    refresh();
}

std::optional<uint32_t> ImageSkin::getColorForState(std::string_view state) const {
    auto it = colors_.find(state);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

void ImageSkin::setDefaultTexture(std::shared_ptr<Texture> texture) {
    if (isDisposed()) return;
    defaultTexture_ = std::move(texture);
    refresh();
}
void ImageSkin::setDisabledTexture(std::shared_ptr<Texture> texture) {
    if (isDisposed()) return;
    disabledTexture_ = std::move(texture);
    refresh();
}
void ImageSkin::setSelectedTexture(std::shared_ptr<Texture> texture) {
    if (isDisposed()) return;
    selectedTexture_ = std::move(texture);
    refresh();
}
void ImageSkin::setDefaultColor(uint32_t rgb) {
    if (isDisposed()) return;
    defaultColor_ = rgb & 0xFFFFFF;
    refresh();
}

std::string ImageSkin::currentState() const {
    if (auto c = context_.lock()) return c->currentState();
    return std::string(Button::STATE_UP);
}

// Works down the fallbacks until a texture is found. For a disabled and selected context with no
// texture of its own for the state, the disabled texture comes first, and the selected one is used
// only if that is missing too.
void ImageSkin::refresh() {
    // A disposed skin touches no texture.
    if (isDisposed()) return;
    auto context = context_.lock();
    const std::string state = currentState();
    const bool enabled = !context || context->isEnabled();
    const bool selected = context && context->isSelected();
    std::shared_ptr<Texture> chosen = getTextureForState(state);
    if (!chosen && !enabled) chosen = disabledTexture_;
    if (!chosen && selected) chosen = selectedTexture_;
    if (!chosen) chosen = defaultTexture_;
    if (!chosen) {
        // Reported once in the skin's life, not once per state, since refresh() runs on every
        // state change.
        if (!placeholderReported_) {
            placeholderReported_ = true;
            KitReport::warning("An image skin has no texture for the state \"" + state + "\"; it shows a placeholder");
        }
        chosen = placeholder();
    }
    // An unchanged texture skips the measuring, so repeated refreshes do not disturb the size.
    if (chosen != texture()) {
        setTexture(chosen);
        measure();
    }
    // Set even when the texture stays, since two states may share a texture and differ only in
    // tint.
    setColor(getColorForState(state).value_or(defaultColor_));
}

void ImageSkin::setRect(double width, double height) {
    // An equal size ends here, so "resize" is sent only for a real change.
    if (width == rectWidth() && height == rectHeight()) return;
    setSize(width, height);
    dispatchEventWith(Event::RESIZE);
}

// Turns the wanted size into an unscaled rectangle, the reverse of width() and height(). With an
// explicit width of 200 and a scale of -2 the rectangle is 100 wide, and width() gives 100 * 2 =
// 200. A scale of 0 is taken as 1 to avoid dividing by zero. An axis without an explicit size
// takes the texture's.
void ImageSkin::measure() {
    const double sx = std::abs(scaleX()) > 0 ? std::abs(scaleX()) : 1;
    const double sy = std::abs(scaleY()) > 0 ? std::abs(scaleY()) : 1;
    const double w = hasExplicitWidth() ? explicitWidth_ / sx : texture()->width();
    const double h = hasExplicitHeight() ? explicitHeight_ / sy : texture()->height();
    setRect(w, h);
}

double ImageSkin::width() const { return rectWidth() * std::abs(scaleX()); }
double ImageSkin::height() const { return rectHeight() * std::abs(scaleY()); }

void ImageSkin::setWidth(double value) {
    if (isDisposed()) return;
    // NaN passes on purpose: it clears the explicit width, and measure() returns to the texture's.
    // Infinite and negative values are refused.
    if (!std::isnan(value) && (!std::isfinite(value) || value < 0)) {
        KitReport::warning("An image skin's width must be a finite number of at least 0; the old size is kept");
        return;
    }
    explicitWidth_ = value;
    measure();
}

void ImageSkin::setHeight(double value) {
    if (isDisposed()) return;
    // The same rule as for the width; the two axes are set and cleared independently.
    if (!std::isnan(value) && (!std::isfinite(value) || value < 0)) {
        KitReport::warning("An image skin's height must be a finite number of at least 0; the old size is kept");
        return;
    }
    explicitHeight_ = value;
    measure();
}

void ImageSkin::readjustSize(double width, double height) {
    if (isDisposed()) return;
    explicitWidth_ = explicitHeight_ = std::numeric_limits<double>::quiet_NaN();
    // A size given here is not stored as explicit, so the next change of texture measures the skin
    // from that texture again.
    setRect(width < 0 ? texture()->width() : width, height < 0 ? texture()->height() : height);
}

void ImageSkin::dispose() {
    if (isDisposed()) return;
    contextChange_.disconnect();
    // Textures are released directly rather than through the setters, which would refresh and
    // choose a placeholder in between.
    textures_.clear();
    defaultTexture_.reset();
    disabledTexture_.reset();
    selectedTexture_.reset();
    Image::dispose();
}

}  // namespace lumi::ui
