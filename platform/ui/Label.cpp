/*
 * Shows a string through a child text renderer and sizes itself to the measured text plus its
 * paddings. Setters only store a value and invalidate; draw() then makes the renderer if there is
 * none, sets the pending named properties on it, hands over text, wrapping and maximum width, and
 * measures. A new factory discards the renderer, so the next draw() builds another and marks the
 * stored properties as pending again. The font styles set is one shared object held by both label
 * and renderer, so it is passed on directly instead of waiting for draw().
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {

StyleClass& Label::globalStyles() {
    static StyleClass styles("Label", nullptr);
    return styles;
}

// Shared by all labels and null until someone assigns it, which is why a mutable reference is
// returned.
std::shared_ptr<const ReflectRegistry>& Label::propertyRegistry() {
    static std::shared_ptr<const ReflectRegistry> registry;
    return registry;
}

void Label::setText(std::string text) {
    if (refusesWrites() || text == text_) return;
    text_ = std::move(text);
    invalidate(Invalidation::DATA);
}

void Label::setTextRendererFactory(TextRenderer::Factory factory) {
    if (refusesWrites()) return;
    factory_ = std::move(factory);
    // The old renderer goes at once, while its successor is made only in draw(). Until then
    // textRenderer() returns null.
    if (renderer_) {
        renderer_->removeFromParent(Dispose::Yes);
        renderer_.reset();
    }
    invalidate(Invalidation::STYLES);
}

void Label::setTextRendererProperty(const std::string& name, Value value) {
    if (refusesWrites()) return;
    properties_[name] = std::move(value);
    propertiesPending_ = true;
    invalidate(Invalidation::STYLES);
}

void Label::setTextRendererProperties(std::map<std::string, Value> properties) {
    if (refusesWrites()) return;
    // Replaces the whole map, whereas setTextRendererProperty merges one name. A name left out
    // here is not reset on a live renderer, which keeps the value it was given.
    properties_ = std::move(properties);
    propertiesPending_ = true;
    invalidate(Invalidation::STYLES);
}

const std::shared_ptr<FontStylesSet>& Label::fontStyles() {
    if (!fontStyles_) {
        fontStyles_ = std::make_shared<FontStylesSet>();
        // A renderer made earlier was handed a null set by shareWithRenderer, so it must get the
        // new one now.
        if (renderer_) renderer_->setFontStyles(fontStyles_);
    }
    return fontStyles_;
}

void Label::setFontStyles(std::shared_ptr<FontStylesSet> styles) {
    if (refusesWrites()) return;
    fontStyles_ = std::move(styles);
    if (renderer_) renderer_->setFontStyles(fontStyles_);
    invalidate(Invalidation::STYLES);
}

void Label::setWordWrap(bool on) {
    if (refusesWrites() || on == wordWrap_) return;
    wordWrap_ = on;
    invalidate(Invalidation::STYLES);
}

void Label::setPaddingTop(double v) {
    if (refusesWrites() || v == paddingTop_) return;
    paddingTop_ = v;
    invalidate(Invalidation::STYLES);
}
void Label::setPaddingRight(double v) {
    if (refusesWrites() || v == paddingRight_) return;
    paddingRight_ = v;
    invalidate(Invalidation::STYLES);
}
void Label::setPaddingBottom(double v) {
    if (refusesWrites() || v == paddingBottom_) return;
    paddingBottom_ = v;
    invalidate(Invalidation::STYLES);
}
void Label::setPaddingLeft(double v) {
    if (refusesWrites() || v == paddingLeft_) return;
    paddingLeft_ = v;
    invalidate(Invalidation::STYLES);
}
void Label::setPadding(double v) {
    setPaddingTop(v);
    setPaddingRight(v);
    setPaddingBottom(v);
    setPaddingLeft(v);
}

double Label::baseline() {
    // Pending changes must reach the renderer before its baseline is read. With a top padding of 5
    // and a renderer baseline of 12 the result is 17.
    validate();
    return renderer_ ? paddingTop_ + renderer_->baseline() : 0;
}

void Label::createRenderer() {
    if (renderer_) return;
    const TextRenderer::Factory& factory = factory_ ? factory_ : TextRenderer::defaultFactory();
    if (!factory) return;
    renderer_ = factory();
    if (!renderer_) return;
    shareWithRenderer(*renderer_);
    addChild(renderer_);
    // A fresh renderer has none of the stored properties, even if they were already applied to the
    // one before.
    propertiesPending_ = true;
}

void Label::shareWithRenderer(TextRenderer& renderer) {
    renderer.setStateContext(std::static_pointer_cast<Control>(sharedFromThis()));
    renderer.setFontStyles(fontStyles_);
}

void Label::applyProperties() {
    if (!propertiesPending_ || !renderer_) return;
    // Cleared before the registry checks, so a failure is reported once per change and not on each
    // draw. Without a renderer the flag stays set for a later one.
    propertiesPending_ = false;
    if (properties_.empty()) return;
    const auto& registry = propertyRegistry();
    if (!registry) {
        KitReport::warning("A label's text renderer properties need the kit's class registry; they are skipped");
        return;
    }
    const auto wrapped = registry->wrap(renderer_);
    if (!wrapped.ok()) {
        KitReport::warning("A label's text renderer is of no registered class; its properties are skipped");
        return;
    }
    for (const auto& [name, value] : properties_) {
        const auto result = registry->setProperty(wrapped.value(), name, value);
        if (!result.ok()) KitReport::warning("A label's text renderer property is skipped: " + result.message());
    }
}

bool Label::autoSizeIfNeeded() {
    double w = 0, h = 0;
    if (renderer_) {
        const Point size = renderer_->measureText();
        w = size.x;
        h = size.y;
    }
    // A text of 80 by 20 with side paddings of 10 and top and bottom paddings of 5 gives 100 by
    // 30. Without a renderer only the paddings count.
    return saveMeasurements(w + paddingLeft_ + paddingRight_, h + paddingTop_ + paddingBottom_);
}

void Label::draw() {
    createRenderer();
    applyProperties();
    if (!renderer_) {
        autoSizeIfNeeded();
        return;
    }
    renderer_->setText(text_);
    renderer_->setWordWrap(wordWrap_);
    const double room = hasExplicitWidth() ? actualWidth() : maxWidth();
    // A room of 200 with side paddings of 10 leaves 180; paddings wider than the room give 0, not
    // a negative width. This has to precede the measuring below, as wrapping depends on it.
    renderer_->setMaxWidth(std::max(0.0, room - paddingLeft_ - paddingRight_));
    autoSizeIfNeeded();
    renderer_->setPosition(paddingLeft_, paddingTop_);
    if (hasExplicitWidth()) renderer_->setWidth(std::max(0.0, actualWidth() - paddingLeft_ - paddingRight_));
    renderer_->validate();
}

}  // namespace lumi::ui
