// The competition board in the side bar of the second product variant: set-up, polling,
// phases with their display and countdown, the rows, the end-of-game reward and the buttons.
#include "extras/view/competition/SideBarCompetitionView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/model/DelayedEventsModel.h"
#include "core/signals/CompetitionAwardSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/Durations.h"
#include "extras/layout/extensions/CompetitionPlayerView.h"
#include "extras/service/ICompetitionService.h"
#include "extras/util/ExtrasClasses.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/CompetitionSummary.h"
#include "src/extras/support/CompetitionSpecs.h"
#include "src/extras/support/TournamentScreenBed.h"
#include "src/lobby/support/RewardClaimFakes.h"

namespace lumi::testing {
namespace {

// Asks are written down as "get <spec> <competition>"; the test answers the one in flight.
class FakeCompetitions : public ICompetitionService {
public:
    // Keeps a reference to the caller's log, so the log has to outlive the service.
    explicit FakeCompetitions(Lines& log) : log_(log) {}
    bool alreadyAsking() const override { return asking_; }
    // Holds one request at a time. Only the success callback is kept; the failure callback is used
    // for the refusal alone, and its presence is noted in the log as " with failure".
    void getCurrentStateOf(int32_t specId, int64_t competitionId, ServiceCallback success,
                           ServiceCallback failure) override {
        if (asking_) {
            // A busy service refuses at once.
            if (failure) failure({});
            return;
        }
        log_.push_back("get " + std::to_string(specId) + " " + std::to_string(competitionId) +
                       (failure ? " with failure" : ""));
        asking_ = true;
        success_ = std::move(success);
    }
    // The flag is cleared and the callback moved out before it is called, so a callback that asks
    // again at once is accepted and its new callback is not overwritten.
    void answer(const std::shared_ptr<CompetitionSummary>& summary) {
        asking_ = false;
        auto success = std::move(success_);
        // A moved-from callback is not sure to be empty, so it is reset explicitly.
        success_ = {};
        if (success) success({Value(std::shared_ptr<HostObject>(summary))});
    }
    // Ends the request without calling anyone. The view learns of the failure only by finding the
    // service free on a later tick.
    void fail() {
        asking_ = false;
        success_ = {};
    }

private:
    Lines& log_;
    bool asking_ = false;
    ServiceCallback success_;
};

// The fixture puts the side bar on the stage with a hand-written layout and keeps the board found
// inside it. A test answers the request in flight with a made-up summary, moves time with run, and
// then reads the board's rows, phases and labels, or the log shared by the fakes.
class SideBarCompetitionViewTest : public TournamentScreenBed {
protected:
    SideBarCompetitionViewTest() {
        registerControlsElements(*registry);
        registerExtrasElements(*registry);
        injector->mapValue("isPMX", Value(true));
        injector->mapInstance<ICompetitionService>(service);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<PopupQueue>(popups);
        injector->mapInstance<DelayedEventsModel>(delayed);
        injector->mapInstance<BaseSignal>(checkAward, "CheckCompetitionAwardSignal");
        injector->mapInstance<CompetitionAwardSignal>(showAward, "ShowCompetitionAwardSignal");
        injector->mapInstance<PopupSignal>(showInfo, "ShowCompetitionInfoSignal");
        injector->mapInstance<PopupSignal>(showPrizes, "ShowCompetitionPrizesSignal");
        injector->mapInstance<BaseSignal>(reelsStarted, "SlotsReelsStarted");
        injector->mapInstance<BaseSignal>(reelsStopped, "SlotsReelsStopped");
        addCompetitionSpecs(*specs);
        // The summaries name the local player by this id; the entry "me" is the one the board must
        // find and highlight.
        slotsPlayer->setPlayerId(std::string("me"));
    }
    // A test that never opened the bar has nothing to take down. The bar is removed and disposed
    // here, in the destructor's body, while the signals and services it was given still exist as
    // members.
    ~SideBarCompetitionViewTest() override {
        if (!bar) return;
        bar->removeFromParent();
        frame();
        bar->dispose();
    }

    // A control of the layout; the screen finds it by its tag (its name unless given).
    static std::string node(const std::string& cls, const std::string& name, std::string tag,
                            const std::string& children = "") {
        // An empty tag means "use the name" and "-" means "no tag at all". The order of these two
        // lines matters: the other way round, "-" would become empty and then be replaced by the
        // name.
        if (tag.empty()) tag = name;
        if (tag == "-") tag.clear();
        std::string out = R"({"cls": ")" + cls + R"(", "customParams": {)" +
                          (tag.empty() ? "" : R"("tag": ")" + tag + "\"") + R"(}, "params": {"name": ")" + name + "\"}";
        // A quad cannot be made from the layout without a size, so it gets 8 by 8 as constructor
        // arguments.
        if (cls == "scene.display.Quad") out += R"(, "constructorParams": [{"value": 8}, {"value": 8}])";
        if (!children.empty()) out += R"(, "children": [)" + children + "]";
        return out + "}";
    }
    // The parts of a row carry no tags, because the same six names come back in each row and a
    // lookup by tag on the screen would mix them up.
    static std::string row(const std::string& name) {
        return node("layout.extensions.CompetitionPlayerView", name, "-",
                    joined({node("scene.display.Quad", "Highlight", "-"), node("control.controls.ImageLoader", "Pic", "-"),
                            node("scene.display.Quad", "Corners", "-"),
                            node("layout.extensions.LabelOdometer", "Score", "-"),
                            node("control.controls.ImageLoader", "Ribbon", "-"),
                            node("layout.extensions.LabelOdometer", "Rank", "-")}));
    }
    // The five places share the tag "Player" and so form a group, each holding one row; this is
    // where the board's five rows come from. The collapsed panel has a separate row for the player
    // alone.
    std::string layoutText() const {
        std::string players;
        for (int i = 0; i < 5; ++i) {
            players += (i ? "," : "") + node("scene.display.Sprite", "Player" + std::to_string(i), "Player",
                                             row("Row" + std::to_string(i)));
        }
        const std::string maximized =
            joined({players, node("layout.extensions.LabelOdometer", "PrizePool", ""),
                    node("layout.extensions.LabelOdometer", "PlayerCount", ""),
                    node("control.controls.Label", "TimerLabel", ""), node("control.controls.Label", "CountdownLabel", ""),
                    node("control.controls.Label", "EndOfGameTimer", ""), node("scene.display.Quad", "Win0", "WinToEnter"),
                    node("scene.display.Quad", "Win1", "WinToEnter"), node("scene.display.Sprite", "Countdown", ""),
                    node("scene.display.Sprite", "NotEnoughPlayers", ""), node("scene.display.Sprite", "Active", ""),
                    node("scene.display.Sprite", "FreeSpins", ""), node("control.controls.Button", "PrizesButton", ""),
                    node("control.controls.Button", "InfoButton", ""),
                    node("control.controls.Button", "MinimizeButton", "")});
        const std::string minimized = joined(
            {node("scene.display.Sprite", "PlayerMinimized", "", row("OwnRow")),
             node("scene.display.Sprite", "CollapsedCountdown", ""), node("control.controls.Label", "CollapsedTimer", ""),
             node("control.controls.Label", "CollapsedStateLabel", ""),
             node("control.controls.Button", "MaximizeButton", "")});
        return layout(joined({node("scene.display.Sprite", "Maximized", "", maximized),
                              node("scene.display.Sprite", "Minimized", "", minimized)}));
    }
    // The spec id given here is the bar's, not the competition's: with the default 7 the service
    // is still asked for spec 5. The board is null if the bar chose some other content.
    void open(int32_t specId = 7) {
        readyBundle("CompetitionSlideOut", {{"SlideMenu_In_layout", layoutText()}});
        bar = std::make_shared<SlotsSideBarView>(specId);
        add(bar);
        frameUntil([&] { return bar->isLoaded() || bar->tornDown(); }, 30);
        board = std::dynamic_pointer_cast<SideBarCompetitionView>(bar->content());
    }
    // Frames of 0.1 s on the scheduler and on the wall clock together.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The wall clock moves first, so the code that runs in the step already sees the new
            // time.
            clock->advance(100);
            step();
        }
    }
    double now() const { return static_cast<double>(clock->wallClockMs()); }
    // Builds a summary around the present moment: it starts in 25 s, closes in 90 s and ends in
    // 100 s. The place is given separately from the ids, so the player's position in the list and
    // the place can differ, as when only a part of the field is listed.
    std::shared_ptr<CompetitionSummary> summary(const std::string& state, int64_t gameId, int32_t place,
                                                std::vector<std::string> ids, int32_t numberOfPlayers = 10) {
        auto made = std::make_shared<CompetitionSummary>();
        made->id = 900;
        made->gameId = gameId;
        made->state = state;
        made->place = place;
        made->start = Date{now() + 25'000};
        made->closed = Date{now() + 90'000};
        made->end = Date{now() + 100'000};
        made->numberOfPlayers = numberOfPlayers;
        made->numberOfSittingPlayers = 5;
        made->prizePool = 5000;
        // The age is a point in time, not a duration. A test makes a summary old by moving this
        // date back.
        made->age = Date{now()};
        // Scores fall by 10 from 1000, so the ids are to be given best first: three ids get 1000,
        // 990 and 980.
        double score = 1000;
        for (const auto& id : ids) {
            auto player = std::make_shared<CompetitionPlayer>();
            player->playerId = id;
            player->score = score;
            score -= 10;
            made->players.push_back(player);
        }
        return made;
    }
    std::string text(const std::string& label) const { return bar->getLabel(label, true)->text(); }
    bool shown(const std::string& control) const { return bar->getControl(control)->visible(); }
    // Writes a row as its rank, with a star if it is highlighted, or as "hidden". The rank is read
    // from the odometer's value even when the number itself is not visible, so rows that show only
    // a ribbon still report 1, 2 or 3.
    std::vector<std::string> rowPlaces() const {
        std::vector<std::string> out;
        for (const auto& row : board->rows()) {
            std::string line = row->visible() ? std::to_string(static_cast<int>(row->rank()->value())) : "hidden";
            if (row->visible() && row->highlight()->visible()) line += "*";
            out.push_back(line);
        }
        return out;
    }
    // The creation time identifies the reward in the claim lines, so a reward created at 11 is
    // logged as "claim 11". The reward is not put into the inbox here; the tests push it
    // themselves.
    std::shared_ptr<CompetitionPendingReward> reward(double gameId, double payout, double created) {
        auto made = std::make_shared<CompetitionPendingReward>();
        made->gameId = gameId;
        made->payout = payout;
        made->place = 2;
        made->created = Date{created};
        return made;
    }

    // This must stay the first of these members: the service, viral and player fakes below are
    // constructed with it, and members are initialised in declaration order.
    Lines log;
    std::shared_ptr<FakeCompetitions> service = std::make_shared<FakeCompetitions>(log);
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<DelayedEventsModel> delayed = std::make_shared<DelayedEventsModel>();
    std::shared_ptr<BaseSignal> checkAward = std::make_shared<BaseSignal>("CheckCompetitionAwardSignal");
    std::shared_ptr<CompetitionAwardSignal> showAward = std::make_shared<CompetitionAwardSignal>();
    std::shared_ptr<PopupSignal> showInfo = std::make_shared<PopupSignal>();
    std::shared_ptr<PopupSignal> showPrizes = std::make_shared<PopupSignal>();
    std::shared_ptr<BaseSignal> reelsStarted = std::make_shared<BaseSignal>("SlotsReelsStarted");
    std::shared_ptr<BaseSignal> reelsStopped = std::make_shared<BaseSignal>("SlotsReelsStopped");
    std::shared_ptr<SlotsSideBarView> bar;
    std::shared_ptr<SideBarCompetitionView> board;
};

TEST_F(SideBarCompetitionViewTest, WithoutASummaryTheBarHidesAndAsksOneRequestAtATime) {
    open();
    ASSERT_TRUE(board);
    EXPECT_EQ(bar->name(), "CompetitionSlideOut");
    EXPECT_FALSE(bar->visible());
    EXPECT_TRUE(shown("Maximized"));
    EXPECT_FALSE(shown("Minimized"));
    EXPECT_TRUE(shown("NotEnoughPlayers"));
    EXPECT_EQ(board->phases().phase, "INITIALIZING");
    EXPECT_EQ(log, (Lines{"get 5 -1"})) << "the competition spec in force, no competition yet, no failure function";
    // One second passes with the request unanswered, which gives the poll time to ask again if it
    // ignored the busy service.
    run(10);
    EXPECT_EQ(log, (Lines{"get 5 -1"})) << "a request in flight is not doubled";
    service->fail();
    run(5);
    EXPECT_EQ(log, (Lines{"get 5 -1", "get 5 -1"})) << "a failed request changes nothing; a later tick asks";
    EXPECT_FALSE(bar->visible());
}

TEST_F(SideBarCompetitionViewTest, ASummaryShowsTheBoardWithItsPhaseCountdownAndRows) {
    open();
    // The player is fifth in the list but placed 7, so an entry's number is its index plus 3:
    // index 0 is place 3 and the last, index 9, is place 12.
    service->answer(summary("STARTING", 77, 7, {"a", "b", "c", "d", "me", "f", "g", "h", "i", "j"}));
    // Half a second after the answer 24.5 s remain, and the labels below drop the fraction:
    // "00:24".
    run(5);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(board->phases().phase, "STARTING");
    EXPECT_EQ(board->competitionId(), 900);
    EXPECT_TRUE(shown("Countdown"));
    EXPECT_FALSE(shown("NotEnoughPlayers"));
    EXPECT_EQ(text("CollapsedStateLabel"), "STARTS IN");
    // The countdown to the summary's start, 25 s after the answer.
    for (const char* label : {"TimerLabel", "CountdownLabel", "EndOfGameTimer", "CollapsedTimer"})
        EXPECT_EQ(text(label), "00:24") << label;
    // The targets are checked and not the values, since the odometers may still be counting up.
    EXPECT_EQ(board->prizePool()->target(), 5000);
    EXPECT_EQ(board->playerCount()->target(), 10);
    // Index 4, place 7: entries 3 to 7 numbered 6 to 10, the second row highlighted.
    EXPECT_EQ(rowPlaces(), (std::vector<std::string>{"6", "7*", "8", "9", "10"}));
    EXPECT_FALSE(board->ownRow()->visible()) << "the collapsed panel shows its countdown instead";
}

// Ranks 1 to 3 hide their number in favour of the ribbon, though the number is still set
// underneath. During play the collapsed panel shows the player's own row, where before the start
// it showed the countdown.
TEST_F(SideBarCompetitionViewTest, TopPlacesShowTheirRibbonAloneAndTheRestTheirNumber) {
    open();
    service->answer(summary("IN_PROGRESS", 77, 1, {"me", "b", "c", "d", "e"}));
    run(5);
    EXPECT_EQ(rowPlaces(), (std::vector<std::string>{"1*", "2", "3", "4", "5"}));
    std::vector<bool> numbers;
    for (const auto& row : board->rows()) numbers.push_back(row->rank()->visible());
    EXPECT_EQ(numbers, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_TRUE(shown("Active"));
    EXPECT_FALSE(bar->getControlFromGroup("WinToEnter", 0)->visible()) << "the player is on the board";
    ASSERT_TRUE(board->ownRow()->visible());
    ASSERT_TRUE(board->ownRow()->lastPlayer());
    EXPECT_EQ(board->ownRow()->lastPlayer()->playerId, "me");
    EXPECT_TRUE(board->phases().ownRowShown);
}

TEST_F(SideBarCompetitionViewTest, OffTheBoardDuringPlayTheLastRowGivesWayToWinToEnter) {
    open();
    // Of 50 players the five listed are taken as the last ones, 46 to 50. The player is not among
    // them, so the row of 50 is hidden and the invitation takes its place.
    service->answer(summary("IN_PROGRESS", 77, CompetitionSummary::NOT_PLACED, {"a", "b", "c", "d", "e"}, 50));
    run(5);
    EXPECT_EQ(rowPlaces(), (std::vector<std::string>{"46", "47", "48", "49", "hidden"}));
    EXPECT_TRUE(bar->getControlFromGroup("WinToEnter", 0)->visible());
    EXPECT_TRUE(bar->getControlFromGroup("WinToEnter", 1)->visible());
    EXPECT_FALSE(board->ownRow()->visible());
}

TEST_F(SideBarCompetitionViewTest, AnotherCompetitionOrATwentySecondGapDropsTheSummary) {
    open();
    service->answer(summary("STARTING", 77, 7, {"me"}));
    run(5);
    ASSERT_TRUE(bar->visible());
    log.clear();
    // The clock jumps without a frame, as if the program had been asleep. The next tick sees a gap
    // of 20 s since the last one and drops the summary.
    clock->advance(20'000);
    run(5);
    EXPECT_FALSE(bar->visible());
    EXPECT_FALSE(slotsPlayer->competition());
    EXPECT_EQ(board->phases().phase, "INITIALIZING");
    EXPECT_EQ(board->prizePool()->value(), 0);
    // The request goes out with -1 again and not with 900, so the competition's id was dropped
    // together with its summary.
    EXPECT_EQ(log.front(), "get 5 -1");
}

TEST_F(SideBarCompetitionViewTest, AFreshSummaryIsNotRefreshedAndAnOldOneIs) {
    open();
    service->answer(summary("STARTING", 77, 7, {"me"}));
    log.clear();
    // These 1.5 s hold several ticks. The start is still over 20 s away, so neither the age nor a
    // phase change calls for a request.
    run(15);
    EXPECT_TRUE(log.empty()) << "under 10 s old and no phase change due";
    // Moving the date back 10.1 s puts the summary just over the limit of 10 s. One request
    // follows, now with the competition's id, and it stays in flight.
    slotsPlayer->competition()->age = Date{now() - 10'100};
    run(5);
    EXPECT_EQ(log, (Lines{"get 5 900"}));
}

// The summary's game, 77, decides which rewards count. Its payout of 0 is claimed at once and
// without callbacks, while a payout of 500 goes through the pop-up queue to the award signal. The
// reward of game 76 is left alone in both cases.
TEST_F(SideBarCompetitionViewTest, TheJoinedGamesRewardIsClaimedSilentlyOrQueuedByItsPayout) {
    open();
    auto nothing = reward(77, 0, 11);
    auto other = reward(76, 300, 12);
    slotsPlayer->pendingRewards->push_back(other);
    slotsPlayer->pendingRewards->push_back(nothing);
    service->answer(summary("STARTING", 77, 7, {"me"}));
    run(1);
    checkAward->dispatch();
    EXPECT_TRUE(board->phases().endOfGameRewardReceived);
    EXPECT_EQ(log.back(), "claim 11 without callbacks");
    EXPECT_EQ(slotsPlayer->pendingRewards->size(), 1u) << "only the joined game's reward";

    auto won = reward(77, 500, 13);
    slotsPlayer->pendingRewards->push_back(won);
    Lines shownAwards;
    auto connection = showAward->add([&](const ValueList& values) {
        shownAwards.push_back(std::to_string(static_cast<int>(values[0].asHost<CompetitionPendingReward>()->payout)));
    });
    // With the queue paused the first entry cannot run, so the second check finds it still waiting
    // and must not add another. Resuming then shows the award once.
    popups->setPaused(true);
    checkAward->dispatch();
    checkAward->dispatch();
    popups->setPaused(false);
    EXPECT_EQ(shownAwards, (Lines{"500"})) << "one entry of the name waits at a time";
    // The listener refers to a local list that is gone when the test returns, before the fixture
    // is taken down.
    connection.disconnect();
}

TEST_F(SideBarCompetitionViewTest, QueuedPopUpsWithNoViewAnsweringEndAtOnce) {
    open(-1);
    // The "Later" entry is a probe: it runs at once only if no earlier entry holds the queue. It
    // is used here first on the untouched queue, to show that the probe itself works.
    bool later = false;
    popups->enqueue("Later", [&](PopupQueue::Done done) {
        later = true;
        if (done) done();
    });
    EXPECT_TRUE(later);
    later = false;
    // No view listens to the prizes signal in this fixture, so nothing would call the entry's done
    // function. The board has to end the entry itself, or the queue would stay blocked.
    std::dynamic_pointer_cast<ui::Button>(bar->getControl("PrizesButton"))->dispatchEventWith(ui::Button::TRIGGERED);
    popups->enqueue("Later", [&](PopupQueue::Done done) {
        later = true;
        if (done) done();
    });
    EXPECT_TRUE(later) << "the Prizes entry left the queue free";

    service->answer(summary("ENDING", 77, 2, {"x", "me"}));
    run(1);
    auto won = reward(77, 500, 13);
    slotsPlayer->pendingRewards->push_back(won);
    checkAward->dispatch();
    later = false;
    popups->enqueue("Later", [&](PopupQueue::Done done) {
        later = true;
        if (done) done();
    });
    EXPECT_TRUE(later) << "the award entry left the queue free";
    // The reward was neither shown nor claimed, so it must remain for a later check to find.
    EXPECT_EQ(slotsPlayer->pendingRewards->size(), 1u) << "the award stays in the inbox";
}

TEST_F(SideBarCompetitionViewTest, RowsWaitWhileTheReelsSpinAndCountUpAfter) {
    open();
    auto first = summary("IN_PROGRESS", 77, 1, {"me", "b"});
    service->answer(first);
    run(5);
    reelsStarted->dispatch();
    // The player in the summary is edited in place, as a spin's result would do it: the old score
    // of 1000 is kept as the last score and 1500 becomes the new one.
    auto& me = *slotsPlayer->competition()->players[0];
    me.lastScore = me.score;
    me.score = 1500;
    run(5);
    EXPECT_EQ(board->rows()[0]->score()->target(), 1000) << "no sync while the reels spin";
    reelsStopped->dispatch();
    // No frame runs between the signal and this check, so the rows are synced by the stop signal
    // itself and not by the next tick.
    EXPECT_EQ(board->rows()[0]->score()->target(), 1500);
    // The sync uses up the last score and sets the marker back, so a later sync does not count up
    // from 1000 again.
    EXPECT_EQ(me.lastScore, CompetitionPlayer::NO_LAST_SCORE);
}

}  // namespace
}  // namespace lumi::testing
