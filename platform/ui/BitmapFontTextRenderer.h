#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/text/TextLayout.h"
#include "platform/ui/Align.h"
#include "platform/ui/TextRenderer.h"

namespace lumi {
class BitmapFont;
class BitmapFontRegistry;
}  // namespace lumi

namespace lumi::ui {

// How a bitmap-font renderer sets its text: the font (given, or by its registered name), the
// size (NaN: the font's own), colour, alignment, letter spacing and whether kerning applies.
struct BitmapFontTextFormat {
    std::string fontName;
    std::shared_ptr<BitmapFont> font;
    double size = std::numeric_limits<double>::quiet_NaN();
    uint32_t color = 0xFFFFFF;
    HorizontalAlign align = HorizontalAlign::Left;
    double letterSpacing = 0;
    bool isKerningEnabled = true;
};

// Draws its text with a bitmap font, glyph by glyph, in one batch. The format: the disabled
// one while its state context is disabled (when given), else the text format, else one made
// from the font styles (font name, size, colour, alignment, letter spacing, kerning). Fonts are
// found by name in the renderer's registry, else the kit-wide one. Without a font (or a text)
// it draws nothing and measures 0 by 0.
class BitmapFontTextRenderer : public TextRenderer {
public:
    const std::optional<BitmapFontTextFormat>& textFormat() const { return textFormat_; }
    void setTextFormat(std::optional<BitmapFontTextFormat> format);
    const std::optional<BitmapFontTextFormat>& disabledTextFormat() const { return disabledTextFormat_; }
    void setDisabledTextFormat(std::optional<BitmapFontTextFormat> format);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on);
    const std::shared_ptr<const BitmapFontRegistry>& fonts() const { return fonts_; }
    void setFonts(std::shared_ptr<const BitmapFontRegistry> fonts);
    static std::shared_ptr<const BitmapFontRegistry>& defaultFonts();

    Point measureText() override;
    double baseline() override;
    int numLines() override;
    // The glyphs as placed by the last layout, in the renderer's space.
    const ArrangedText& arranged();

    void render(Painter& painter) const override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    struct Current {
        std::shared_ptr<BitmapFont> font;
        TextFormat format;
        double scale = 1;
    };
    std::optional<Current> current() const;
    ArrangedText arrange(const Current& c, double boxWidth) const;

    std::optional<BitmapFontTextFormat> textFormat_;
    std::optional<BitmapFontTextFormat> disabledTextFormat_;
    bool smoothing_ = true;
    std::shared_ptr<const BitmapFontRegistry> fonts_;
    ArrangedText arranged_;
    std::shared_ptr<BitmapFont> drawnFont_;
};

}  // namespace lumi::ui
