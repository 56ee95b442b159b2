#pragma once

#include <cstdint>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

// The machine's paytable, hosted by the control bar under "Paytable": a screen built from the
// bundle "Paytable" and its layout "Paytable_layout", which also loads the bundles the machine's
// screen adds (the theme's, holding the machine's help pages). Its pages are still to come.
class SlotsTemplatePaytableView : public BaseLayoutView {
public:
    static constexpr const char* SCREEN_NAME = "Paytable";
    static constexpr const char* LAYOUT_NAME = "Paytable_layout";

    explicit SlotsTemplatePaytableView(int32_t specId) : specId_(specId) {
        setName(SCREEN_NAME);
        setLayoutName(LAYOUT_NAME);
        _showActivity = false;
    }

    int32_t specId() const { return specId_; }

private:
    int32_t specId_;
};

}  // namespace lumi
