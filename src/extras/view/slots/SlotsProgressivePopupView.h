#pragma once

#include <functional>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

// A progressive pop-up that nothing in the game opens yet, kept mapped with its controller:
// onShow shows it with "OnShow" when it is hidden; "CloseButton" plays "OnHide", then hides it
// and runs the two callbacks, each once.
class SlotsProgressivePopupView : public BaseLayoutView {
public:
    static constexpr const char* NAME = "ProgressivePopup";
    static constexpr const char* LAYOUT = "ProgressivePopup_layout";

    SlotsProgressivePopupView();

    void onShow(std::function<void()> onComplete, std::function<void()> onPopupComplete);

protected:
    void layoutComplete() override;
    void onDispose() override;

private:
    void onClose();
    void finish();

    std::function<void()> onComplete_, onPopupComplete_;
    bool closing_ = false;
};

}  // namespace lumi
