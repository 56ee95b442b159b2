// The challenge card on a plain screen: its texts, its progress states, its presses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/dataModel/challenges/PurchaseChallenge.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/ImageLoader.h"
#include "screen/layout/AssetMediator.h"
#include "src/lobby/support/ChallengeBed.h"

namespace lumi {
namespace {

using testing::Lines;

class CardScreen : public BaseLayoutView {
public:
    // The same name as the bundle the fixture readies, which holds this screen's layout.
    CardScreen() { setName("Cards"); }
};

class ChallengeDisplayContainerTest : public testing::ChallengeBed {
protected:
    // The bundle has to be ready before the screen is added, and the cards can be looked up only
    // once the layout has loaded. Both cards are then injected by hand and given the screen's
    // asset mediator, before a test calls initFromChallenge().
    ChallengeDisplayContainerTest() {
        readyBundle("Cards", {{"Default_layout", layout(card("Card") + "," + card("Bare", false))}});
        screen = std::make_shared<CardScreen>();
        add(screen, "popup");
        frameUntil([&] { return screen->isLoaded(); }, 30);
        full = control<ChallengeDisplayContainer>(*screen, "Card");
        bare = control<ChallengeDisplayContainer>(*screen, "Bare");
        for (const auto& c : {full, bare}) {
            injector->injectInto(*c);
            c->setAssetMediator(screen->assetMediator());
            // The fill's own texture is 20 wide.
            std::dynamic_pointer_cast<ui::ImageLoader>(c->fillMeter())
                ->setSource(std::make_shared<Texture>(std::make_shared<TextureRoot>(20, 4)));
        }
    }
    ~ChallengeDisplayContainerTest() override {
        screen->removeFromParent();
        frame();
        screen->dispose();
    }
    // Reads the drawn text from the label two levels below the meter container, so a test checks
    // what the player sees and not the ratio behind it.
    std::string percent(const std::shared_ptr<ChallengeDisplayContainer>& c) {
        return std::dynamic_pointer_cast<ui::Label>(
                   std::dynamic_pointer_cast<DisplayObjectContainer>(
                       std::dynamic_pointer_cast<DisplayObjectContainer>(c->meterContainer())->getChildByName("Progress"))
                       ->getChildByName("Progression"))
            ->text();
    }
    std::string label(const std::shared_ptr<DisplayObject>& group, const char* name) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(group);
        return std::dynamic_pointer_cast<ui::Label>(container->getChildByName(name))->text();
    }

    std::shared_ptr<CardScreen> screen;
    std::shared_ptr<ChallengeDisplayContainer> full;
    // The card laid out without the group "Button"; it has no play button to show.
    std::shared_ptr<ChallengeDisplayContainer> bare;
};

TEST_F(ChallengeDisplayContainerTest, the_card_shows_the_text_in_capitals_the_prize_grouped_and_the_icon) {
    auto spin = challenge<SpinChallenge>(1, 50, 0);
    spin->rewardAmount = 1250000;
    full->initFromChallenge(spin);
    EXPECT_EQ(label(full->getChildByName("Info"), "Info"), "SPIN 50 TIMES");
    EXPECT_EQ(label(full->chipAmountContainer(), "ChipAmount"), "1,250,000");
    // The capitals belong to the label alone; the challenge keeps its text in mixed case.
    EXPECT_EQ(spin->details, "Spin 50 times");
    // A text built once is kept: the card builds it only while it is empty.
    spin->details = "Kept";
    // A second call with the same challenge has to redraw the label from the changed text, in
    // capitals again.
    full->initFromChallenge(spin);
    EXPECT_EQ(label(full->getChildByName("Info"), "Info"), "KEPT");
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ImageLoader>(full->getChildByName("Icon"))->source());
}

TEST_F(ChallengeDisplayContainerTest, the_progress_states_set_the_buttons_the_banner_and_the_meter) {
    // One row per state. `reward` gives the challenge its own prize of 500, `pending` puts the
    // matching reward into the player's inbox. A finished challenge offers "collect" only with
    // both; with the prize alone, or with neither, it shows the banner. The backing appears in the
    // finished states either way.
    struct Case {
        const char* label;
        double goal, progress;
        bool reward, pending;
        bool play, collect, banner, backing;
        const char* playLabel;
        double fill;
        const char* percent;
    };
    // The track is 210 - 10 = 200, the fill's own width 20.
    const Case cases[] = {
        {"finished, prize waiting", 3, 3, true, true, false, true, false, true, "", 200, "100%"},
        {"above the goal, prize waiting", 3, 5, true, true, false, true, false, true, "", 200, "100%"},
        {"finished, prize taken elsewhere", 3, 3, true, false, false, false, true, true, "", 200, "100%"},
        {"finished, prize collected", 3, 3, false, false, false, false, true, true, "", 200, "100%"},
        {"0 of 0: new and complete, finished first", 0, 0, false, false, false, false, true, true, "", 200, "100%"},
        {"new", 3, 0, false, false, true, false, false, false, "START PLAYING", 20, "0%"},
        {"1 of 3", 3, 1, false, false, true, false, false, false, "CONTINUE", 80, "33%"},
        {"2 of 3", 3, 2, false, false, true, false, false, false, "CONTINUE", 140, "66%"},
        {"no ratio: -1 of 0", 0, -1, false, false, true, false, false, false, "CONTINUE", 20, "0%"},
    };
    // The rows share one card, so each also checks that initFromChallenge() undoes what the row
    // before left visible. The fill grows from its own width to the track: 1 of 3 gives 20 + 180 /
    // 3 = 80, and 2 of 3 gives 140. The percentage is cut, not rounded: 66.67 shows as "66%".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        slotsPlayer->pendingRewards->clear();
        auto shown = challenge(1, c.goal, c.progress, c.reward ? 500 : 0);
        // The reward carries id 1, the id of the challenge above; the inbox was emptied first so
        // that no earlier row's reward can match.
        if (c.pending) slotsPlayer->pendingRewards->push_back(reward(1, 500));
        full->initFromChallenge(shown);
        EXPECT_EQ(full->playButton()->visible(), c.play);
        EXPECT_EQ(full->collectButton()->visible(), c.collect);
        EXPECT_EQ(full->completeBanner()->visible(), c.banner);
        EXPECT_EQ(full->collectBacking()->visible(), c.backing);
        // The finished rows hide the play button and leave its label open, hence their empty text.
        if (c.play) {
            EXPECT_EQ(full->playButton()->label(), c.playLabel);
        }
        EXPECT_DOUBLE_EQ(full->fillMeter()->width(), c.fill);
        EXPECT_EQ(percent(full), c.percent);
        EXPECT_EQ(full->challenge(), shown);
    }
    // Without the group "Button" the card shows the rest.
    bare->initFromChallenge(challenge(1, 3, 1));
    EXPECT_FALSE(bare->playButton());
    EXPECT_EQ(percent(bare), "33%");
}

TEST_F(ChallengeDisplayContainerTest, presses_report_the_action_and_the_reward_and_are_never_doubled) {
    Lines presses;
    auto purchase = challenge<PurchaseChallenge>(7, 2, 1);
    // The play action reports this id, 101, and not the challenge's own id, 7.
    purchase->gameSpecID = Value(101);
    full->initFromChallenge(purchase);
    auto play = [&](const std::string& action, const Value& id) { presses.push_back(action + " " + Coercion::toText(id)); };
    auto collect = [&](const std::shared_ptr<ChallengeCompletedReward>& r, const Point& start) {
        presses.push_back("collect " + std::string(r ? "reward" : "none") + " at " + std::to_string(int(start.x)) + "," +
                          std::to_string(int(start.y)));
    };
    full->registerListeners(play, collect);
    full->registerListeners(play, collect);
    press(full->playButton());
    EXPECT_EQ(presses, (Lines{"open_store 101"})) << "one call, though registered twice";

    presses.clear();
    auto done = challenge(8, 3, 3, 500);
    // The reward for challenge 8 must be in the inbox before initFromChallenge(), or the collect
    // button would stay hidden.
    slotsPlayer->pendingRewards->push_back(reward(8, 500));
    full->initFromChallenge(done);
    ASSERT_TRUE(full->collectButton()->visible());
    // Taken in global coordinates, as the listener's point is. The expected centre adds 20 and 10,
    // half of a 40 by 20 button.
    const Point origin = full->collectButton()->localToGlobal(Point(0, 0));
    press(full->collectButton());
    // The button is still visible at this second press, because the card changes only after the
    // delay; the single report therefore does not come from the button being hidden.
    press(full->collectButton());
    EXPECT_EQ(presses, (Lines{"collect reward at " + std::to_string(int(origin.x + 20)) + "," +
                              std::to_string(int(origin.y + 10))}))
        << "from the button's centre, once";
    // Two steps stay short of the 0.25 s and the third passes it. Only then does the challenge
    // lose its prize and the card swap the collect button for the banner.
    step(2);
    EXPECT_TRUE(done->reward) << "before 0.25 s";
    EXPECT_TRUE(full->collectButton()->visible());
    step(1);
    EXPECT_FALSE(done->reward);
    EXPECT_FALSE(full->collectButton()->visible());
    EXPECT_TRUE(full->completeBanner()->visible());
}

TEST_F(ChallengeDisplayContainerTest, a_collect_delay_pending_when_the_screen_goes_touches_nothing) {
    auto done = challenge(8, 3, 3, 500);
    slotsPlayer->pendingRewards->push_back(reward(8, 500));
    full->initFromChallenge(done);
    // Empty listeners are enough here, since the outcome is read from the challenge's prize.
    full->registerListeners([](const std::string&, const Value&) {},
                            [](const std::shared_ptr<ChallengeCompletedReward>&, const Point&) {});
    press(full->collectButton());
    // The screen goes after the press but before any step, so the delay is still running. Five
    // steps follow, more than the three that completed it in the test above; a surviving delay
    // would have cleared the prize.
    screen->removeFromParent();
    step(5);
    EXPECT_TRUE(done->reward) << "the delay ended with the screen's scheduler";
}

}  // namespace
}  // namespace lumi
