/*
 * Runs the level-up slide-in and the full level-up pop-up with their real mediators, while
 * recording fakes stand in for the services around them. The bed's constructor puts the mediators,
 * fakes and signals in place; a test then opens one view, sends a request through a signal and
 * steps the bed on. Sounds, feeds, promotions and callbacks end up as lines in one shared log, so
 * a test can check their order across objects as well as their number. The views are null until
 * opened, so opening comes before any helper that reads them.
 */
#pragma once

// The level-up slide-in on the "hud" layer of the lobby bed: its bundle holds the odometer
// "Reward" and plain-tween "OnShow" and "OnHide" of 0.3 s each; its sounds are written to `log`
// ("sound X"), the claim is a held fake, player updates a recording fake. The slide-in slot is
// the bed's own counted signal. The full pop-up's bundle is alike (see openPopup).

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/signals/ShowMultiLevelUpSignal.h"
#include "lobby/context/LevelUpBindings.h"
#include "core/service/IAppRatingService.h"
#include "core/service/IFacebookService.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/FacebookServiceSignal.h"
#include "lobby/mediator/levelUp/LevelUpMediator.h"
#include "lobby/mediator/levelUp/SimpleLevelUpMediator.h"
#include "lobby/view/levelUp/LevelUpView.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "platform/json/JsonWriter.h"
#include "platform/ui/ToggleButton.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/util/IActivationGate.h"
#include "platform/value/Array.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "src/lobby/support/RewardClaimFakes.h"
#include "support/LobbyBed.h"

namespace lumi::testing {

// The slide-in with only its sound output replaced. The bed maps this class itself to the
// mediator, so a view of another class would not pick up that mapping.
class RecordingSimpleLevelUp : public SimpleLevelUpView {
public:
    explicit RecordingSimpleLevelUp(Lines& log) : log_(log) {}
    void playSound(std::string_view sound) override { log_.push_back("sound " + std::string(sound)); }

private:
    // A reference to the bed's list, not a copy: lines land among those of the other fakes, and
    // the list must outlive the view.
    Lines& log_;
};

class RecordingLevelUp : public LevelUpView {
public:
    explicit RecordingLevelUp(Lines& log) : log_(log) {}
    void playSound(std::string_view sound) override { log_.push_back("sound " + std::string(sound)); }

private:
    Lines& log_;
};

// A social network that writes each feed down and is logged in when the test says.
class FeedFacebook : public IFacebookService {
public:
    explicit FeedFacebook(Lines& log) : log_(log) {}
    // Both callbacks are dropped here and in login, so a login started by the code under test gets
    // no answer. The login state changes only when a test sets loggedIn.
    void init(Callback, Callback) override {}
    void login(Callback, Callback) override {}
    bool isLoggedIn() const override { return loggedIn; }
    std::optional<FacebookUser> user() const override { return std::nullopt; }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    // The whole feed is written as JSON text, so a test can compare its content and its place in
    // the log with one line.
    void publishFeed(const Value& feed) override { log_.push_back("feed " + json::write(feed)); }
    bool loggedIn = false;

private:
    Lines& log_;
};

// Only a level-up leaves a line, such as "onLevelUp 2"; the other calls are accepted silently and
// cannot be counted through the log.
class LevelRating : public IAppRatingService {
public:
    explicit LevelRating(Lines& log) : log_(log) {}
    void initialize() override {}
    void onLevelUp(int32_t level) override { log_.push_back("onLevelUp " + std::to_string(level)); }
    void onBigWin(double) override {}
    void onTournamentWin(int32_t) override {}
    void onPurchase() override {}
    void remindLater() override {}
    void turnOff() override {}

private:
    Lines& log_;
};

class LevelPromotions : public IPromotionsService {
public:
    explicit LevelPromotions(Lines& log) : log_(log) {}
    void processPromotions(const Value&) override {}
    // Finishes at once: the line is written first, then done runs inside this same call, so
    // whatever the caller does next is logged after the promotion. An empty done is allowed.
    void showPromotionsWithGameType(const std::string& trigger, bool bust, std::function<void()> done) override {
        log_.push_back("promotions " + trigger + (bust ? " with bust" : " without bust"));
        if (done) done();
    }

private:
    Lines& log_;
};

// The shell's return to the foreground, run by hand.
class HeldActivation : public IActivationGate {
public:
    // Stays false even after activate(), so code that asks first sees an inactive shell each time.
    bool isActive() const override { return false; }
    void whenActive(std::function<void()> fn) override { waiting.push_back(std::move(fn)); }
    void activate() {
        // The list is taken out before anything runs. A callback that calls whenActive again then
        // adds to the fresh list and waits for the next activate(), and the loop is not disturbed
        // by a growing vector.
        auto all = std::move(waiting);
        waiting.clear();
        for (auto& fn : all) fn();
    }
    std::vector<std::function<void()>> waiting;
};

class LevelUpBed : public LobbyBed {
protected:
    LevelUpBed() {
        registerControlsElements(*registry);
        // Mapped for the recording class, since that is the concrete type openSlideIn puts on the
        // layer.
        mediatorMap.map<RecordingSimpleLevelUp, SimpleLevelUpMediator>();
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<ShowLevelUpSignal>(showLevelUp, "ShowLevelUpSignal");
        injector->mapInstance<ShowMultiLevelUpSignal>(showMulti, "ShowMultiLevelUpSignal");
        // The same signal object is listened to below, so a release by the code under test shows
        // in the log.
        injector->mapInstance<CountedSignal>(slot, "SlideInAvailableSignal");
        mediatorMap.map<RecordingLevelUp, LevelUpMediator>();
        injector->mapInstance<IFacebookService>(facebook);
        injector->mapInstance<IAppRatingService>(rating);
        injector->mapInstance<IPromotionsService>(promotions);
        injector->mapInstance<IActivationGate>(activation);
        // The two feed signals share one type and are told apart only by these names; swapping
        // them would turn a posted feed into a canceled one.
        injector->mapInstance<FacebookServiceSignal>(feedPosted, "fb_feed_posted");
        injector->mapInstance<FacebookServiceSignal>(feedCanceled, "fb_feed_canceled");
        injector->mapValue("facebookCanvasPage", Value("https://apps.example/canvas/"));
        auto identity = std::make_shared<PlayerIdentity>();
        identity->setUserId("42");
        slotsPlayer->setIdentity(identity);
        connections.push_back(slot->add([this](const ValueList&) { log.push_back("slot released"); }));
        slotsPlayer->setChips(1000);
        // This instance is global and not part of the injector, so the destructor has to clear it
        // or the next test would find this bed's fake.
        IChipSpinView::setInstance(chipSpin);
    }
    // A test may have opened one view, both or none, hence the null checks. This body runs before
    // the members are destroyed, so the fakes still exist while the views leave the stage.
    ~LevelUpBed() override {
        if (slideIn) slideIn->removeFromParent();
        if (popup) popup->removeFromParent();
        IChipSpinView::setInstance({});
    }

    void openSlideIn() {
        // The bundle is made ready before the view is created and added, so its layout and
        // animations are there when the view loads.
        readyBundle("LevelUpSimple",
                    {{"LevelUpSimple_layout", layout(element("layout.extensions.LabelOdometer", "Reward"))},
                     {"Animation", R"({"OnShow": {"duration": 0.3, "target": "Reward", "to": {"alpha": 1}},)"
                                   R"( "OnHide": {"duration": 0.3, "target": "Reward", "to": {"alpha": 0}}})"}});
        slideIn = std::make_shared<RecordingSimpleLevelUp>(log);
        add(slideIn, "hud");
        // Waits for loading with a limit of 30, so a view that fails to load does not hang the
        // test.
        frameUntil([&] { return slideIn->isLoaded(); }, 30);
        validate();
    }
    // The full pop-up on "popup": the odometers, the share container with its toggle, and the
    // collect button at (300, 400) sized 200 by 60.
    void openPopup(const std::string& platform = "ANDROID") {
        // Mapped here because it differs between tests, and before the pop-up is added so that the
        // value is in the injector by then.
        injector->mapValue("platform", Value(platform));
        std::string children = element("layout.extensions.LabelOdometer", "Level");
        children += "," + element("layout.extensions.LabelOdometer", "Reward");
        children += "," + element("layout.extensions.LabelOdometer", "VipReward");
        children += "," + sprite("ShareContainer");
        children += "," + element("control.controls.ToggleButton", "ShareToggle");
        children += "," + element("control.controls.Button", "CollectButton",
                                  R"(, "x": 300, "y": 400, "width": 200, "height": 60)");
        readyBundle("LevelUp", {{"LevelUp_layout", layout(children)},
                                {"Animation", R"({"OnShow": {"duration": 0.3, "target": "Reward", "to": {"alpha": 1}},)"
                                              R"( "OnHide": {"duration": 0.3, "target": "Reward", "to": {"alpha": 0}}})"}});
        popup = std::make_shared<RecordingLevelUp>(log);
        add(popup, "popup");
        frameUntil([&] { return popup->isLoaded(); }, 30);
        validate();
    }
    std::shared_ptr<LevelUpMediator> popupMediator() const {
        // Gives null when the pop-up's mediator is not a LevelUpMediator.
        return std::dynamic_pointer_cast<LevelUpMediator>(mediatorMap.mediatorOf(popup));
    }
    // Needs openPopup first, as the button is read from the pop-up.
    void collect() { press(popup->collectButton()); }
    std::shared_ptr<SimpleLevelUpMediator> slideInMediator() const {
        return std::dynamic_pointer_cast<SimpleLevelUpMediator>(mediatorMap.mediatorOf(slideIn));
    }

    // An award created at `created` with chip grants of the amounts (and one experience grant).
    static std::shared_ptr<LevelUpPendingAward> award(long long created, std::vector<int> chips, int level = 2) {
        auto a = std::make_shared<LevelUpPendingAward>();
        a->created = Date{double(created)};
        a->level = level;
        // One grant per amount, in the given order: {100, 250} gives two chip grants and then the
        // experience grant, three rewards in all. An empty list leaves the experience grant alone.
        for (int amount : chips) {
            auto grant = std::make_shared<GrantableGeneric>();
            grant->_type = std::string(GrantableGeneric::CHIPS_CLASS);
            grant->amount = amount;
            a->rewards.push_back(grant);
        }
        auto xp = std::make_shared<GrantableGeneric>();
        xp->_type = std::string(GrantableGeneric::GRANT_XP_REWARD);
        // Experience goes in its own field; amount is left untouched on this grant.
        xp->xp = 500;
        a->rewards.push_back(xp);
        return a;
    }
    // Each award in the inbox too, as the server's player data puts them there.
    void inInbox(const std::vector<std::shared_ptr<LevelUpPendingAward>>& awards) {
        // The inbox shares the award objects with the test, so a change to one shows in both.
        // Nothing checks for duplicates: passing an award twice adds it twice.
        for (const auto& a : awards) slotsPlayer->pendingRewards->push_back(a);
    }
    // The request's done callback writes "done".
    Value doneCallback() {
        return FunctionValue::ofAction([this] { log.push_back("done"); });
    }
    void showOne(const std::shared_ptr<LevelUpPendingAward>& a) {
        // The award comes first and the callback second. The inbox is not touched, so a test that
        // needs the award there calls inInbox as well.
        showLevelUp->dispatch(ValueList{Value(std::shared_ptr<HostObject>(a)), doneCallback()});
    }
    void showBatch(const std::vector<std::shared_ptr<LevelUpPendingAward>>& awards) {
        auto list = Array::make();
        for (const auto& a : awards) list->push(Value(std::shared_ptr<HostObject>(a)));
        // The awards travel as one array value, so the callback stays second however many there
        // are; no awards gives an empty array.
        showMulti->dispatch(ValueList{Value(list), doneCallback()});
    }
    // Reads the slide-in's odometer, not the one of the same name in the pop-up.
    double reward() const { return slideIn->rewardText()->value(); }
    int count(const std::string& line) const {
        int n = 0;
        // Whole lines are compared: "promotions" alone does not match a line that goes on with a
        // trigger.
        for (const auto& l : log) n += l == line;
        return n;
    }

public:
    std::shared_ptr<RecordingSimpleLevelUp> slideIn;
    std::shared_ptr<RecordingLevelUp> popup;
    // The fakes are built by these initialisers before the constructor's body runs, which is why
    // it can map them straight away.
    std::shared_ptr<FeedFacebook> facebook = std::make_shared<FeedFacebook>(log);
    std::shared_ptr<LevelRating> rating = std::make_shared<LevelRating>(log);
    std::shared_ptr<LevelPromotions> promotions = std::make_shared<LevelPromotions>(log);
    std::shared_ptr<HeldActivation> activation = std::make_shared<HeldActivation>();
    std::shared_ptr<FacebookServiceSignal> feedPosted = std::make_shared<FacebookServiceSignal>();
    std::shared_ptr<FacebookServiceSignal> feedCanceled = std::make_shared<FacebookServiceSignal>();
    std::shared_ptr<HeldChipSpin> chipSpin = std::make_shared<HeldChipSpin>(log);
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<ShowLevelUpSignal> showLevelUp = std::make_shared<ShowLevelUpSignal>();
    std::shared_ptr<ShowMultiLevelUpSignal> showMulti = std::make_shared<ShowMultiLevelUpSignal>();
    std::shared_ptr<CountedSignal> slot = std::make_shared<CountedSignal>();
};

}  // namespace lumi::testing
