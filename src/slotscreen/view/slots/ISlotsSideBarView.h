#pragma once

namespace lumi {

class SlotsTemplateControlsView;

// The slot tournament side bar as the control bar drives it; the slot-extras library owns the
// real one.
class ISlotsSideBarView {
public:
    virtual ~ISlotsSideBarView() = default;

    // The bar that hosts it.
    virtual void setSlotsControls(SlotsTemplateControlsView* controls) = 0;
    virtual void showNonFtueContent() = 0;
    virtual void hideNonFtueContent() = 0;
};

}  // namespace lumi
