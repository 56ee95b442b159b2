#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class IAppRatingService;
class SlotsTemplatePayoutFrameView;

// The payout frame's controller: the touches and the dismissal rules, the auto close under
// auto spin, the tracked hide animation, the rating prompt's big-win hook and the hand-back to
// the pop-up queue.
//
// A dismissal (a touch on the catcher that ends, "popup.dismiss", or the auto close) counts
// only once the frame has been up for 2 whole seconds of the wall clock; earlier ones are
// dropped, not kept. The auto close and "HideBigWin" run on the frame's screen scheduler.
class SlotsTemplatePayoutFrameMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* AUTO_CLOSE = "autoClose";
    static constexpr const char* HIDE_ANIMATION = "HideBigWin";
    static constexpr int64_t MINIMUM_SHOWN_SECONDS = 2;
    static constexpr double AUTO_CLOSE_SECONDS = 3;

    void inject(Injector& in) override;

    // Dismisses when the rules allow.
    void dismiss();

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

private:
    std::shared_ptr<SlotsTemplatePayoutFrameView> frame() const;
    std::function<void()> whileAlive(void (SlotsTemplatePayoutFrameMediator::*step)());
    void onFrameShow();
    void onHideComplete();
    static int64_t nowMs();

    std::shared_ptr<IAppRatingService> rating_;
    std::optional<int64_t> shownAtMs_;
};

}  // namespace lumi
