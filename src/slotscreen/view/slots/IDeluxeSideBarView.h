#pragma once

namespace lumi {

// The in-game side bar as the control bar drives it; the lobby library owns the real one.
class IDeluxeSideBarView {
public:
    virtual ~IDeluxeSideBarView() = default;

    // Its bank, missions, wheel and tournament buttons.
    virtual void enableButtons() = 0;
    virtual void disableButtons() = 0;
    virtual void showNonFtueContent() = 0;
    virtual void hideNonFtueContent() = 0;
};

}  // namespace lumi
