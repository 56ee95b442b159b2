#include "controls/layout/extensions/Label.h"

namespace lumi {

ui::StyleClass& Label::globalStyles() {
    // Looks like the kit's label unless the theme styles layout labels of their own.
    static ui::StyleClass styles("layout.extensions.Label", &ui::Label::globalStyles());
    return styles;
}

void Label::setTextRendererFactoryObject(std::shared_ptr<const TextRendererFactory> factory) {
    factoryObject_ = std::move(factory);
    setTextRendererFactory(TextRendererFactory::functionOf(factoryObject_));
}

void Label::setText(std::string text) {
    ui::Label::setText(filter_ ? filter_->filter(text) : std::move(text));
}

std::string Label::font() { return fontStyles()->format().font; }

void Label::setFont(std::string name) {
    ui::TextStyle style = fontStyles()->format();
    style.font = std::move(name);
    fontStyles()->setFormat(style);
}

}  // namespace lumi
