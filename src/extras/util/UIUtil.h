#pragma once

#include <memory>

namespace lumi {

class BaseLayoutView;
class DisplayObject;

namespace ui {
class ScrollBar;
}

// The skinned scroll bars of the tournament screens, their art taken from the given screen's
// bundles: the horizontal one of the side bar's carousel and the vertical one of the
// my-tournaments pop-up.
class UIUtil {
public:
    static constexpr double ARROW_SIZE = 51;

    // A bar whose four parts are plain buttons without the theme's styling, each showing the
    // given skin.
    static std::shared_ptr<ui::ScrollBar> createScrollBar(std::shared_ptr<DisplayObject> thumbSkin,
                                                          std::shared_ptr<DisplayObject> trackSkin,
                                                          std::shared_ptr<DisplayObject> decrementSkin,
                                                          std::shared_ptr<DisplayObject> incrementSkin);
    static std::shared_ptr<ui::ScrollBar> createHorizontalTournamentScrollBar(BaseLayoutView& view);
    static std::shared_ptr<ui::ScrollBar> createVerticalTournamentScrollBar(BaseLayoutView& view);
};

}  // namespace lumi
