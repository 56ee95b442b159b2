/*
 * Sets texts, filters, renderer factories and fonts on a Label and reads back what it then holds.
 * Text and font are read straight after a setter, but the renderer is looked at only after
 * validate(), which brings it in line with the current factory. With no factory object set, the
 * renderer comes from the process-wide default factory, which one test swaps for its own duration.
 */
#include "controls/layout/extensions/Label.h"

#include <gtest/gtest.h>

#include "controls/layout/extensions/BitmapFontTextRendererFactory.h"
#include "controls/layout/extensions/TextBlockTextRendererFactory.h"
#include "controls/layout/extensions/TextFieldTextRendererFactory.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/TextBlockTextRenderer.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace lumi {
namespace {

class Shouting : public ITextFilter {
public:
    std::string filter(const std::string& text) const override {
        std::string out = text;
        // toupper is defined only for unsigned char values and EOF, so a negative char has to be
        // cast before the call.
        for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    }
};

// The theme's default renderer, as a test stands it in.
class ThemeRenderer {
public:
    // defaultFactory() returns a reference to state shared by the whole process, so the old
    // factory is kept here and put back by the destructor, even when an ASSERT leaves the test
    // early.
    ThemeRenderer() {
        saved_ = ui::TextRenderer::defaultFactory();
        ui::TextRenderer::defaultFactory() = [] { return std::make_shared<ui::TextFieldTextRenderer>(); };
    }
    ~ThemeRenderer() { ui::TextRenderer::defaultFactory() = saved_; }

private:
    ui::TextRenderer::Factory saved_;
};

TEST(LabelTest, a_filter_applies_to_texts_assigned_after_it) {
    auto label = std::make_shared<Label>();
    label->setText("win");
    label->setTextFilter(std::make_shared<Shouting>());
    EXPECT_EQ(label->text(), "win") << "a text already shown is not filtered again";
    label->setText("big win");
    EXPECT_EQ(label->text(), "BIG WIN");
    label->setTextFilter(nullptr);
    label->setText("win");
    EXPECT_EQ(label->text(), "win");
}

TEST(LabelTest, the_factory_object_chooses_the_renderer_and_clearing_it_falls_back_to_the_theme) {
    ThemeRenderer theme;
    auto label = std::make_shared<Label>();
    label->setText("1M");
    label->setTextRendererFactoryObject(std::make_shared<BitmapFontTextRendererFactory>());
    label->validate();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::BitmapFontTextRenderer>(label->textRenderer()));
    label->setTextRendererFactoryObject(nullptr);
    EXPECT_EQ(label->textRendererFactoryObject(), nullptr);
    label->validate();
    auto renderer = label->textRenderer();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::TextFieldTextRenderer>(renderer));
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::TextBlockTextRenderer>(renderer));
    // The text was set before either renderer was made, so the label has to hand it on to each new
    // one.
    EXPECT_EQ(renderer->text(), "1M");
}

TEST(LabelTest, each_factory_makes_a_new_renderer_of_its_kind) {
    const BitmapFontTextRendererFactory bitmap;
    const TextBlockTextRendererFactory block;
    const TextFieldTextRendererFactory field;
    auto a = std::static_pointer_cast<ui::TextRenderer>(bitmap.create());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::BitmapFontTextRenderer>(a));
    // The pointer a still holds the first renderer, so the second cannot land on the same address
    // and the comparison means something.
    EXPECT_NE(a, bitmap.create());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::TextBlockTextRenderer>(block.createRenderer()));
    auto f = field.createRenderer();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::TextFieldTextRenderer>(f));
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::TextBlockTextRenderer>(f));
    EXPECT_NE(f, field.createRenderer());
}

TEST(LabelTest, the_font_name_lives_in_the_font_styles) {
    auto label = std::make_shared<Label>();
    label->setFont("GoldDigits");
    EXPECT_EQ(label->fontStyles()->format().font, "GoldDigits");
    auto styles = std::make_shared<ui::FontStylesSet>();
    ui::TextStyle style;
    style.font = "Plain";
    styles->setFormat(style);
    label->setFontStyles(styles);
    EXPECT_EQ(label->font(), "Plain") << "no copy of its own";
}

}  // namespace
}  // namespace lumi
