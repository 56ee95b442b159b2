#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/geom/Point.h"
#include "platform/ui/Control.h"
#include "platform/ui/FontStylesSet.h"

namespace lumi::ui {

// What labels, buttons and text inputs draw their text with. A renderer is a control: it
// measures itself to its text (within its maximum width, wrapping when asked) and is drawn by
// the validation queue; a label may invalidate it with flags of its own.
//
// The state context is the control whose state picks the text's style (a button's "down", a
// disabled label); none: the renderer's own.
class TextRenderer : public Control {
public:
    using Factory = std::function<std::shared_ptr<TextRenderer>()>;

    const std::string& text() const { return text_; }
    virtual void setText(std::string text);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Virtual, like the font styles: a renderer that has no use for them may refuse them.
    virtual std::shared_ptr<Control> stateContext() const { return stateContext_.lock(); }
    virtual void setStateContext(const std::shared_ptr<Control>& context);
    // The styles by state, shared with the label or button that owns the renderer; a format
    // given to the renderer itself wins over them.
    virtual const std::shared_ptr<FontStylesSet>& fontStyles() const { return fontStyles_; }
    virtual void setFontStyles(std::shared_ptr<FontStylesSet> styles);

    // The size the current text takes (within the maximum width when wrapping), without
    // changing the renderer.
    virtual Point measureText() = 0;
    // The distance from the top to the first line's baseline.
    virtual double baseline() = 0;
    virtual int numLines() = 0;

    // The renderer that labels and buttons make when they are given no factory; the theme
    // sets it. Without one they show no text.
    static Factory& defaultFactory();

protected:
    // The state that picks the style: the state context's, else the renderer's own.
    std::string styleState() const;
    bool styleEnabled() const;
    bool styleSelected() const;
    // The font styles' style for the current state; none without font styles.
    std::optional<TextStyle> currentFontStyle() const;

private:
    std::string text_;
    bool wordWrap_ = false;
    std::weak_ptr<Control> stateContext_;
    ScopedConnection stateChange_;
    std::shared_ptr<FontStylesSet> fontStyles_;
    ScopedConnection stylesChange_;
};

}  // namespace lumi::ui
