// The my-tournaments pop-up: its refresh, its showing, its rows and the one claim of Collect,
// with the answers that come after the lobby has gone.
#include "extras/view/slots/MyTournamentsView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/model/DelayedEventsModel.h"
#include "core/service/IViralService.h"
#include "core/signals/ProcessDelayedEventsCommandSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "core/view/IChipSpinView.h"
#include "extras/context/ExtrasStartupBindings.h"
#include "extras/view/slots/MyTournamentsRow.h"
#include "extras/view/slots/MyTournamentsRowRenderer.h"
#include "platform/error/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "src/extras/support/TournamentScreenBed.h"
#include "src/lobby/support/RewardClaimFakes.h"
#include "src/server/support/SessionServiceFakes.h"

namespace lumi::testing {
namespace {

// The player service whose events check is answered by hand, or not sent while it is busy.
class EventsPlayers : public FakePlayers {
public:
    explicit EventsPlayers(Log& log) : FakePlayers(log), log_(log) {}
    // Returning false while busy means that neither callback will ever run, and nothing is logged,
    // so a caller that waits for an answer would wait forever. Otherwise both callbacks are kept
    // until answer() picks one of them.
    bool checkPlayerEvents(ServiceCallback success, ServiceCallback failure) override {
        if (busy) return false;
        log_.push_back("checkPlayerEvents");
        success_ = std::move(success);
        failure_ = std::move(failure);
        return true;
    }
    // Both callbacks are emptied before the chosen one runs, so that it may start a new check
    // without having its callbacks wiped afterwards. One check is answered once: a second call
    // finds an empty function and does nothing.
    void answer(bool ok) {
        auto fn = ok ? std::move(success_) : std::move(failure_);
        success_ = {};
        failure_ = {};
        if (fn) fn({});
    }
    bool busy = false;

private:
    Log& log_;
    ServiceCallback success_, failure_;
};

class MyTournamentsViewTest : public TournamentScreenBed {
protected:
    // Maps the fakes into the injector before a test makes the pop-up, and registers the screens
    // and mediators that open() relies on. The two signals write to the shared log, which lets the
    // tests check their order against the calls on the fake services.
    MyTournamentsViewTest() {
        registerControlsElements(*registry);
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<PopupQueue>(popups);
        injector->mapInstance<BaseSignal>(hideSpinner, "HideSpinnerSignal");
        injector->mapInstance<ProcessDelayedEventsCommandSignal>(release);
        delayed->inject(*injector);
        injector->mapInstance<DelayedEventsModel>(delayed);
        connections.push_back(hideSpinner->add([this](const ValueList&) { log.push_back("HideSpinnerSignal"); }));
        connections.push_back(release->add([this](const ValueList& values) {
            // The number is cut to three characters because std::to_string prints a double with
            // six decimals: 512 becomes "512.000000" and is logged as "release 512".
            log.push_back("release " + std::to_string(values[0].asNumber().value_or(-1)).substr(0, 3));
            // What the pending-reward command does: the waiting reward joins the inbox.
            while (auto event = delayed->getNextDelayedEvent(DelayedEventsModel::FLAG_SWITCH_LOBBY)) {
                // Events of another type are taken off the queue too, but they add nothing to the
                // inbox.
                if (auto n = std::dynamic_pointer_cast<PendingRewardNotification>(event)) inbox(n->pendingReward);
            }
        }));
        registerExtrasScreens(factories);
        pairExtrasMediators(mediatorMap);
        slotsPlayer->setChips(10000);
        // Held, so that what a refresh queues can be seen before it shows.
        popups->setPaused(true);
    }
    // The pop-up is a singleton, so one left alive by a failed test would make the next test's
    // open() fail. Closing here also happens while the fixture's services still exist.
    ~MyTournamentsViewTest() override { close(); }

    static std::string rowLayout() {
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "row"},)"
               R"( "children": [)" +
               joined({element("control.controls.ImageLoader", "GameIcon"),
                       element("control.controls.ImageLoader", "RankBkg"),
                       element("layout.extensions.LabelOdometer", "Place"),
                       element("layout.extensions.LabelOdometer", "Prize"), quad("Refund")}) +
               "]}}";
    }
    // Prepares the bundles first, then makes the pop-up through the factory and runs frames until
    // it has loaded or torn itself down, so that a failed load ends the wait as well. With
    // withOnHide false the animation data has no "OnHide" entry, which takes the closing down its
    // other path. The button's 80 by 40 and the list's 600 by 300 are numbers the tests count on.
    void open(bool withOnHide = true) {
        std::string animations = R"({"OnShow": {"duration": 0.2, "target": "CollectButton", "to": {"alpha": 1}})";
        if (withOnHide) animations += R"(, "OnHide": {"duration": 0.3, "target": "CollectButton", "to": {"alpha": 0.5}})";
        animations += "}";
        readyBundle("TournamentMyTournaments",
                    {{"MyTournaments_layout",
                      layout(joined({element("control.controls.Button", "CollectButton", R"(, "width": 80, "height": 40)"),
                                     element("control.controls.LayoutGroup", "List", R"(, "width": 600, "height": 300)")}))},
                     {"Row_layout", rowLayout()},
                     {"Animation", animations}});
        readyBundle("TournamentCards");
        popup = std::dynamic_pointer_cast<MyTournamentsView>(factories.make("MyTournamentsView", *injector));
        // The factory gives back null when another pop-up still lives, and the lines below would
        // then dereference it.
        ASSERT_TRUE(popup);
        add(popup, "popup");
        frameUntil([&] { return popup->isLoaded() || popup->tornDown(); }, 30);
        step();
    }
    // Takes the pop-up off the stage, lets a frame pass and then disposes it, which frees the
    // singleton's place. It may be called twice: the destructor calls it again after tests that
    // close the pop-up themselves, and the second call returns at once.
    void close() {
        if (!popup) return;
        popup->removeFromParent();
        frame();
        popup->dispose();
        popup.reset();
    }
    // Builds a reward without putting it in the inbox. The feed id comes from a counter that is
    // raised first, so after two calls the ids are feeds - 1 and feeds, which is how the claim
    // tests work out the expected log. The creation date uses the same number and therefore grows
    // in the order of the calls.
    std::shared_ptr<TournamentPendingReward> reward(int specId, int place, double chips, bool refund = false) {
        auto r = std::make_shared<TournamentPendingReward>();
        r->specId = specId;
        r->place = place;
        r->chips = chips;
        r->refund = refund;
        r->feedId = ++feeds;
        r->created = Date{static_cast<double>(feeds)};
        return r;
    }
    void inbox(const std::shared_ptr<PendingReward>& r) { slotsPlayer->pendingRewards->push_back(r); }
    // The queue lets the waiting pop-up show.
    void showQueued() {
        popups->setPaused(false);
        step(3);
    }
    // Collects the rows a player would see, in list order. Renderers that hold no row, or a row
    // that is not visible, are passed over, so the size of the result is the number of filled
    // rows.
    std::vector<std::shared_ptr<MyTournamentsRow>> shownRows() {
        std::vector<std::shared_ptr<MyTournamentsRow>> rows;
        // The list makes its renderers during validation, so without this pass the rows could be
        // missing or out of date.
        ui::ValidationQueue::forStage(*stage)->validate();
        const auto& list = popup->list();
        if (!list) return rows;
        for (const auto& item : list->itemRenderers()) {
            auto renderer = std::dynamic_pointer_cast<MyTournamentsRowRenderer>(item);
            if (renderer && renderer->row() && renderer->row()->visible()) rows.push_back(renderer->row());
        }
        return rows;
    }
    bool queuedShow() const { return popups->isInQueue(MyTournamentsView::POPUP_NAME); }

    // Must stay above players and viral: members are initialised in the order of declaration, and
    // both of those take a reference to the log.
    Log log;
    int feeds = 0;
    DisplayFactories factories;
    std::shared_ptr<EventsPlayers> players = std::make_shared<EventsPlayers>(log);
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<BaseSignal> hideSpinner = std::make_shared<BaseSignal>("HideSpinnerSignal");
    std::shared_ptr<ProcessDelayedEventsCommandSignal> release = std::make_shared<ProcessDelayedEventsCommandSignal>();
    std::shared_ptr<DelayedEventsModel> delayed = std::make_shared<DelayedEventsModel>();
    std::vector<Connection> connections;
    std::shared_ptr<MyTournamentsView> popup;
};

// The two ways of making a second pop-up fail differently: the factory catches the error and
// returns null, while the bare constructor throws. After close() the instance pointer is null
// again, so a later lobby can make its own.
TEST_F(MyTournamentsViewTest, a_second_pop_up_while_one_lives_is_refused) {
    open();
    EXPECT_EQ(MyTournamentsView::instance(), popup.get());
    EXPECT_FALSE(factories.make("MyTournamentsView", *injector)) << "reported, none made";
    try {
        MyTournamentsView second;
        ADD_FAILURE() << "a second pop-up was made";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Creating multiple MyTournamentsView. This is a singleton.");
    }
    close();
    EXPECT_EQ(MyTournamentsView::instance(), nullptr);
}

// The list takes its size from the "List" group of the layout, 600 by 300, and not from its
// content. The pop-up starts invisible because showing it is left to the queue.
TEST_F(MyTournamentsViewTest, it_is_hidden_at_layout_completion_with_a_vertical_list_in_the_group) {
    open();
    EXPECT_FALSE(popup->visible());
    ASSERT_TRUE(popup->list());
    ASSERT_TRUE(popup->collectButton());
    const auto& list = *popup->list();
    EXPECT_EQ(list.width(), 600);
    EXPECT_EQ(list.height(), 300);
    EXPECT_TRUE(list.clipContent());
    EXPECT_FALSE(list.isSelectable());
    EXPECT_EQ(list.decelerationRate(), 0.99);
    EXPECT_EQ(list.horizontalScrollPolicy(), ui::ScrollPolicy::Off);
    EXPECT_EQ(list.verticalScrollPolicy(), ui::ScrollPolicy::On);
    EXPECT_EQ(list.scrollBarDisplayMode(), ui::ScrollBarDisplayMode::Fixed);
    EXPECT_EQ(list.interactionMode(), ui::ScrollInteractionMode::TouchAndScrollBars);
    const auto rows = std::dynamic_pointer_cast<ui::VerticalLayout>(list.layout());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->gap(), 0);
    EXPECT_EQ(rows->paddingTop(), 0);
    EXPECT_EQ(rows->paddingLeft(), 0);
    ASSERT_TRUE(list.verticalScrollBarFactory());
    EXPECT_TRUE(list.verticalScrollBarFactory()());
    EXPECT_EQ(popup->slotSpecs().size(), 3u);
}

// The reward waits among the delayed events and not in the inbox, so the pop-up can be queued only
// once the answer has released it. A failed check must release it just the same, or the reward
// would stay held back.
TEST_F(MyTournamentsViewTest, a_synchronised_refresh_asks_once_and_either_answer_releases_and_queues) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "success" : "failure");
        open();
        log.clear();
        auto note = std::make_shared<PendingRewardNotification>();
        note->pendingReward = reward(8, 2, 500);
        delayed->addDelayedEvent(note);
        popup->onRefresh(true);
        // The second call falls into the pending request and is swallowed, which is why the log
        // holds a single entry.
        popup->onRefresh(true);
        EXPECT_EQ(log, Log{"checkPlayerEvents"}) << "one request while one is pending";
        EXPECT_TRUE(popup->refreshPending());
        EXPECT_FALSE(queuedShow());
        players->answer(ok);
        EXPECT_FALSE(popup->refreshPending());
        EXPECT_EQ(log, (Log{"checkPlayerEvents", "release 512"}));
        EXPECT_TRUE(queuedShow()) << "the released reward is in the inbox";
        // The queue and the inbox belong to the fixture and outlive the pop-up, so they are
        // emptied by hand before the second round. Otherwise the failure case could pass on what
        // the success case left behind.
        popups->clear();
        slotsPlayer->pendingRewards->clear();
        close();
    }
}

// No callback will come when the service refuses the check, so the refresh has to finish by
// itself. If it stayed pending, later synchronised refreshes would be swallowed as repeats; the
// second half of the test shows that they are not.
TEST_F(MyTournamentsViewTest, a_check_the_busy_player_service_does_not_send_ends_the_refresh_at_once) {
    open();
    inbox(reward(8, 1, 100));
    players->busy = true;
    popup->onRefresh(true);
    EXPECT_FALSE(popup->refreshPending());
    EXPECT_TRUE(queuedShow()) << "the refresh went on with the inbox it has";
    popups->clear();
    players->busy = false;
    log.clear();
    popup->onRefresh(true);
    EXPECT_EQ(log, Log{"checkPlayerEvents"}) << "a later refresh still asks";
}

TEST_F(MyTournamentsViewTest, an_unsynchronised_refresh_queues_only_for_a_tournament_reward_and_only_while_hidden) {
    open();
    // A reward of another kind shares the inbox but must not bring up this pop-up.
    auto other = std::make_shared<LevelUpPendingAward>();
    inbox(other);
    popup->onRefresh();
    EXPECT_FALSE(queuedShow()) << "only other rewards";
    inbox(reward(8, 1, 100));
    popup->onRefresh();
    popup->onRefresh();
    EXPECT_TRUE(queuedShow());
    showQueued();
    ASSERT_TRUE(popup->visible());
    EXPECT_TRUE(queuedShow()) << "a showing entry counts as queued until it is done";

    // Paused again so that a wrongly queued second showing would stay in the queue instead of
    // being shown at once.
    popups->setPaused(true);
    log.clear();
    popup->onRefresh();
    popup->onRefresh(true);
    EXPECT_EQ(log, Log{"checkPlayerEvents"}) << "a synchronised one still asks";
    players->answer(true);
    EXPECT_EQ(log, Log{"checkPlayerEvents"}) << "and its follow-up does nothing while visible";
}

// The fake service keeps the callbacks after the pop-up is disposed, so the answer really does
// reach them. An empty log means that even the release of delayed events is skipped, although the
// inbox holds a reward that would otherwise queue a showing.
TEST_F(MyTournamentsViewTest, a_player_events_answer_after_the_pop_up_is_gone_is_ignored) {
    open();
    inbox(reward(8, 1, 100));
    popup->onRefresh(true);
    close();
    log.clear();
    players->answer(true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(queuedShow());
}

// Closing the pop-up leaves its entry in the queue. When the queue is resumed, the entry finds its
// pop-up gone and must report itself finished, or whatever is queued behind it would never show.
TEST_F(MyTournamentsViewTest, a_queued_showing_of_a_pop_up_that_has_gone_ends_at_once) {
    open();
    inbox(reward(8, 1, 100));
    popup->onRefresh();
    ASSERT_TRUE(queuedShow());
    close();
    showQueued();
    EXPECT_FALSE(queuedShow()) << "the queue is not held by a pop-up that is gone";
}

// Eight items go into the inbox. The level-up award is not a tournament reward, which leaves seven
// to claim, and the one for machine 99 has no spec to draw a row from, which leaves six rows in
// inbox order.
TEST_F(MyTournamentsViewTest, a_showing_takes_every_tournament_reward_and_rows_those_of_known_machines) {
    open();
    inbox(reward(7, 5, 300, true));
    inbox(std::make_shared<LevelUpPendingAward>());
    inbox(reward(8, 3, 1000));
    inbox(reward(99, 1, 70));  // no such machine: claimed, no row
    inbox(reward(9, 7, 250));
    inbox(reward(8, 1, 40));
    inbox(reward(8, 4, 30));
    inbox(reward(9, 5, 20));
    popup->onRefresh();
    showQueued();
    ASSERT_TRUE(popup->visible());
    EXPECT_EQ(popup->claimList().size(), 7u);
    const auto rows = shownRows();
    ASSERT_EQ(rows.size(), 6u);
    struct Shown {
        const char* what;
        bool icon;
        const char* place;
        double prize;
        const char* game;
        bool refund;
    };
    // Places 1, 3 and 4 show an icon, places 5 and 7 show the number instead. A refund shows
    // neither an icon nor its place: the reward has place 5, yet the label reads "N/A". The
    // label's text is set even where the icon hides it, so "3" is expected on an invisible label.
    const Shown expected[] = {{"refund", false, "N/A", 300, "TC_Theme7", true},
                              {"place 3", true, "3", 1000, "TC_Theme8", false},
                              {"place 7", false, "7", 250, "TC_Theme9", false},
                              {"place 1", true, "1", 40, "TC_Theme8", false},
                              {"place 4", true, "4", 30, "TC_Theme8", false},
                              {"place 5", false, "5", 20, "TC_Theme9", false}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        const auto& row = *rows[i];
        ASSERT_TRUE(row.rankBkg() && row.place() && row.prize() && row.gameIcon() && row.refund());
        EXPECT_EQ(row.rankBkg()->visible(), expected[i].icon);
        EXPECT_EQ(row.place()->visible(), !expected[i].icon);
        EXPECT_EQ(row.place()->text(), expected[i].place);
        EXPECT_EQ(row.prize()->value(), expected[i].prize);
        EXPECT_TRUE(row.gameIcon()->source());
        EXPECT_TRUE(row.gameIcon()->visible());
        EXPECT_EQ(row.refund()->visible(), expected[i].refund);
    }
    // The bed's bundles hold no art: the textures asked for are the ones reported missing.
    Lines asked;
    // Cuts the bare name out of the message: the text up to and including the opening quote is 17
    // characters long, and the closing quote with the full stop adds 2, so 19 are taken off the
    // length.
    for (const auto& line : errors())
        if (line.rfind("Missing texture \"TC_", 0) == 0 || line.rfind("Missing texture \"HUD_Tournament_", 0) == 0)
            asked.push_back(line.substr(17, line.size() - 19));
    // std::unique drops only neighbouring repeats, so the names must be sorted first. TC_Theme8 is
    // wanted by three rows.
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    EXPECT_EQ(asked, (Lines{"HUD_Tournament_1stIcon", "HUD_Tournament_3rdIcon", "HUD_Tournament_4thIcon",
                            "HUD_Tournament_Arrow_Vert", "HUD_Tournament_Slide01_Vert",
                            "HUD_Tournament_Slider01_Vert", "TC_Theme7", "TC_Theme8", "TC_Theme9"}));
    rows[0]->display(nullptr);
    EXPECT_FALSE(rows[0]->visible()) << "a row without data is hidden";
}

// Follows one Collect from the button to the closed pop-up, for a claim that succeeds and one that
// fails. Two answers arrive separately: the landing of the chips changes the balance and lets
// player updates through again, while the claim's answer empties the inbox and starts the closing.
TEST_F(MyTournamentsViewTest, collect_flies_the_sum_claims_everything_once_and_closes_after_the_answer) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "claimed" : "claim failed");
        // The first round leaves the balance at 11250, so it is set back for the sums of the
        // second.
        slotsPlayer->setChips(10000);
        auto chipSpin = std::make_shared<HeldChipSpin>(log);
        IChipSpinView::setInstance(chipSpin);
        open();
        auto other = std::make_shared<LevelUpPendingAward>();
        inbox(reward(8, 1, 1000));
        inbox(other);
        inbox(reward(99, 2, 250));
        popup->onRefresh();
        showQueued();
        ASSERT_TRUE(popup->visible());
        log.clear();
        // Collect is asked for twice, once through the button and once directly. The log below
        // shows one flight and one claim, so the second request did nothing.
        popup->collectButton()->dispatchEventWith(ui::Button::TRIGGERED);
        popup->collect();
        // Half of the button's 80 by 40, turned into global coordinates, because the flight starts
        // from a point on the stage and not inside the pop-up.
        const Point centre = popup->collectButton()->localToGlobal(Point{40, 20});
        const std::string from = std::to_string(static_cast<int>(centre.x)) + "," + std::to_string(static_cast<int>(centre.y));
        // The two tournament rewards were made last, so their feed ids are feeds - 1 and feeds.
        // The one for the unknown machine 99 is claimed as well; the level-up award has no part in
        // it.
        const std::string claimed = "claim " + std::to_string(feeds - 1) + " " + std::to_string(feeds) + " with callbacks";
        // The flight is given the new balance rather than the gain: 10000 + 1000 + 250 = 11250.
        // Player updates are turned off before it starts, so that none can change the balance
        // while the chips are in the air.
        EXPECT_EQ(log, (Log{"disablePlayerUpdate on", "fly 11250 from " + from, claimed}))
            << "from the centre of the button, once per showing";
        chipSpin->land();
        EXPECT_EQ(slotsPlayer->chips(), 11250);
        EXPECT_FALSE(players->disablePlayerUpdate());
        EXPECT_EQ(slotsPlayer->pendingRewards->size(), 3u) << "removed on the claim's answer";
        log.clear();
        (ok ? viral->success : viral->failure)({});
        // The claimed rewards leave the inbox after a failed claim too, and the award of the other
        // kind stays.
        EXPECT_EQ(*slotsPlayer->pendingRewards, std::vector<std::shared_ptr<PendingReward>>{other});
        EXPECT_TRUE(popup->claimList().empty());
        EXPECT_EQ(log, Log{"HideSpinnerSignal"});
        EXPECT_TRUE(popup->hasAnimation("OnHide"));
        EXPECT_TRUE(popup->visible()) << "until OnHide completes";
        step(5);
        EXPECT_FALSE(popup->visible());
        popups->setPaused(true);
        inbox(reward(8, 1, 5));
        popup->onRefresh();
        EXPECT_TRUE(queuedShow()) << "the queue was told the showing is done";
        popups->clear();
        slotsPlayer->pendingRewards->clear();
        // The overlay instance is global, so it is cleared for the tests that expect to run
        // without one.
        IChipSpinView::setInstance({});
        close();
    }
}

// With no chip overlay there is no flight, so the balance is not touched here and player updates
// are never turned off: the claim is the single entry in the log.
TEST_F(MyTournamentsViewTest, without_the_overlay_the_claim_and_the_close_still_happen) {
    open(false);  // and a bundle without "OnHide"
    inbox(reward(8, 1, 1000));
    popup->onRefresh();
    showQueued();
    log.clear();
    popup->collect();
    EXPECT_EQ(log, Log{"claim " + std::to_string(feeds) + " with callbacks"});
    viral->success({});
    step(3);
    EXPECT_FALSE(popup->visible()) << "a missing OnHide still ends the showing";
    EXPECT_EQ(slotsPlayer->chips(), 10000) << "the balance changes with the next player update";
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
}

// The rewards are gathered when the pop-up shows, not when it is queued. Emptying the inbox
// between the two gives a visible pop-up with no rows, and Collect must still be able to close it.
TEST_F(MyTournamentsViewTest, a_showing_that_finds_no_tournament_reward_closes_at_once_on_collect) {
    open();
    inbox(reward(8, 1, 1000));
    popup->onRefresh();
    slotsPlayer->pendingRewards->clear();  // claimed elsewhere meanwhile
    showQueued();
    ASSERT_TRUE(popup->visible());
    EXPECT_TRUE(shownRows().empty());
    log.clear();
    popup->collect();
    EXPECT_EQ(log, Log{"HideSpinnerSignal"}) << "no claim";
    step(5);
    EXPECT_FALSE(popup->visible());
}

// Both answers arrive after the pop-up is disposed, and in the reverse order of the earlier test:
// the claim first, then the landing. The inbox, the balance of 10000 + 1000 and the switch for
// player updates must come out the same, since they outlive the pop-up.
TEST_F(MyTournamentsViewTest, the_claims_answer_and_the_landing_after_the_lobby_is_gone_still_book_on_the_models) {
    auto chipSpin = std::make_shared<HeldChipSpin>(log);
    IChipSpinView::setInstance(chipSpin);
    open();
    inbox(reward(8, 1, 1000));
    popup->onRefresh();
    showQueued();
    popup->collect();
    close();
    log.clear();
    viral->success({});
    chipSpin->land();
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
    EXPECT_EQ(slotsPlayer->chips(), 11000);
    EXPECT_FALSE(players->disablePlayerUpdate());
    // The spinner signal is absent: hiding it belongs to the closing of the pop-up, which no
    // longer takes place.
    EXPECT_EQ(log, (Log{"landed", "disablePlayerUpdate off"})) << "nothing on the pop-up";
    IChipSpinView::setInstance({});
}

}  // namespace
}  // namespace lumi::testing
