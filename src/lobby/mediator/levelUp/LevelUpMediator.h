#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/event/Connection.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class FacebookServiceSignal;
class IActivationGate;
class IAppRatingService;
class IFacebookService;
class IPlayerService;
class IPromotionsService;
class IViralService;
class LevelUpPendingAward;
class LevelUpView;
class ShowLevelUpSignal;
class VTGSlotsPlayerModel;

// The full level-up pop-up's controller. On "ShowLevelUpSignal" it shows the award's level and
// chips and, for a player logged in to the social network, a preselected share option. Collect
// (once per award) shares the level-up when asked and waits for the network's answer, then
// flies the chips to the HUD, claims the award and slides the pop-up out; level-up promotions
// are queued behind it and the pop-up queue gets its turn back.
class LevelUpMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* SHOW_SIGNAL = "ShowLevelUpSignal";
    static constexpr const char* FEED_POSTED = "fb_feed_posted";
    static constexpr const char* FEED_CANCELED = "fb_feed_canceled";
    static constexpr const char* PROMOTIONS_POPUP = "PromotionsLevelUp";
    static constexpr const char* PROMOTIONS_TRIGGER = "level_up";
    static constexpr double COUNT_SECONDS = 1;

    ~LevelUpMediator() override;
    void inject(Injector& in) override;

    void show(std::shared_ptr<LevelUpPendingAward> award, std::function<void()> done);
    // The collect button's.
    void collect();

    // The share link of an award for the player: the canvas page's level-up feed, its query
    // values percent-encoded.
    static std::string shareLink(const std::string& canvasPage, const LevelUpPendingAward& award,
                                 const std::string& playerId);

    const std::shared_ptr<LevelUpPendingAward>& award() const { return award_; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;
    void onRemoveFromStage() override;

private:
    void goOn();
    void hidden();
    void dropFeedWait();
    std::shared_ptr<LevelUpView> view() const { return view_.lock(); }
    std::function<void()> whileAlive(void (LevelUpMediator::*step)());

    std::weak_ptr<LevelUpView> view_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<IAppRatingService> rating_;
    std::shared_ptr<IPromotionsService> promotions_;
    std::shared_ptr<IActivationGate> activation_;
    std::shared_ptr<ShowLevelUpSignal> showSignal_;
    std::shared_ptr<FacebookServiceSignal> feedPosted_;
    std::shared_ptr<FacebookServiceSignal> feedCanceled_;
    std::string canvasPage_;
    std::string platform_;

    std::shared_ptr<LevelUpPendingAward> award_;
    std::function<void()> done_;
    bool collecting_ = false;
    bool sharing_ = false;
    // Counts the shares, so that a foreground return meant for an earlier one does nothing.
    int shareToken_ = 0;
    Connection posted_;
    Connection canceled_;
};

}  // namespace lumi
