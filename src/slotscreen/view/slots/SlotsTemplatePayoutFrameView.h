#pragma once

#include <cstdint>
#include <memory>

#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

// The machine's big-win payout frame, as far as the slot screen sets it up: a screen built from
// the bundle "Payout" and its layout "Payout_layout", made with the machine's spec id and the
// control bar whose counter it follows. Its celebrations are still to come; for now it keeps
// what the slot screen gives it.
class SlotsTemplatePayoutFrameView : public BaseLayoutView {
public:
    static constexpr const char* SCREEN_NAME = "Payout";
    static constexpr const char* LAYOUT_NAME = "Payout_layout";

    enum class MysteryJackpot { Undecided, ChestShown, ChestHidden, Disabled };

    SlotsTemplatePayoutFrameView(int32_t specId, std::weak_ptr<BaseLayoutView> controls);

    int32_t specId() const { return specId_; }
    std::shared_ptr<BaseLayoutView> controls() const { return controls_.lock(); }

    // The bar's counter reached its target.
    void onBangupComplete() { ++bangupCompletes_; }
    int bangupCompletes() const { return bangupCompletes_; }

    // The help page of the mystery jackpot; a value that is no number keeps the page it had.
    int32_t mysteryJackpotHelpPage() const { return mysteryJackpotHelpPage_; }
    void setMysteryJackpotHelpPage(const Value& page);

    void showMysteryJackpotChest() { mysteryJackpot_ = MysteryJackpot::ChestShown; }
    // Free spins hide the chest until they end.
    void hideMysteryJackpotChest(bool hasMysteryJackpot) {
        if (hasMysteryJackpot) mysteryJackpot_ = MysteryJackpot::ChestHidden;
    }
    void disableMysteryJackpot() { mysteryJackpot_ = MysteryJackpot::Disabled; }
    MysteryJackpot mysteryJackpot() const { return mysteryJackpot_; }

private:
    int32_t specId_;
    std::weak_ptr<BaseLayoutView> controls_;
    int bangupCompletes_ = 0;
    int32_t mysteryJackpotHelpPage_ = 0;
    MysteryJackpot mysteryJackpot_ = MysteryJackpot::Undecided;
};

}  // namespace lumi
