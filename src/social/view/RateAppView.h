#pragma once

#include "screen/view/BaseLayoutView.h"

namespace lumi {

// The rating prompt's pop-up, a sub-screen of a game screen's HUD bar: the screen (and its
// bundle) "RateUs" with the layout "RateUs_layout", which holds "RateButton", "CloseButton"
// and the animations "OnShow", "OnHide" and "OnClick". Its controller does the rest.
class RateAppView : public BaseLayoutView {
public:
    static constexpr const char* CLASS_NAME = "RateAppView";
    static constexpr const char* SCREEN_NAME = "RateUs";
    static constexpr const char* LAYOUT_NAME = "RateUs_layout";

    RateAppView() {
        setName(SCREEN_NAME);
        setLayoutName(LAYOUT_NAME);
        _showActivity = false;
    }
};

}  // namespace lumi
