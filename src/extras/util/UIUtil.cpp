/*
 * Assembles the tournament scroll bars from the view's textures. Each bar gets a sliced thumb and
 * track plus two arrows made from one texture, one of them mirrored, and createScrollBar joins the
 * four before the direction is set. The horizontal and vertical versions differ in textures, grids
 * and the arrow that is flipped.
 */
#include "extras/util/UIUtil.h"

#include <cmath>

#include "platform/geom/Rectangle.h"
#include "platform/ui/Direction.h"
#include "platform/ui/ImageSkin.h"
#include "platform/ui/Scale9Textures.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliceImage.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

namespace {

// The grid marks the part of the texture that stretches, and what lies outside it keeps its size.
// The vertical grids are the horizontal ones with x and y swapped.
std::shared_ptr<DisplayObject> sliced(BaseLayoutView& view, const char* texture, Rectangle grid) {
    auto textures = std::make_shared<ui::Scale9Textures>();
    textures->texture = view.getTexture(texture);
    textures->grid = grid;
    return std::make_shared<ui::SliceImage>(textures);
}

// An arrow skin, mirrored in place when asked: the scale flips it about its far edge, which
// the pivot then puts back where the unflipped skin stands.
std::shared_ptr<DisplayObject> arrow(BaseLayoutView& view, const char* texture, bool flipX, bool flipY) {
    auto skin = std::make_shared<ui::ImageSkin>(view.getTexture(texture));
    skin->setWidth(UIUtil::ARROW_SIZE);
    skin->setHeight(UIUtil::ARROW_SIZE);
    if (flipX) {
        skin->setScaleX(-skin->scaleX());
        // The pivot is in the skin's unscaled units, hence the division; abs is needed as the
        // scale is already negative. At a size of 40 and a scale of 0.5 the pivot would move by
        // 80. The size must be set before this, because it determines the scale.
        skin->setPivotX(skin->pivotX() + UIUtil::ARROW_SIZE / std::abs(skin->scaleX()));
    }
    if (flipY) {
        skin->setScaleY(-skin->scaleY());
        skin->setPivotY(skin->pivotY() + UIUtil::ARROW_SIZE / std::abs(skin->scaleY()));
    }
    return skin;
}

}  // namespace

std::shared_ptr<ui::ScrollBar> UIUtil::createScrollBar(std::shared_ptr<DisplayObject> thumbSkin,
                                                       std::shared_ptr<DisplayObject> trackSkin,
                                                       std::shared_ptr<DisplayObject> decrementSkin,
                                                       std::shared_ptr<DisplayObject> incrementSkin) {
    return ui::ScrollBar::withPlainButtons(std::move(thumbSkin), std::move(trackSkin), std::move(decrementSkin),
                                           std::move(incrementSkin));
}

std::shared_ptr<ui::ScrollBar> UIUtil::createHorizontalTournamentScrollBar(BaseLayoutView& view) {
    auto bar = createScrollBar(sliced(view, "HUD_Tournament_Slider01", {19, 0, 7, 51}),
                               sliced(view, "HUD_Tournament_Slide01", {5, 15, 7, 20}),
                               arrow(view, "HUD_Tournament_Arrow", true, false),
                               arrow(view, "HUD_Tournament_Arrow", false, false));
    bar->setDirection(ui::Direction::Horizontal);
    return bar;
}

std::shared_ptr<ui::ScrollBar> UIUtil::createVerticalTournamentScrollBar(BaseLayoutView& view) {
    auto bar = createScrollBar(sliced(view, "HUD_Tournament_Slider01_Vert", {0, 19, 51, 7}),
                               sliced(view, "HUD_Tournament_Slide01_Vert", {15, 5, 20, 7}),
                               arrow(view, "HUD_Tournament_Arrow_Vert", false, false),
                               arrow(view, "HUD_Tournament_Arrow_Vert", false, true));
    bar->setDirection(ui::Direction::Vertical);
    return bar;
}

}  // namespace lumi
