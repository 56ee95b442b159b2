#pragma once

#include <memory>
#include <stdexcept>

#include "support/FixtureFiles.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"

namespace lumi::testing {

// The committed pixel font: 10 x 14 glyphs advancing 12, lines of 18, kerning A-V and V-A -2.
inline std::shared_ptr<BitmapFont> pixelFont() {
    auto texture = fixtureTexture("platform/texture/fixtures/pixel_font.png");
    auto result = BitmapFont::fromXml(texture, readFixtureText("platform/texture/fixtures/pixel_font.xml"));
    if (!result.ok()) throw std::runtime_error(result.error);
    return result.value;
}

inline std::shared_ptr<BitmapFontRegistry> pixelFontRegistry() {
    auto fonts = std::make_shared<BitmapFontRegistry>();
    fonts->add("PixelFont", pixelFont());
    return fonts;
}

}  // namespace lumi::testing
