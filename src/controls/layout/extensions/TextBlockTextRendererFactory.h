#pragma once

#include "controls/layout/extensions/TextRendererFactory.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/ui/TextBlockTextRenderer.h"

namespace lumi {

// Makes text-block renderers: plain text laid out by the device's fonts, never read as HTML.
class TextBlockTextRendererFactory : public TextRendererFactory {
public:
    std::shared_ptr<ui::TextRenderer> createRenderer() const override {
        auto renderer = std::make_shared<ui::TextBlockTextRenderer>();
        renderer->setFonts(DeviceFonts::shared());
        return renderer;
    }
};

}  // namespace lumi
