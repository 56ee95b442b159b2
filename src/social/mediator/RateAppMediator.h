#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/value/ValueList.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class DisplayMessageBoxSignal;
class IAppRatingService;
class IPlayerService;
class IViralService;
class PopupSignal;
class RateAppPendingAward;
class RateAppView;
class SystemBrowser;

// The rating prompt's controller. The pop-up answers "RateAppSignal" only while the player's
// inbox holds a rating award (the last one wins) and the pop-up is hidden; otherwise the
// queue's entry ends at once. Rating shows the "THANK YOU!" box with the award's chips, turns
// the prompt off, opens the store page and claims the award once the chips have landed;
// closing asks again later. Every show ends the queue's entry exactly once: at the end of the
// hide after closing, or after the chips' flight after rating.
class RateAppMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* ON_SHOW = "OnShow";
    static constexpr const char* ON_HIDE = "OnHide";
    static constexpr const char* ON_CLICK = "OnClick";
    static constexpr const char* THANK_YOU_TITLE = "THANK YOU!";
    static constexpr const char* THANK_YOU_MESSAGE = "AWARDED";
    static constexpr const char* COLLECT = "COLLECT";

    void inject(Injector& in) override;

    void rate();
    void close();

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

private:
    void onRateApp(const ValueList& values);
    void hide();
    void onHidden();
    void onChipsLanded(const std::shared_ptr<RateAppPendingAward>& award);
    void finishEntry();
    std::shared_ptr<RateAppPendingAward> lastRatingAward() const;
    // Plays a view animation under its own name on the view's scheduler; false when it cannot
    // play (the completion is then the caller's).
    bool playTracked(std::string_view name, std::function<void()> completed = {});
    std::function<void()> whileAlive(std::function<void(RateAppMediator&)> step);

    std::shared_ptr<PopupSignal> rateAppSignal_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<IAppRatingService> rating_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<SystemBrowser> browser_;
    std::string ratingUrl_;

    std::function<void()> done_;
    std::shared_ptr<RateAppPendingAward> award_;
    bool rated_ = false;
};

}  // namespace lumi
