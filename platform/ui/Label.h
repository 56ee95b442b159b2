#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/TextRenderer.h"
#include "platform/value/Value.h"

namespace lumi {
class ReflectRegistry;
}

namespace lumi::ui {

// A text shown by a text renderer that the label makes with `textRendererFactory` (else the
// kit's default renderer, which the theme sets). `textRendererProperties` are set on the
// renderer by name, through the registry of the kit's classes, whenever they change or a
// renderer is made; a name the renderer lacks is reported and skipped. The font styles are the
// label's and shared with its renderer, whose state context is the label.
//
// Placement: the renderer stands at (paddingLeft, paddingTop); its maximum width is the
// label's width (or maximum width) less the side paddings, and it wraps there when wordWrap
// is on. Without an explicit size the label measures the renderer's text plus the paddings
// (autoSizeIfNeeded, which a subclass may replace).
class Label : public Control {
public:
    const std::string& text() const { return text_; }
    virtual void setText(std::string text);
    const TextRenderer::Factory& textRendererFactory() const { return factory_; }
    void setTextRendererFactory(TextRenderer::Factory factory);
    const std::map<std::string, Value>& textRendererProperties() const { return properties_; }
    void setTextRendererProperty(const std::string& name, Value value);
    void setTextRendererProperties(std::map<std::string, Value> properties);
    // Made on first use.
    const std::shared_ptr<FontStylesSet>& fontStyles();
    void setFontStyles(std::shared_ptr<FontStylesSet> styles);
    const std::shared_ptr<TextRenderer>& textRenderer() const { return renderer_; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    double paddingTop() const { return paddingTop_; }
    double paddingRight() const { return paddingRight_; }
    double paddingBottom() const { return paddingBottom_; }
    double paddingLeft() const { return paddingLeft_; }
    void setPaddingTop(double v);
    void setPaddingRight(double v);
    void setPaddingBottom(double v);
    void setPaddingLeft(double v);
    void setPadding(double v);
    double baseline();

    // The registry through which renderer properties are set by name (the kit's classes must
    // be registered in it); none: they are reported and skipped.
    static std::shared_ptr<const ReflectRegistry>& propertyRegistry();

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;
    // Measures the renderer and gives the label its size; returns whether the size changed.
    virtual bool autoSizeIfNeeded();
    void createRenderer();
    void applyProperties();
    // Gives a new renderer the label as its state context and the label's font styles.
    virtual void shareWithRenderer(TextRenderer& renderer);

private:
    std::string text_;
    TextRenderer::Factory factory_;
    std::map<std::string, Value> properties_;
    bool propertiesPending_ = false;
    std::shared_ptr<FontStylesSet> fontStyles_;
    std::shared_ptr<TextRenderer> renderer_;
    bool wordWrap_ = false;
    double paddingTop_ = 0, paddingRight_ = 0, paddingBottom_ = 0, paddingLeft_ = 0;
};

}  // namespace lumi::ui
