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
    stateChange_.disconnect();
    stateContext_ = context;
    if (context) stateChange_ = context->addEventListener(STATE_CHANGE, [this](Event&) { invalidate(Invalidation::STATE); });
    invalidate(Invalidation::STATE);
}

std::string TextRenderer::styleState() const {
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
