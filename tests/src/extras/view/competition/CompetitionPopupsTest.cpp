// The competition pop-ups of the slot control bar: the end-of-game award, the prize table,
// the help pages and the no-award notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/signals/CompetitionAwardSignal.h"
#include "core/signals/PopupSignal.h"
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/PrizePool.h"
#include "extras/view/competition/CompetitionInfoView.h"
#include "extras/view/competition/CompetitionNoAwardView.h"
#include "extras/view/competition/CompetitionPrizesView.h"
#include "extras/view/competition/EndOfCompetitionAwardView.h"
#include "platform/ui/ScrollContainer.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/dataModel/CompetitionSummary.h"
#include "src/extras/support/CompetitionSpecs.h"
#include "src/extras/support/TournamentPopupBed.h"

namespace lumi::testing {
namespace {

// One fixture serves four pop-ups: openPopup builds the layout that belongs to the view type and
// waits for it to load. The tests then show the pop-up directly or through its mapped signal,
// press its buttons, and read what happened from the shared pick log.
class CompetitionPopupsTest : public TournamentPopupBed {
protected:
    // The control classes are registered before a test builds a layout from their names. The
    // signals are mapped under names, and the tests dispatch these same objects to show a pop-up
    // the way the rest of the program does.
    CompetitionPopupsTest() {
        registerControlsElements(*registry);
        injector->mapInstance<CompetitionAwardSignal>(showAward, "ShowCompetitionAwardSignal");
        injector->mapInstance<PopupSignal>(showInfo, "ShowCompetitionInfoSignal");
        injector->mapInstance<PopupSignal>(showPrizes, "ShowCompetitionPrizesSignal");
        addCompetitionSpecs(*specs);
    }
    // The tag falls back to the name, so a tag is passed only where several controls share one.
    // The size of 100 by 40 matters to the tests: the chips are expected to fly from the button's
    // middle, 50,20.
    static std::string control(const std::string& cls, const std::string& name, const std::string& tag = "") {
        return R"({"cls": ")" + cls + R"(", "customParams": {"tag": ")" + (tag.empty() ? name : tag) +
               R"("}, "params": {"name": ")" + name + R"(", "width": 100, "height": 40}})";
    }
    // The award pop-up leaves only through its collect button, so it gets no close buttons; the
    // other views get two. The prize table and the help pages add their own controls on top of
    // those.
    std::string layoutOf(const std::string& name) const {
        std::vector<std::string> c = {quad("Panel")};
        if (name == EndOfCompetitionAwardView::NAME) {
            for (const char* header : {"1stPlace", "2ndPlace", "3rdPlace", "NthPlace"})
                c.push_back(control("control.controls.Label", header));
            c.push_back(control("layout.extensions.LabelOdometer", "TotalWonOdometer"));
            c.push_back(control("control.controls.ToggleButton", "ShareToggle"));
            c.push_back(control("control.controls.Label", "ShareLabel"));
            c.push_back(control("control.controls.Button", "CollectButton"));
        } else {
            // Both buttons carry the tag "CloseButton", which makes them a group. Tests reach them
            // by index, 0 or 1, not by name.
            c.push_back(control("control.controls.Button", "Close0", "CloseButton"));
            c.push_back(control("control.controls.Button", "Close1", "CloseButton"));
        }
        if (name == CompetitionPrizesView::NAME) {
            for (const char* place : {"FirstPlace", "SecondPlace", "ThirdPlace", "NthPlace"})
                c.push_back(control("layout.extensions.LabelOdometer", place));
            c.push_back(control("control.controls.Label", "EligibileRange"));
        }
        if (name == CompetitionInfoView::NAME) {
            c.push_back(control("control.controls.Button", "LeftButton"));
            c.push_back(control("control.controls.Button", "RightButton"));
            c.push_back(control("control.controls.Label", "PageNumber"));
            c.push_back(control("control.controls.Label", "TotalPages"));
        }
        std::string joined;
        for (const auto& each : c) joined += (joined.empty() ? "" : ",") + each;
        return layout(joined);
    }
    // V has to offer NAME, LAYOUT and CLASS_NAME. The result is null when the factory makes
    // nothing or an object of another type, and the bed's popup pointer is then null as well.
    template <class V>
    std::shared_ptr<V> openPopup() {
        readyBundle(V::NAME, {{V::LAYOUT, layoutOf(V::NAME)}, {"Animation", popupAnimations()}});
        auto view = std::dynamic_pointer_cast<V>(factories->make(V::CLASS_NAME, *injector, Value()));
        popup = view;
        if (!view) return nullptr;
        add(view, "popup");
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 30);
        return view;
    }
    // The creation time is left at its default, unlike the place and the payout, and the claims of
    // these rewards are expected in the log as "claim 0".
    static std::shared_ptr<CompetitionPendingReward> award(int32_t place, double payout) {
        auto made = std::make_shared<CompetitionPendingReward>();
        made->place = place;
        made->payout = payout;
        made->gameId = 77;
        return made;
    }
    // Returns the names of the visible headers in a fixed order, so comparing the list also proves
    // that the other headers are hidden.
    std::vector<std::string> headers() {
        std::vector<std::string> out;
        for (const char* header : {"1stPlace", "2ndPlace", "3rdPlace", "NthPlace"})
            if (popup->getControl(header)->visible()) out.emplace_back(header);
        return out;
    }
    std::function<void()> noteDone() {
        return [] { pickLog().push_back("done"); };
    }
    // Replaces the player's whole summary. A test that wants to change a running competition edits
    // the object in place instead.
    void competition(const std::string& state, double pool, int32_t players) {
        auto summary = std::make_shared<CompetitionSummary>();
        summary->state = state;
        summary->prizePool = pool;
        summary->numberOfPlayers = players;
        slotsPlayer->setCompetition(summary);
    }
    // The value is what the odometer shows now, the target is the number it is counting towards.
    // Tests ask for the target when a count may still be running.
    double odometer(const std::string& name, bool target = false) {
        auto shown = popup->getOdometer(name, true);
        return target ? shown->target() : shown->value();
    }

    std::shared_ptr<CompetitionAwardSignal> showAward = std::make_shared<CompetitionAwardSignal>();
    std::shared_ptr<PopupSignal> showInfo = std::make_shared<PopupSignal>();
    std::shared_ptr<PopupSignal> showPrizes = std::make_shared<PopupSignal>();
};

TEST_F(CompetitionPopupsTest, TheAwardShowsOnlyItsPlacesHeaderAndThePayoutAtOnce) {
    auto view = openPopup<EndOfCompetitionAwardView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->visible()) << "hidden by its controller at layout completion";
    struct Case {
        int32_t place;
        std::vector<std::string> shown;
    };
    // Place 7 has no header of its own and falls to "NthPlace". Ending on place 1 after two other
    // places shows that the earlier headers are hidden again.
    for (const Case& c : {Case{2, {"2ndPlace"}}, Case{7, {"NthPlace"}}, Case{1, {"1stPlace"}}}) {
        // A show is ignored while the pop-up is on screen, so it must be hidden before the next
        // case.
        view->hidePopup();
        view->onShow(award(c.place, 4200), noteDone());
        EXPECT_EQ(headers(), c.shown) << c.place;
    }
    // No frame has run since the show, so the payout was set directly and not counted up.
    EXPECT_EQ(odometer("TotalWonOdometer"), 4200);
    EXPECT_TRUE(view->getControl("ShareToggle")->visible());
}

// Collect runs in stages: the press posts the feed, the post's answer starts the flight and the
// claim, and the landing books the chips, hides the pop-up and ends the queue's entry. Player
// updates are off from the press until the landing.
TEST_F(CompetitionPopupsTest, CollectSharesThenClaimsFliesAndBooksOnLanding) {
    auto view = openPopup<EndOfCompetitionAwardView>();
    auto won = award(2, 4200);
    slotsPlayer->pendingRewards->push_back(won);
    // Through the signal the reward travels as a host object and the done callback as a function
    // value, which is why both are wrapped here.
    showAward->dispatch(Value(std::shared_ptr<HostObject>(won)), Value(std::make_shared<FunctionValue>([](std::span<const Value>) {
                            pickLog().push_back("done");
                            return Value();
                        })));
    ASSERT_TRUE(view->visible());
    pickLog().clear();
    press(view->getControl("CollectButton"));
    EXPECT_EQ(logged("feed"), (Lines{"feed https://apps.example.com/lumivane/feeds/competition_win"}));
    EXPECT_TRUE(players->disablePlayerUpdate());
    // This stands for the answer to the feed post; the flight and the claim are expected after it.
    // The player has 1000 chips, so the flight leads to 1000 + 4200 = 5200.
    posted->dispatch(Value(1));
    EXPECT_EQ(logged("fly"), (Lines{"fly 5200 from 50,20"}));
    EXPECT_EQ(logged("claim"), (Lines{"claim 0"}));
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
    EXPECT_TRUE(logged("done").empty()) << "the queue's entry ends when the chips have landed";
    chipSpin->land();
    EXPECT_EQ(slotsPlayer->chips(), 5200);
    EXPECT_FALSE(players->disablePlayerUpdate());
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(logged("done"), (Lines{"done"}));
}

TEST_F(CompetitionPopupsTest, WithoutTheSocialNetworkCollectGoesStraightToTheChips) {
    facebook->loggedIn = false;
    auto view = openPopup<EndOfCompetitionAwardView>();
    view->onShow(award(3, 100), noteDone());
    EXPECT_FALSE(view->getControl("ShareToggle")->visible());
    EXPECT_FALSE(view->getControl("ShareLabel")->visible());
    pickLog().clear();
    press(view->getControl("CollectButton"));
    EXPECT_TRUE(logged("feed").empty());
    // The flight starts on the press itself, with no post to wait for: 1000 + 100 = 1100.
    EXPECT_EQ(logged("fly"), (Lines{"fly 1100 from 50,20"}));
    // The chips have not landed, so the pop-up is still on screen and keeps the header of place 3.
    view->onShow(award(1, 100), noteDone());
    EXPECT_EQ(headers(), (std::vector<std::string>{"3rdPlace"})) << "a show while it is on screen is ignored";
}

// First place gets half of the pool: 500 of 1000, later 1000 of 2000. The pool grows during the
// countdown, but the table follows it only once the state is "IN_PROGRESS".
TEST_F(CompetitionPopupsTest, ThePrizeTableIsDrawnOnceDuringTheCountdownAndFollowsPlay) {
    competition("STARTING", 1000, 10);
    auto view = openPopup<CompetitionPrizesView>();
    ASSERT_TRUE(view);
    view->onShow(noteDone());
    EXPECT_EQ(odometer("FirstPlace"), 500) << "a first draw is set at once";
    EXPECT_EQ(popup->getLabel("EligibileRange", true)->text(), "N/A") << "no entrants counted yet";
    slotsPlayer->competition()->prizePool = 2000;
    step(12);
    EXPECT_EQ(odometer("FirstPlace", true), 500) << "the countdown's table is not redrawn";
    slotsPlayer->competition()->state = "IN_PROGRESS";
    step(10);
    EXPECT_EQ(odometer("FirstPlace", true), 1000) << "during play it counts to the pool";
    pickLog().clear();
    // The second show cannot open anything, yet its callback has to run, or the entry that waits
    // for it would never end.
    view->onShow(noteDone());
    EXPECT_EQ(logged("done"), (Lines{"done"})) << "a show while it is on screen ends at once";
}

TEST_F(CompetitionPopupsTest, AnyCloseButtonClosesThroughOnHideAndDoneRunsOnce) {
    auto view = openPopup<CompetitionInfoView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getLabel("PageNumber", true)->text(), "1");
    EXPECT_EQ(view->getLabel("TotalPages", true)->text(), "2");
    showInfo->dispatch(Value(std::make_shared<FunctionValue>([](std::span<const Value>) {
        pickLog().push_back("done");
        return Value();
    })));
    ASSERT_TRUE(view->visible());
    pickLog().clear();
    press(view->getControlFromGroup("CloseButton", 1));
    // The second press comes while the pop-up is already closing. It must not lead to a second
    // "done", and the first one waits until the hide has played.
    press(view->getControlFromGroup("CloseButton", 0));
    EXPECT_TRUE(logged("done").empty());
    step(6);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(logged("done"), (Lines{"done"}));
}

// Place 9 with a payout of 0 wins nothing, but the reward still sits in the inbox. Closing the
// notice claims it, which takes it out.
TEST_F(CompetitionPopupsTest, TheNoAwardNoticeClaimsItsRewardOnClose) {
    auto view = openPopup<CompetitionNoAwardView>();
    auto nothing = award(9, 0);
    slotsPlayer->pendingRewards->push_back(nothing);
    view->onShow(nothing, noteDone());
    pickLog().clear();
    press(view->getControlFromGroup("CloseButton", 0));
    EXPECT_EQ(logged("claim"), (Lines{"claim 0"}));
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
}

}  // namespace
}  // namespace lumi::testing
