/*
 * Carries the shared life cycle of the tournament pop-ups. A showing starts with keepCallbacks and
 * showPopup, may pass through shareFeed, and ends with finish, which empties the stored callbacks.
 * Steps that run later, from buttons, signals or tweens, are wrapped by whileAlive so that they do
 * nothing on a view that is gone. A registry of raw pointers by screen name enforces a single
 * instance and is cleared on disposal or destruction.
 */
#include "extras/view/slots/SlotsTournamentPopupView.h"

#include <map>

#include "core/schedule/MiniProcessManager.h"
#include "core/service/IFacebookService.h"
#include "core/service/IViralService.h"
#include "core/signals/FacebookServiceSignal.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ToggleButton.h"
#include "platform/value/Object.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/util/IActivationGate.h"

namespace lumi {

namespace {

// The transparent comparator lets liveInstance search by string_view without building a string.
// The map does not own the views.
std::map<std::string, SlotsTournamentPopupView*, std::less<>>& liveInstances() {
    static std::map<std::string, SlotsTournamentPopupView*, std::less<>> live;
    return live;
}

}  // namespace

SlotsTournamentPopupView::SlotsTournamentPopupView(const std::string& screenName, bool withCards,
                                                   const char* singletonError) {
    auto& live = liveInstances();
    // Thrown before registering; the destructor does not run for a constructor that throws, so the
    // first view's entry stays intact.
    if (live.count(screenName)) throw Error(singletonError, 0, "Error");
    live[screenName] = this;
    setName(screenName);
    setLayoutName(screenName + "_layout");
    if (withCards) resourceBundleDependencies().push_back("TournamentCards");
    _showActivity = false;
}

SlotsTournamentPopupView::~SlotsTournamentPopupView() { releaseInstance(); }

SlotsTournamentPopupView* SlotsTournamentPopupView::liveInstance(std::string_view screenName) {
    const auto& live = liveInstances();
    const auto found = live.find(screenName);
    return found == live.end() ? nullptr : found->second;
}

void SlotsTournamentPopupView::releaseInstance() {
    auto& live = liveInstances();
    // The pointer check matters when a view is disposed, a new one takes its name, and the old one
    // is destroyed afterwards: the new entry must survive.
    if (const auto found = live.find(name()); found != live.end() && found->second == this) live.erase(found);
}

void SlotsTournamentPopupView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(facebook_);
    in.fill(viral_);
    in.fill(playerService_);
    in.fill(slotsPlayer_);
    in.fill(activation_);
    in.fill(feedPosted_, "fb_feed_posted");
    in.fill(feedCanceled_, "fb_feed_canceled");
    canvasPage_ = in.value("facebookCanvasPage").asString().value_or("");
    platform_ = in.value("platform").asString().value_or("");
}

std::function<void()> SlotsTournamentPopupView::whileAlive(std::function<void(SlotsTournamentPopupView&)> step) {
    // Empty until a shared_ptr owns the view, so a step wrapped in a constructor would never run.
    // While a step runs, the locked pointer keeps the view alive.
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    return [weak, step = std::move(step)] {
        auto view = std::static_pointer_cast<SlotsTournamentPopupView>(weak.lock());
        if (view && !view->removed()) step(*view);
    };
}

bool SlotsTournamentPopupView::popupVisible() const { return shown_ && visible(); }

void SlotsTournamentPopupView::hidePopup() {
    setVisible(false);
    shown_ = false;
}

void SlotsTournamentPopupView::keepCallbacks(std::function<void()> onComplete, std::function<void()> done) {
    onComplete_ = std::move(onComplete);
    done_ = std::move(done);
    closing_ = false;
}

void SlotsTournamentPopupView::showPopup() {
    shown_ = true;
    setVisible(true);
}

void SlotsTournamentPopupView::setUpSharing() {
    const bool loggedIn = facebook_ && facebook_->isLoggedIn();
    if (auto toggle = std::dynamic_pointer_cast<ui::ToggleButton>(getControl("ShareToggle", true))) {
        toggle->setVisible(loggedIn);
        toggle->setIsSelected(loggedIn);
    }
    if (auto label = getControl("ShareLabel", true)) label->setVisible(loggedIn);
}

bool SlotsTournamentPopupView::shareSelected() const {
    auto toggle = std::dynamic_pointer_cast<ui::ToggleButton>(const_cast<SlotsTournamentPopupView*>(this)->getControl("ShareToggle", true));
    // A toggle hidden for a logged-out player does not count, whatever its selection.
    return toggle && toggle->visible() && toggle->isSelected();
}

void SlotsTournamentPopupView::shareFeed(std::function<void()> then) {
    dropFeedListeners();
    // The copies of the wrapped step share this one function. It is emptied before it is called,
    // so whichever report comes first continues and later ones find nothing.
    auto once = std::make_shared<std::function<void()>>(std::move(then));
    auto reported = whileAlive([once](SlotsTournamentPopupView& view) {
        view.dropFeedListeners();
        if (auto next = std::exchange(*once, nullptr)) next();
    });
    // Both listeners are in place before publishFeed, so an answer given during that call is not
    // missed.
    if (feedPosted_) posted_ = listenerManager().addOnceListener(*feedPosted_, [reported](const ValueList&) { reported(); });
    if (feedCanceled_) canceled_ = listenerManager().addOnceListener(*feedCanceled_, [reported](const ValueList&) { reported(); });
    if (platform_ == "IOS" && activation_) {
        // Coming back from the native dialog counts as posted.
        activationWanted_ = std::make_shared<bool>(true);
        std::weak_ptr<bool> wanted = activationWanted_;
        std::weak_ptr<FacebookServiceSignal> posted = feedPosted_;
        // The gate's callback holds only weak references. It does nothing once the flag is
        // cleared, replaced by a later post or destroyed with the pop-up.
        activation_->whenActive([wanted, posted] {
            auto still = wanted.lock();
            if (auto signal = posted.lock(); still && *still && signal) signal->dispatch(Value(0));
        });
    }
    if (!facebook_) return reported();
    auto feed = Object::make();
    feed->set("link", Value(canvasPage_ + feedPath()));
    facebook_->publishFeed(Value(feed));
}

void SlotsTournamentPopupView::dropFeedListeners() {
    posted_.disconnect();
    canceled_.disconnect();
}

void SlotsTournamentPopupView::dropActivationListener() {
    // Clearing the value as well as releasing it also stops a callback that has already locked the
    // flag.
    if (activationWanted_) *activationWanted_ = false;
    activationWanted_.reset();
}

void SlotsTournamentPopupView::playOnShow() {
    auto scheduler = viewProcessManager();
    if (!scheduler || !hasAnimation(ON_SHOW)) return;
    // Ends a run left over from an earlier showing before the new one takes the same name.
    scheduler->killTween(ON_SHOW);
    if (auto played = playAnimation(ON_SHOW)) scheduler->addTween(ON_SHOW, played);
}

void SlotsTournamentPopupView::stopOnShow() {
    if (auto scheduler = viewProcessManager()) scheduler->killTween(ON_SHOW);
}

void SlotsTournamentPopupView::playOnHide(std::function<void()> then) {
    auto scheduler = viewProcessManager();
    auto played = scheduler && hasAnimation(ON_HIDE) ? playAnimation(ON_HIDE) : nullptr;
    if (!played) {
        if (then) then();
        return;
    }
    scheduler->killTween(ON_HIDE);
    if (then) {
        auto next = whileAlive([then](SlotsTournamentPopupView&) { then(); });
        played->setCallback(TweenEvent::Complete, [next](Animation&, const ValueList&) { next(); });
    }
    scheduler->addTween(ON_HIDE, played);
}

void SlotsTournamentPopupView::finish() {
    // The state is cleared and each callback is taken out of its field before it is called, so a
    // nested finish cannot run the same callback twice.
    shown_ = false;
    if (auto done = std::exchange(done_, nullptr)) done();
    if (auto complete = std::exchange(onComplete_, nullptr)) complete();
}

void SlotsTournamentPopupView::onButton(const char* name, void (SlotsTournamentPopupView::*step)()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(getControl(name, true));
    if (!button) return;
    auto call = whileAlive([step](SlotsTournamentPopupView& view) { (view.*step)(); });
    listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [call](Event&) { call(); });
}

void SlotsTournamentPopupView::onDispose() {
    // Frees the screen name at disposal, so a successor can be built while references to this view
    // remain. The callbacks are dropped without being called.
    releaseInstance();
    dropFeedListeners();
    dropActivationListener();
    onComplete_ = nullptr;
    done_ = nullptr;
}

}  // namespace lumi
