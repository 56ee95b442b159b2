/*
 * Checks which texture and colour a skin shows for the state of the control it watches, how it
 * takes its size, and how sliced textures are cut. A skin gets its textures and colours per state
 * plus defaults, then follows a ToggleButton set as its state context: changing the toggle has to
 * refresh the skin without a further call on it. The textures differ in width, so reading a width
 * tells which one is shown. The last test covers the slicing types alone and needs no context.
 */
#include "platform/ui/ImageSkin.h"

#include <gtest/gtest.h>

#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/Scale3Textures.h"
#include "platform/ui/Scale9Textures.h"
#include "platform/ui/SliceImage.h"
#include "platform/ui/ToggleButton.h"

namespace lumi::ui {
namespace {

std::shared_ptr<Texture> texture(int w, int h) { return std::make_shared<Texture>(std::make_shared<TextureRoot>(w, h)); }

// Collects warnings and errors in one list, so a count covers both. The sink points at this object
// and is replaced by the old one in the destructor, while the list still exists.
struct Warnings {
    Warnings() {
        old = KitReport::setSink([this](std::string_view m, bool) { lines.emplace_back(m); });
    }
    ~Warnings() { KitReport::setSink(std::move(old)); }
    std::vector<std::string> lines;
    KitReport::Sink old;
};

class ImageSkinTest : public ::testing::Test {
protected:
    // The widths run from 10 to 14 and serve as the keys of the expected column in the table
    // below.
    std::shared_ptr<Texture> up = texture(10, 10), down = texture(11, 11), disabled = texture(12, 12),
                             selected = texture(13, 13), downSelected = texture(14, 14);
    std::shared_ptr<ToggleButton> toggle = std::make_shared<ToggleButton>();
};

TEST_F(ImageSkinTest, the_texture_shown_follows_the_state_with_the_written_fallbacks) {
    // The rows fix the order of lookup: a texture set for the exact state, then the disabled one
    // for a disabled control, then the selected one for a selected control, then the default. Down
    // and selected without its own texture therefore gives 13, and disabled and selected gives 12,
    // since disabled is asked before selected.
    struct Row {
        const char* name;
        bool enabled, selected, pressed;
        bool giveDown, giveDisabled, giveSelected, giveDownSelected;
        int shown;  // which texture: 10 up, 11 down, 12 disabled, 13 selected, 14 downAndSelected
    } rows[] = {
        {"up", true, false, false, true, true, true, true, 10},
        {"own state", true, false, true, true, true, true, true, 11},
        {"down without its own", true, false, true, false, true, true, true, 10},
        {"disabled", false, false, false, true, true, true, true, 12},
        {"disabled without one", false, false, false, true, false, true, true, 10},
        {"selected", true, true, false, true, true, true, true, 13},
        {"selected without one", true, true, false, true, true, false, true, 10},
        {"down and selected", true, true, true, true, true, true, true, 14},
        {"down and selected without its own", true, true, true, true, true, true, false, 13},
        {"disabled and selected: disabled first", false, true, false, true, true, true, true, 12},
    };
    for (const auto& r : rows) {
        auto context = std::make_shared<ToggleButton>();
        auto skin = std::make_shared<ImageSkin>(up);
        if (r.giveDown) skin->setTextureForState("down", down);
        if (r.giveDisabled) skin->setDisabledTexture(disabled);
        if (r.giveSelected) skin->setSelectedTexture(selected);
        if (r.giveDownSelected) skin->setTextureForState("downAndSelected", downSelected);
        // Attached while the context is still up and unselected, so the setters that follow test
        // that the skin refreshes when the context changes.
        skin->setStateContext(context);
        context->setIsSelected(r.selected);
        context->setIsEnabled(r.enabled);
        if (r.pressed) {
            // A pressed button's state, as its touch handling sets it.
            struct Pressed : ToggleButton {
                std::string currentState() const override { return decorate("down"); }
            };
            auto p = std::make_shared<Pressed>();
            p->setIsSelected(r.selected);
            // Here the context is already in its final state when attached, so the skin has to
            // read the state at once and not wait for a change. Enabled is not copied, as the
            // pressed rows are all enabled.
            skin->setStateContext(p);
        }
        EXPECT_EQ(skin->texture()->root()->width(), r.shown) << r.name;
    }
}

TEST_F(ImageSkinTest, a_state_without_a_colour_shows_the_default_colour_and_changes_refresh_at_once) {
    auto skin = std::make_shared<ImageSkin>(up);
    skin->setStateContext(toggle);
    skin->setDefaultColor(0x336699);
    EXPECT_EQ(skin->color(), 0x336699u);
    skin->setColorForState("upAndSelected", 0xFF0000);
    // The toggle is not selected yet, so a colour for another state must not show.
    EXPECT_EQ(skin->color(), 0x336699u);
    toggle->setIsSelected(true);
    EXPECT_EQ(skin->color(), 0xFF0000u) << "refreshed when the context's state changed";
    // An empty optional removes the entry for the state, and the skin falls back to the default
    // colour although the toggle has not changed.
    skin->setColorForState("upAndSelected", std::nullopt);
    EXPECT_EQ(skin->color(), 0x336699u);
}

TEST_F(ImageSkinTest, unknown_states_are_ignored_with_a_warning_and_a_skin_without_texture_shows_the_placeholder) {
    Warnings warnings;
    auto skin = std::make_shared<ImageSkin>();
    EXPECT_EQ(skin->texture()->width(), 32);
    skin->setTextureForState("pressed", down);
    skin->setColorForState("pressed", 0xFF);
    // The two calls with an unknown state and the one skin without a texture add up to three
    // reports.
    EXPECT_EQ(warnings.lines.size(), 3u);
    EXPECT_EQ(skin->getTextureForState("pressed"), nullptr);
}

TEST_F(ImageSkinTest, the_skin_measures_from_its_texture_unless_sized_and_reports_every_resize) {
    auto skin = std::make_shared<ImageSkin>(up);
    int resizes = 0;
    skin->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    skin->setStateContext(toggle);
    skin->setSelectedTexture(selected);
    toggle->setIsSelected(true);
    EXPECT_EQ(skin->width(), 13);
    // Width and height both go from 10 to 13 but count as one resize.
    EXPECT_EQ(resizes, 1);
    skin->setWidth(51);
    skin->setHeight(51);
    EXPECT_EQ(skin->width(), 51);
    EXPECT_EQ(skin->scaleX(), 1) << "sized, not scaled";
    toggle->setIsSelected(false);
    EXPECT_EQ(skin->width(), 51) << "an explicit size holds across textures";
    // The two setters each added one resize, making three. The change back to the 10 wide texture
    // added none, because both sizes are explicit by now.
    EXPECT_EQ(resizes, 3);
    // Without arguments it drops the explicit size and measures from the texture again; with
    // arguments it sets both sides in one step. Each call adds one resize, which gives five.
    skin->readjustSize();
    EXPECT_EQ(skin->width(), 10);
    skin->readjustSize(20, 30);
    EXPECT_EQ(skin->height(), 30);
    EXPECT_EQ(resizes, 5);
}

TEST_F(ImageSkinTest, a_disposed_skin_touches_no_texture) {
    auto skin = std::make_shared<ImageSkin>(up);
    skin->setStateContext(toggle);
    skin->dispose();
    // Both the direct setter and the state change below would normally refresh the texture, and
    // neither may bring one back after dispose().
    skin->setDefaultTexture(down);
    toggle->setIsSelected(true);
    EXPECT_EQ(skin->texture(), nullptr);
}

TEST(SliceTexturesTest, three_and_nine_slices_from_ratios_cut_as_the_layout_asks) {
    auto t = texture(200, 40);
    // The ratios apply to the side being cut: 200 gives 50 and 100 across, leaving 50 for the
    // third slice, while the vertical cut of the same texture uses its height of 40 and gives 10
    // and 20.
    auto h = Scale3Textures::fromRatios(t, 0.25, 0.5);
    EXPECT_EQ(h->firstRegionSize, 50);
    EXPECT_EQ(h->secondRegionSize, 100);
    EXPECT_TRUE(h->horizontal());
    auto v = Scale3Textures::fromRatios(t, 0.25, 0.5, "vertical");
    EXPECT_EQ(v->firstRegionSize, 10);
    EXPECT_EQ(v->secondRegionSize, 20);
    // Here the ratios are x, y, width and height of the middle: 10 and 80 from the width of 100,
    // 10 and 30 from the height of 50.
    auto nine = Scale9Textures::fromRatios(texture(100, 50), 0.1, 0.2, 0.8, 0.6);
    EXPECT_EQ(nine->grid, (Rectangle{10, 10, 80, 30}));
    SliceImage image(h);
    image.setWidth(400);
    EXPECT_EQ(image.scaleX(), 1);
    EXPECT_EQ(image.rectWidth(), 400);
    // A horizontal three-slice becomes a grid whose middle spans the full height of 40, so there
    // is no cut across the other axis.
    EXPECT_EQ(*image.scale9Grid(), (Rectangle{50, 0, 100, 40}));
}

}  // namespace
}  // namespace lumi::ui
