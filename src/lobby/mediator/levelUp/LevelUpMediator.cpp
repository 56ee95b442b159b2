/*
 * Shows a level-up award and collects it, with an optional feed post in between. The queue's
 * signal leads to show() and the button to collect(); goOn() then claims the award and plays the
 * hide animation, after which hidden() queues the promotions and lets the queue go on. collect()
 * calls goOn() directly or waits for the first of several answers, and sharing_ together with
 * shareToken_ lets one answer through per share. award_ and done_ belong to a single showing and
 * are emptied at its end or when the screen leaves the stage.
 */
#include "lobby/mediator/levelUp/LevelUpMediator.h"

#include <utility>

#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAppRatingService.h"
#include "core/service/IFacebookService.h"
#include "core/service/IPromotionsService.h"
#include "core/service/IViralService.h"
#include "core/signals/FacebookServiceSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "lobby/util/RewardClaim.h"
#include "lobby/view/levelUp/LevelUpView.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ToggleButton.h"
#include "platform/value/Object.h"
#include "screen/util/IOdometer.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/util/IActivationGate.h"
#include "server/util/UrlQuery.h"

namespace lumi {

LevelUpMediator::~LevelUpMediator() { dropFeedWait(); }

void LevelUpMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(player_);
    in.fill(players_);
    in.fill(viral_);
    in.fill(facebook_);
    in.fill(rating_);
    in.fill(promotions_);
    in.fill(activation_);
    in.fill(showSignal_, SHOW_SIGNAL);
    in.fill(feedPosted_, FEED_POSTED);
    in.fill(feedCanceled_, FEED_CANCELED);
    Value value;
    // A missing or null value leaves the member unchanged.
    if (in.fill(value, "facebookCanvasPage") && !value.isNullish()) canvasPage_ = Coercion::toText(value);
    value = Value();
    if (in.fill(value, "platform") && !value.isNullish()) platform_ = Coercion::toText(value);
}

std::shared_ptr<BaseLayoutView> LevelUpMediator::getView() {
    auto view = injectedView<LevelUpView>();
    view_ = view;
    return view;
}

std::function<void()> LevelUpMediator::whileAlive(void (LevelUpMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    return [weak, step] {
        if (auto me = std::static_pointer_cast<LevelUpMediator>(weak.lock())) ((*me).*step)();
    };
}

// The path is appended as it is, so canvasPage has to end with a slash. For player 42 with ticket
// 7 the link leads to feeds/level_up_clicker with ticketId 7 and kxSrc level_up_clicker_42;
// without a ticket it leads to feeds/level_up with the same kxSrc.
std::string LevelUpMediator::shareLink(const std::string& canvasPage, const LevelUpPendingAward& award,
                                       const std::string& playerId) {
    const std::string source = "level_up_clicker_" + playerId;
    if (award.rewardTicketId) {
        return appendQuery(canvasPage + "feeds/level_up_clicker", {{"ticketId", *award.rewardTicketId}, {"kxSrc", source}});
    }
    return appendQuery(canvasPage + "feeds/level_up", {{"kxSrc", source}});
}

void LevelUpMediator::layoutComplete() {
    auto screen = view();
    if (!screen) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    if (showSignal_) {
        addNamedSignal(*showSignal_, ListenerManager::signalListener([weak](const ValueList& values) {
                           const auto done = values.empty() ? nullptr : values.back().asHost<FunctionValue>();
                           // Built before the mediator is looked up, so the queue is released even
                           // when the mediator is already gone.
                           std::function<void()> finish = [done] {
                               if (done) done->call({});
                           };
                           auto me = std::static_pointer_cast<LevelUpMediator>(weak.lock());
                           if (!me) return finish();
                           // The award comes first and the done callback last. A single value can
                           // only be the callback, so the award is then null and show() hands the
                           // turn back at once.
                           me->show(values.size() > 1 ? values.front().asHost<LevelUpPendingAward>() : nullptr,
                                    std::move(finish));
                       }),
                       SHOW_SIGNAL);
    }
    if (auto button = screen->collectButton()) {
        addListener(button.get(), ui::Button::TRIGGERED, ListenerManager::eventListener([weak](Event&) {
                        if (auto me = std::static_pointer_cast<LevelUpMediator>(weak.lock())) me->collect();
                    }));
    }
    screen->setVisible(false);
}

void LevelUpMediator::show(std::shared_ptr<LevelUpPendingAward> award, std::function<void()> done) {
    auto screen = view();
    if (!screen || !award) {
        if (done) done();
        return;
    }
    done_ = std::move(done);
    award_ = std::move(award);
    // Left set by the previous collect(); without this the button would do nothing in the next
    // showing.
    collecting_ = false;
    if (auto stars = screen->starsSkeleton()) stars->reset();
    if (auto level = screen->levelText()) {
        level->setDuration(0);
        level->force(award_->level);
    }
    for (const auto& odometer : {screen->rewardText(), screen->vipRewardText()}) {
        if (!odometer) continue;
        odometer->setDuration(COUNT_SECONDS);
        odometer->force(0);
    }
    screen->setVisible(true);
    screen->playSound("LevelUp");
    const bool loggedIn = facebook_ && facebook_->isLoggedIn();
    // Sharing is offered, and preselected, only to a player who is logged in. For others the
    // toggle is off as well as out of sight, so collect() goes straight on.
    if (auto share = screen->shareContainer()) share->setVisible(loggedIn);
    if (auto toggle = screen->shareToggle()) toggle->setIsSelected(loggedIn);
    const auto& local = screen->viewProcessManager();
    if (auto played = screen->playAnimation("OnShow"); played && local) {
        local->completeTween("OnShow");
        local->addTween("OnShow", played);
    }
    if (auto reward = screen->rewardText()) {
        reward->setDuration(0);
        reward->force(award_->chips());
    }
}

void LevelUpMediator::collect() {
    auto screen = view();
    // A second tap during the share or the hide animation is ignored, as is one before an award
    // has been shown.
    if (!screen || !award_ || collecting_) return;
    collecting_ = true;
    // Comes before the decision about sharing, so both ways into the claim run with player updates
    // disabled.
    if (players_) players_->setDisablePlayerUpdate(true);
    const auto toggle = screen->shareToggle();
    const bool share = toggle && toggle->isSelected() && facebook_ && facebook_->isLoggedIn();
    if (!share) return goOn();
    sharing_ = true;
    // Numbers each wait. The whenActive callback has no connection that could be cut, so one left
    // over from share 1 may arrive during share 2; it then compares 1 with 2 and does nothing.
    const int token = ++shareToken_;
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    auto answered = [weak, token] {
        auto me = std::static_pointer_cast<LevelUpMediator>(weak.lock());
        if (me && me->sharing_ && me->shareToken_ == token) me->goOn();
    };
    if (feedPosted_) posted_ = feedPosted_->addOnce([answered](const ValueList&) { answered(); });
    if (feedCanceled_) canceled_ = feedCanceled_->addOnce([answered](const ValueList&) { answered(); });
    // The share dialog of that platform gives no answer of its own: coming back counts as posted.
    if (platform_ == "IOS" && activation_) activation_->whenActive(answered);
    const auto identity = player_ ? player_->identity() : nullptr;
    auto feed = Object::make();
    feed->set("link", Value(shareLink(canvasPage_, *award_, identity ? identity->userId() : std::string())));
    // Published last: the listeners are connected and the link is built from award_ by now, so an
    // answer given during this call can run goOn() without harm to the steps above.
    facebook_->publishFeed(Value(feed));
}

// Clearing sharing_ silences the whenActive callback, which cannot be disconnected; the two signal
// connections are cut directly. Calling it with no wait under way changes nothing.
void LevelUpMediator::dropFeedWait() {
    sharing_ = false;
    posted_.disconnect();
    canceled_.disconnect();
}

void LevelUpMediator::goOn() {
    auto screen = view();
    // Done before the claim, so that a second answer, such as a post signal after the app became
    // active again, finds no wait to end.
    dropFeedWait();
    if (!screen || !award_) return;
    // The local copy keeps the award alive to the end of this method, even if award_ is emptied in
    // the meantime.
    const auto award = award_;
    const auto button = screen->collectButton();
    const Point start = button ? RewardClaim::centreOf(*button) : Point{0, 0};
    // The flight claims the award and takes it out of the inbox as it starts.
    RewardClaim(players_, player_, viral_).flyToHud({award}, start);
    if (rating_) rating_->onLevelUp(award->level);
    const auto& local = screen->viewProcessManager();
    // The player may collect while the opening animation still runs; it is dropped here so that it
    // does not play against OnHide.
    if (local) local->killTween("OnShow");
    auto played = screen->playAnimation("OnHide");
    // Without an animation or a scheduler no completion would ever arrive, so the closing step
    // runs at once.
    if (!played || !local) return hidden();
    auto step = whileAlive(&LevelUpMediator::hidden);
    played->setCallback(TweenEvent::Complete, [step](Animation&, const ValueList&) { step(); });
    local->completeTween("OnHide");
    local->addTween("OnHide", played);
}

void LevelUpMediator::hidden() {
    if (auto screen = view()) screen->setVisible(false);
    award_.reset();
    if (auto queue = popupQueue()) {
        std::weak_ptr<IPromotionsService> promotions = promotions_;
        // Queued before done runs below, so the promotions are already in line when the queue
        // moves on. The entry holds the service weakly and calls done itself if the service is
        // gone, because otherwise the queue would wait on it for ever.
        queue->enqueue(PROMOTIONS_POPUP, [promotions](PopupQueue::Done done) {
            auto service = promotions.lock();
            if (!service) return done();
            service->showPromotionsWithGameType(PROMOTIONS_TRIGGER, false, std::move(done));
        });
    }
    // Moved out before the call, so the callback can lead to a new show() that stores its own, and
    // a later removal from the stage does not call this one again.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

void LevelUpMediator::onRemoveFromStage() {
    // A feed answer that arrives after the removal must not start a claim, so the wait ends first.
    dropFeedWait();
    // A pop-up that goes with its screen while it shows lets the queue go on.
    auto done = std::move(done_);
    done_ = nullptr;
    award_.reset();
    if (done) done();
}

}  // namespace lumi
