#pragma once

#include "controls/layout/extensions/TextRendererFactory.h"
#include "platform/ui/BitmapFontTextRenderer.h"

namespace lumi {

// Makes bitmap-font text renderers: text drawn glyph by glyph from the screen's fonts.
class BitmapFontTextRendererFactory : public TextRendererFactory {
public:
    std::shared_ptr<ui::TextRenderer> createRenderer() const override {
        return std::make_shared<ui::BitmapFontTextRenderer>();
    }
};

}  // namespace lumi
