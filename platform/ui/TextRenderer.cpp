/*
 * Holds the text, wrapping flag, state context and font styles that decide how text looks. Most
 * setters drop a refused or unchanged write, store the value and invalidate, leaving the drawing
 * to validation. A change inside the context or the styles invalidates the renderer too, and
 * currentFontStyle() joins the two.
 */
#include "platform/ui/TextRenderer.h"

namespace lumi::ui {

TextRenderer::Factory& TextRenderer::defaultFactory() {
    static Factory factory;
    return factory;
}

void TextRenderer::setText(std::string text) {
    if (refusesWrites() || text == text_) return;
    text_ = std::move(text);
    invalidate(Invalidation::DATA);
}

void TextRenderer::setWordWrap(bool on) {
    if (refusesWrites() || on == wordWrap_) return;
    wordWrap_ = on;
    invalidate(Invalidation::STYLES);
}

void TextRenderer::setStateContext(const std::shared_ptr<Control>& context) {
    if (refusesWrites() || context == stateContext_.lock()) return;
    // The old context must be disconnected first, or its state changes would go on invalidating
    // this renderer.
    stateChange_.disconnect();
    stateContext_ = context;
    if (context) stateChange_ = context->addEventListener(STATE_CHANGE, [this](Event&) { invalidate(Invalidation::STATE); });
    invalidate(Invalidation::STATE);
}

void TextRenderer::setFontStyles(std::shared_ptr<FontStylesSet> styles) {
    if (refusesWrites() || styles == fontStyles_) return;
    stylesChange_.disconnect();
    fontStyles_ = std::move(styles);
    if (fontStyles_) stylesChange_ = fontStyles_->addEventListener(Event::CHANGE, [this](Event&) { invalidate(Invalidation::STYLES); });
    invalidate(Invalidation::STYLES);
}

std::optional<TextStyle> TextRenderer::currentFontStyle() const {
    if (!fontStyles_) return std::nullopt;
    return fontStyles_->resolve(styleState(), styleEnabled(), styleSelected());
}

std::string TextRenderer::styleState() const {
    // The context is held weakly: once it is destroyed, lock() gives null and the renderer's own
    // state counts again.
    if (auto c = stateContext_.lock()) return c->currentState();
    return currentState();
}

bool TextRenderer::styleEnabled() const {
    if (auto c = stateContext_.lock()) return c->isEnabled();
    return isEnabled();
}

bool TextRenderer::styleSelected() const {
    if (auto c = stateContext_.lock()) return c->isSelected();
    return isSelected();
}

}  // namespace lumi::ui
