#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/IColorable.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace lumi {

class BitmapFont;
class BitmapFontRegistry;
class DeviceFonts;
class NativeTextField;

// A text drawn with a bitmap font inside a box of its own size. The font is found by the
// format's name in the registry the field was given, at the next layout (so a font registered
// later is picked up), unless one is set directly.
//
// A missing font is reported by fontError() and the field draws nothing; characters the font
// lacks are listed by missingCharacters() and drawn as the font's "?". Every glyph of a field
// goes out in one batch.
//
// A field given device fonts draws a font name that no bitmap font has in that device font
// instead (a native text field inside its box, aligned as the format says), so a layout may
// name a device font for a plain text field.
class TextField : public DisplayObject, public IColorable {
public:
    enum class AutoSize { None, Horizontal, Vertical, Both };

    TextField(std::shared_ptr<const BitmapFontRegistry> fonts, double width, double height, std::string text = {},
              TextFormat format = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);
    void setFontName(std::string name);
    void setFontSize(double size);
    // The format's colour.
    uint32_t color() const override { return format_.color; }
    void setColor(uint32_t rgb) override;
    void setFont(std::shared_ptr<BitmapFont> font);
    // The device fonts for names that are not bitmap fonts; none: such names are missing fonts.
    void setDeviceFonts(std::shared_ptr<DeviceFonts> fonts);
    // Whether the field draws in a device font now.
    bool drawsDeviceFont() const;

    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setSize(double width, double height);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);
    // Kept for layouts that set it: the painter merges consecutive glyphs and quads that share
    // a texture into one draw call whether or not a field says it may be batched.
    bool batchable() const { return batchable_; }
    void setBatchable(bool on) { batchable_ = on; }

    // The laid-out text in the field's space.
    Rectangle textBounds() const;
    const ArrangedText& arranged() const;
    std::u32string missingCharacters() const { return arranged().missing; }
    // Empty while the font is found.
    const std::string& fontError() const;

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;
    void dispose() override;

private:
    void invalidate() { dirty_ = true; }
    void update() const;
    void updateNative() const;
    Rectangle box() const;
    double nativeTop() const;

    std::shared_ptr<const BitmapFontRegistry> fonts_;
    std::shared_ptr<BitmapFont> explicitFont_;
    std::shared_ptr<DeviceFonts> deviceFonts_;
    mutable std::shared_ptr<NativeTextField> native_;
    double boxWidth_;
    double boxHeight_;
    std::string text_;
    TextFormat format_;
    bool wordWrap_ = false;
    bool autoScale_ = false;
    AutoSize autoSize_ = AutoSize::None;
    bool batchable_ = false;

    mutable bool dirty_ = true;
    mutable std::shared_ptr<BitmapFont> font_;  // held while the layout points into it
    mutable ArrangedText arranged_;
    mutable std::string fontError_;
};

}  // namespace lumi
