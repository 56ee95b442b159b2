/*
 * Drives the rating pop-up's mediator from the request to show it up to the claimed award. The
 * fakes write to one shared log, so a test can compare the order of effects across services and
 * not just that they happened. A test puts awards on the player, calls ask, presses a button and,
 * after a rating, calls landChips to run the callback that the message box was given. The "done"
 * entry marks the moment when the mediator releases the queue's entry, which must happen once for
 * each request.
 */
#include "social/mediator/RateAppMediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IAppRatingService.h"
#include "core/service/IViralService.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "platform/device/IProcessLauncher.h"
#include "platform/device/SystemBrowser.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/model/PlayerModel.h"
#include "social/view/RateAppView.h"
#include "src/social/support/AppRatingBed.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using testing::Log;

// The game-event calls leave no trace, so the log shows just the two decisions the pop-up can
// make: ask again later or stop asking.
class RecordingRating : public IAppRatingService {
public:
    explicit RecordingRating(Log& log) : log_(log) {}
    void initialize() override {}
    void onLevelUp(int32_t) override {}
    void onBigWin(double) override {}
    void onTournamentWin(int32_t) override {}
    void onPurchase() override {}
    void remindLater() override { log_.push_back("remindLater"); }
    void turnOff() override { log_.push_back("turnOff"); }

private:
    Log& log_;
};

// Neither callback is ever run, so a "done" in the log shows that the mediator ends the entry
// without waiting for the claim to be answered.
class RecordingViral : public IViralService {
public:
    explicit RecordingViral(Log& log) : log_(log) {}
    void acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback, Callback) override {
        // The creation time identifies the award in the log; -1 stands for a null reward or one
        // without a date.
        log_.push_back("acceptPendingReward " + std::to_string(reward && reward->created ? int64_t(reward->created->ms) : -1));
    }
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}

private:
    Log& log_;
};

class RecordingLauncher : public IProcessLauncher {
public:
    explicit RecordingLauncher(Log& log) : log_(log) {}
    bool launch(const std::vector<std::string>& argv) override {
        // Logs the last argument, which is where the address is expected; argv must not be empty.
        log_.push_back("open " + argv.back());
        return true;
    }

private:
    Log& log_;
};

// Tests tell awards apart by the creation time, so each award in a test needs its own. An empty
// grant list still makes a valid award that can open the pop-up.
std::shared_ptr<RateAppPendingAward> award(double created, std::vector<std::pair<std::string, int32_t>> grants) {
    auto a = std::make_shared<RateAppPendingAward>();
    a->created = Date{created};
    for (const auto& [type, amount] : grants) {
        auto g = std::make_shared<GrantableGeneric>();
        g->_type = type;
        g->amount = amount;
        a->rewards.push_back(g);
    }
    return a;
}

// The pop-up off the stage with its two buttons, its controller made as the mediator map makes
// one, and every collaborator writing to one log. Without a scheduler the animations end at
// once, so the hide completes within the press.
class RateAppMediatorTest : public ::testing::Test {
protected:
    // Order matters here. The buttons are named and attached and every collaborator is mapped
    // before instantiate, because the mediator gets its dependencies from the scope. The view
    // reports its layout complete after onRegister, when the mediator can already be listening.
    // The log is cleared last, so tests do not see entries from the set-up.
    RateAppMediatorTest() {
        rateButton->setName("RateButton");
        closeButton->setName("CloseButton");
        view->addChild(rateButton);
        view->addChild(closeButton);
        scope->mapInstance<ConsoleModel>(console);
        scope->mapInstance<DisplayObject>(view);
        scope->mapInstance<PlayerModel>(player);
        scope->mapInstance<PopupSignal>(rateApp, "RateAppSignal");
        scope->mapInstance(messageBox);
        scope->mapInstance<IAppRatingService>(rating);
        scope->mapInstance<IPlayerService>(players);
        scope->mapInstance<IViralService>(viral);
        scope->mapInstance(browser);
        scope->mapValue("appRatingURL", Value("https://store.example/app"));
        // Keeping the box gives landChips access to its callback later. The amount is cut to an
        // int, so 250.0 is logged as "250".
        messageBox->add([this](const ValueList& values) {
            box = values.at(0).asHost<MessageBoxData>();
            log.push_back("box " + box->messageBoxType + " " + box->title + " " + box->message + " " +
                          std::to_string(int(box->chipsAmount)) + " " + box->button1Text);
        });
        mediator = scope->instantiate<RateAppMediator>();
        mediator->onRegister();
        view->layoutCompleteSignal()->dispatch();
        log.clear();
    }
    // The queue's entry, as the rating service dispatches it.
    void ask() {
        // The callback is wrapped as a script function value and sent as the signal's one
        // argument; each time the mediator calls it, the log gains a "done".
        rateApp->dispatch(ValueList{Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
            [this](std::span<const Value>) {
                log.push_back("done");
                return Value();
            })))});
    }
    // Plays the part of the message box when its chips arrive. The box is kept afterwards, so a
    // second call runs the same callback again, which is how the tests check that it does its work
    // once.
    void landChips() {
        ASSERT_TRUE(box);
        if (auto f = box->callbackAction3.asHost<FunctionValue>()) f->call({});
    }

    // Declared first because the fakes below hold references to it: members are built in this
    // order and destroyed in reverse, so the log outlives them.
    Log log;
    std::shared_ptr<::lumi::testing::RecordingConsole> console = std::make_shared<::lumi::testing::RecordingConsole>();
    std::shared_ptr<RateAppView> view = std::make_shared<RateAppView>();
    std::shared_ptr<ui::Button> rateButton = std::make_shared<ui::Button>();
    std::shared_ptr<ui::Button> closeButton = std::make_shared<ui::Button>();
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<PopupSignal> rateApp = std::make_shared<PopupSignal>("RateAppSignal");
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::shared_ptr<RecordingRating> rating = std::make_shared<RecordingRating>(log);
    std::shared_ptr<testing::RatingPlayers> players = std::make_shared<testing::RatingPlayers>(log);
    std::shared_ptr<RecordingViral> viral = std::make_shared<RecordingViral>(log);
    RecordingLauncher launcher{log};
    std::shared_ptr<SystemBrowser> browser = std::make_shared<SystemBrowser>(launcher);
    std::shared_ptr<Injector> scope = Injector::create();
    std::shared_ptr<RateAppMediator> mediator;
    std::shared_ptr<MessageBoxData> box;
};

TEST_F(RateAppMediatorTest, the_pop_up_starts_hidden_and_shows_only_for_a_rating_award) {
    EXPECT_FALSE(view->visible());
    ask();
    EXPECT_EQ(log, Log{"done"}) << "no award: the entry ends at once";
    EXPECT_FALSE(view->visible());

    log.clear();
    player->pendingRewards->push_back(award(1, {}));
    ask();
    EXPECT_TRUE(log.empty()) << "the entry waits for the pop-up";
    EXPECT_TRUE(view->visible());
    // The log was still empty, so the single "done" belongs to this second request; the first
    // entry goes on waiting while the pop-up is visible.
    ask();
    EXPECT_EQ(log, Log{"done"}) << "a request while it shows ends at once";
}

// Covers the full rating path with two awards pending. The last one counts: its chip grants add up
// to 100 + 150 = 250, while the 40 of the other type and the 999 of the earlier award are left
// out.
TEST_F(RateAppMediatorTest, rating_shows_the_thanks_turns_off_opens_the_store_and_claims_the_last_award_after_the_chips) {
    const std::string chips(GrantableGeneric::CHIPS_CLASS);
    player->pendingRewards->push_back(award(1, {{chips, 999}}));
    auto last = award(2, {{chips, 100}, {"com.vantrelgames.slots.XpGrant", 40}, {chips, 150}});
    player->pendingRewards->push_back(last);
    ask();
    rateButton->dispatchEventWith(ui::Button::TRIGGERED);
    // The whole sequence is compared, so the thanks must come before the store opens. No claim and
    // no "done" may appear yet, as both wait for the chips to land.
    EXPECT_EQ(log, (Log{"box RATE_APP THANK YOU! AWARDED 250 COLLECT", "setAppRatingPromptElligibility false", "turnOff",
                        "open https://store.example/app"}));
    EXPECT_FALSE(view->visible());
    log.clear();
    landChips();
    EXPECT_EQ(log, (Log{"acceptPendingReward 2", "disablePlayerUpdate off", "done"}));
    // The claimed award leaves the player's list at once and the earlier one remains for another
    // time.
    ASSERT_EQ(player->pendingRewards->size(), 1u);
    EXPECT_EQ(player->pendingRewards->front()->created->ms, 1);
    log.clear();
    landChips();
    // Releasing the player update may be repeated without harm, but a second claim or a second
    // "done" would show up here.
    EXPECT_EQ(log, Log{"disablePlayerUpdate off"}) << "the entry ends once, the award is claimed once";
}

// The award still counts as a rating award, so the pop-up opens and thanks the player; the sum
// over chip grants is simply 0.
TEST_F(RateAppMediatorTest, an_award_without_chips_grants_thanks_with_nothing) {
    player->pendingRewards->push_back(award(1, {{"com.vantrelgames.slots.XpGrant", 40}}));
    ask();
    rateButton->dispatchEventWith(ui::Button::TRIGGERED);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "box RATE_APP THANK YOU! AWARDED 0 COLLECT");
}

// Closing keeps the award pending, so a later request can show the pop-up again. A second press
// repeats the reminder but must not call the entry's callback twice.
TEST_F(RateAppMediatorTest, closing_reminds_later_hides_and_ends_the_entry_once) {
    player->pendingRewards->push_back(award(1, {}));
    ask();
    closeButton->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(log, (Log{"remindLater", "done"}));
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(player->pendingRewards->size(), 1u) << "nothing claimed";
    log.clear();
    closeButton->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(log, Log{"remindLater"}) << "no second end of the entry";
}

}  // namespace
}  // namespace lumi
