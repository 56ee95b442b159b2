#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/devicefont/NativeTextFormat.h"
#include "platform/display/BlendMode.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/IColorable.h"
#include "platform/graphics/IBitmapDrawable.h"
#include "platform/geom/Matrix.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/value/Value.h"

namespace lumi {

class BitmapFilter;
class DeviceFonts;
class FilterChain;
class Texture;
class TextureRoot;

// The runtime's native text field: a styled text box in device fonts, rasterised on the CPU
// (SDL2_ttf), that can be drawn into pixels (drawInto) or a bitmap (BitmapData::draw, with its
// filters) for snapshots, or shown in the display list itself (then it draws itself from a
// texture it keeps up to date, through its filters).
//
// Text: plain (setText) or a small HTML subset (setHtmlText, HtmlText.h); invalid UTF-8 shows
// replacement characters. Styles: a default format for new text, and formats for the whole
// text or a range of characters (setTextFormat). A paragraph aligns by the format of its first
// character (justify draws as left).
//
// Box: width and height set the box, not the scale. A text is set inside a gutter of 2 pixels
// on each side, as native fields are; lines break at line feeds (and carriage returns) and,
// with word wrap, at the last blank that fits the box. Auto-size "left" keeps the top left and
// sizes the box to the text (its width only without word wrap).
//
// Drawn: the background and the border when on (in their colours), the text (as bullets when
// it shows a password), underlines. Kept without effect on this desktop rasteriser, for the
// layouts that set them: antiAliasType, gridFitType, sharpness, thickness, embedFonts and the
// style sheet.
//
// Filters: bitmap filters (glow, drop shadow, blur) applied in order to the drawn text,
// wherever it is drawn: into a bitmap, on the stage, or as another object's mask (a filtered
// mask masks by its alpha when drawn into a bitmap). Its colour (IColorable) is the default
// format's; setting it recolours the whole text.
class NativeTextField : public DisplayObject, public IBitmapDrawable, public IColorable {
public:
    enum class AutoSize { None, Left };
    static constexpr double GUTTER = 2;

    // Without fonts: the shared device fonts.
    explicit NativeTextField(std::shared_ptr<DeviceFonts> fonts = nullptr);
    ~NativeTextField() override;

    const std::shared_ptr<DeviceFonts>& fonts() const { return fonts_; }

    std::string text() const;
    void setText(std::string_view utf8);
    const std::string& htmlText() const { return html_; }
    void setHtmlText(std::string_view html);
    const std::u32string& characters() const { return chars_; }

    const CharFormat& defaultTextFormat() const { return default_; }
    void setDefaultTextFormat(CharFormat format);
    // Changes the characters from begin to end (exclusive; -1: the whole text or to its end).
    void setTextFormat(const NativeTextFormat& format, int begin = -1, int end = -1);
    // The format of the character at index (the default format past the end).
    CharFormat getTextFormat(int index) const;

    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool on);
    bool condenseWhite() const { return condenseWhite_; }
    void setCondenseWhite(bool on);
    bool background() const { return background_; }
    void setBackground(bool on);
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t rgb);
    bool border() const { return border_; }
    void setBorder(bool on);
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t rgb);

    const std::string& antiAliasType() const { return antiAliasType_; }
    void setAntiAliasType(std::string v) { antiAliasType_ = std::move(v); }
    const std::string& gridFitType() const { return gridFitType_; }
    void setGridFitType(std::string v) { gridFitType_ = std::move(v); }
    double sharpness() const { return sharpness_; }
    void setSharpness(double v) { sharpness_ = v; }
    double thickness() const { return thickness_; }
    void setThickness(double v) { thickness_ = v; }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool on) { embedFonts_ = on; }
    const Value& styleSheet() const { return styleSheet_; }
    void setStyleSheet(Value v) { styleSheet_ = std::move(v); }
    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return filters_; }
    // Also the field's display filter (none for an empty list).
    void setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters);

    uint32_t color() const override { return default_.color; }
    void setColor(uint32_t rgb) override;

    // The box.
    double boxWidth() const;
    double boxHeight() const;
    void setWidth(double value) override;
    void setHeight(double value) override;
    // The set text, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The first line's baseline from the top of the box.
    double baseline() const;
    // Where the caret before character `index` stands, in the box (single line of text).
    double caretX(int index) const;
    // The character index nearest a point of the box.
    int charIndexAtX(double x) const;

    // Draws the field without its filters (box origin at the matrix's translation; scale and
    // translation are honoured, rotation is not) into the pixels, with its alpha times `alpha`.
    void drawInto(PixelBuffer& pixels, const Matrix& matrix, double alpha = 1, BlendMode blend = BlendMode::Normal) const;
    // The same with its filters, only inside `clip` when given (BitmapData::draw).
    void drawInto(BitmapData& target, const Matrix& matrix, double alphaMultiplier, BlendMode blend,
                  const Rectangle* clip) const override;

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;
    void dispose() override;

private:
    struct Run {
        std::size_t begin, end;
        int format;
        double x, width;
    };
    struct Line {
        std::size_t begin, end;
        double y, ascent, descent, width, xOffset;
        std::vector<Run> runs;
    };
    int intern(const CharFormat& f);
    void changed();
    void layout() const;
    void layoutLine(std::size_t begin, std::size_t end, double y, Line& line) const;
    double measureRange(std::size_t begin, std::size_t end) const;
    std::u32string shown() const;
    double runWidth(const std::u32string& text, std::size_t begin, std::size_t end, int format) const;

    std::shared_ptr<DeviceFonts> fonts_;
    std::u32string chars_;
    std::vector<int> charFormats_;
    std::vector<CharFormat> formats_;
    CharFormat default_;
    std::string html_;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool password_ = false;
    bool condenseWhite_ = false;
    bool background_ = false;
    uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    uint32_t borderColor_ = 0x000000;
    std::string antiAliasType_ = "advanced";
    std::string gridFitType_ = "pixel";
    double sharpness_ = 0;
    double thickness_ = 0;
    bool embedFonts_ = false;
    Value styleSheet_;
    std::vector<std::shared_ptr<BitmapFilter>> filters_;
    std::shared_ptr<FilterChain> chain_;
    double width_ = 100;
    double height_ = 100;

    mutable bool dirty_ = true;
    mutable std::vector<Line> lines_;
    mutable double textWidth_ = 0;
    mutable double textHeight_ = 0;
    mutable std::u32string shown_;
    // The picture shown in the display list, made when drawn.
    mutable bool pictureDirty_ = true;
    mutable std::shared_ptr<TextureRoot> pictureRoot_;
    mutable std::shared_ptr<Texture> picture_;
};

}  // namespace lumi
