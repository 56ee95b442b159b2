#pragma once

#include "controls/layout/extensions/TextRendererFactory.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace lumi {

// Makes text-field renderers: text set by the device's fonts into a texture snapshot.
class TextFieldTextRendererFactory : public TextRendererFactory {
public:
    std::shared_ptr<ui::TextRenderer> createRenderer() const override {
        auto renderer = std::make_shared<ui::TextFieldTextRenderer>();
        renderer->setFonts(DeviceFonts::shared());
        return renderer;
    }
};

}  // namespace lumi
