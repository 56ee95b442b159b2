/*
 * Opens the jackpot banner of a slot machine, and its pop-up, on a screen bed and checks what they
 * show, play and ask for. The constructor registers elements and screens, maps a scripted service
 * and prepares the spec of machine 7; open() then writes a layout and animation bundle as JSON,
 * has the factories make the banner and waits for it to load. The tests drive it with touches,
 * eligibility calls and steps of time, then compare pickLog() with exact lists. That log is
 * shared, so a line not cleared after one phase turns up in the next check.
 */
#include "extras/view/slots/SlotsProgressiveView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/animations/util/ColorAnimation.h"
#include "controls/util/ControlsClasses.h"
#include "core/view/DisplayFactories.h"
#include "extras/context/ExtrasStartupBindings.h"
#include "extras/view/slots/SlotsProgressivePopupView.h"
#include "lobby/util/ProgressiveOdometer.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontStylesSet.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"
#include "slots/util/SlotsUtil.h"
#include "src/extras/support/RecordingAnimations.h"
#include "src/extras/support/TournamentScreenBed.h"
#include "src/lobby/support/ScriptedProgressives.h"

namespace lumi {
namespace {

using testing::Lines;
using testing::pickLog;

constexpr int32_t kMachine = 7;

// The banner of machine 7 on "hud", made by its registered name with the machine's spec id;
// its animations are written to the log as "play <name>".
class SlotsProgressiveViewTest : public testing::TournamentScreenBed {
protected:
    // Registration and mapping come before any banner is made, since the factories build it by its
    // registered name with this injector. The member initialisers have already run, so
    // progressives exists when it is mapped.
    SlotsProgressiveViewTest() {
        pickLog().clear();
        registerControlsElements(*registry);
        ScreenServices::setAnimationManagerFactory(
            [this] { return std::make_unique<testing::RecordingAnimations>(tweens, pickLog()); });
        registerExtrasScreens(factories, registry.get());
        pairExtrasMediators(mediatorMap);
        injector->mapInstance<ISlotsProgressiveService>(progressives);
        machine()->hasProgressives = true;
        // Three tiers are announced but only two specs are pushed below, so tier 2 has an odometer
        // and no counter; several tests depend on that gap.
        machine()->progressiveTiers = 3;
        machine()->minProgressiveBet = 250;
        for (double seed : {1000.0, 100.0}) {
            auto tier = std::make_shared<ProgressiveTierSpec>();
            tier->seed = seed;
            tier->max = seed * 10;
            machine()->progressives.push_back(tier);
        }
    }
    // The banner is null here if a test never opened one or reset it itself. Otherwise it is
    // removed from its parent, gets a frame, and is disposed last.
    ~SlotsProgressiveViewTest() override {
        if (banner) {
            banner->removeFromParent();
            frame();
            banner->dispose();
        }
    }
    // Looks the spec up anew on each call; the separate writes in the constructor add up because
    // the store hands back the same object.
    std::shared_ptr<SlotMachineSpec> machine() { return SlotsUtil::getSlotsSpec(*specs, kMachine); }

    static std::string odometer(const std::string& name) {
        return element("layout.extensions.LabelOdometer", name, R"(, "width": 200, "height": 40)");
    }
    // Loads a banner for machine 7 and returns it, or null if the factory's product is no
    // SlotsProgressiveView. layoutName has to match what layoutFor picks for the spec's tier
    // count; tiers is the number of odometers put in the layout, not the number in the spec.
    std::shared_ptr<SlotsProgressiveView> open(const std::string& layoutName = "Progressives_3Tier_layout", int tiers = 3) {
        std::string children = joined({odometer("MinimumBetOdometer"), element("control.controls.Button", "Button", R"(, "width": 400, "height": 100)")});
        for (int i = 0; i < tiers; ++i) children += "," + odometer("Tier_" + std::to_string(i) + "_Progressive");
        std::string animations;
        for (const char* name : {"ShowJackpotLight", "HideJackpotLight", "OnShowEligibleToolTip", "OnHideEligibleToolTip",
                                 "OnShowNotEligibleToolTip", "OnHideNotEligibleToolTip", "OnTier_0_Reset", "OnTier_1_Winner", "OnTier_1_Reset",
                                 "OnTier_2_Winner", "OnTier_2_Reset", "OnTier_7_Winner", "OnTier_7_Reset"}) {
            // Puts a comma before each entry but the first. The animations differ only in name, so
            // a test tells them apart by the logged line.
            animations += (animations.empty() ? "" : ", ") + std::string("\"") + name + R"(": {"name": ")" + name +
                          R"(", "duration": 0.5, "target": "Button", "to": {"alpha": 0.5}})";
        }
        readyBundle(SlotsProgressiveView::NAME, {{layoutName, layout(children)}, {"Animation", "{" + animations + "}"}});
        banner = std::dynamic_pointer_cast<SlotsProgressiveView>(
            factories.make(SlotsProgressiveView::CLASS_NAME, *injector, Value(double(kMachine))));
        if (!banner) return nullptr;
        add(banner, "hud");
        frameUntil([&] { return banner->isLoaded() || banner->tornDown(); }, 30);
        // Drops what loading itself played, so a test starts with an empty log.
        pickLog().clear();
        return banner;
    }
    // Dispatches straight to the Button, so no hit test decides who gets the touch. A failed
    // ASSERT_TRUE leaves only this helper; the calling test runs on.
    void touch(TouchPhase phase) {
        auto button = banner->getControl("Button", true);
        ASSERT_TRUE(button);
        Touch t(1, phase, Point{1, 1});
        t.setTarget(button);
        TouchEvent event({t});
        button->dispatchEvent(event);
    }
    // Reads the colour from the label's font style. The fallback for a missing label differs from
    // the colours compared below, so an absent tier fails the check.
    uint32_t colorOf(int tier) {
        auto label = std::dynamic_pointer_cast<ui::Label>(banner->getControl("Tier_" + std::to_string(tier) + "_Progressive", true));
        return label ? label->fontStyles()->format().color : 0xDEADBEEF;
    }
    // Until every tracked tip and light animation has ended.
    void settle() { step(8); }

    DisplayFactories factories;
    std::shared_ptr<testing::ScriptedProgressives> progressives = std::make_shared<testing::ScriptedProgressives>();
    std::shared_ptr<SlotsProgressiveView> banner;
};

TEST_F(SlotsProgressiveViewTest, the_layout_follows_the_number_of_tiers) {
    struct Row {
        int32_t tiers;
        const char* layout;
    };
    // Zero tiers fall back to the one-tier layout, so a banner with no machine still has a layout
    // to load.
    for (const Row& row : {Row{3, "Progressives_3Tier_layout"}, Row{2, "Progressives_2Tier_layout"},
                           Row{1, "Progressives_1Tier_layout"}, Row{0, "Progressives_1Tier_layout"}}) {
        EXPECT_EQ(SlotsProgressiveView::layoutFor(row.tiers), row.layout) << row.tiers;
    }
}

TEST_F(SlotsProgressiveViewTest, every_tier_odometer_shows_jackpot_and_those_the_spec_has_get_a_counter) {
    ASSERT_TRUE(open());
    EXPECT_EQ(banner->name(), "Progressive");
    ASSERT_EQ(banner->tierOdometers().size(), 3u) << "three odometers in the layout";
    for (const auto& odometer : banner->tierOdometers()) EXPECT_EQ(odometer->text(), "JACKPOT");
    ASSERT_EQ(banner->tierCounters().size(), 2u) << "the spec has two tiers: the third shows JACKPOT alone";
    // Counter i must drive odometer i: comparing the pointers checks for the very same object.
    // Index 2 is left out because no counter exists for it.
    for (int32_t i = 0; i < 2; ++i) {
        const auto& counter = banner->tierCounters()[static_cast<std::size_t>(i)];
        EXPECT_EQ(counter->tierIndex(), i);
        EXPECT_EQ(counter->gameSpecId(), kMachine);
        EXPECT_EQ(counter->odometer(), banner->tierOdometers()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(counter->processManager(), banner->viewProcessManager());
        EXPECT_EQ(counter->slotsProgressiveService(), progressives);
    }
    auto minimum = std::dynamic_pointer_cast<IOdometer>(banner->getControl("MinimumBetOdometer", true));
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->value(), 250);
    EXPECT_EQ(banner->touchAction(), SlotsProgressiveView::TouchAction::ShowNotEligible);
}

TEST_F(SlotsProgressiveViewTest, a_banner_without_a_machine_shows_jackpot_and_counts_nothing) {
    // Bypasses open() because that passes the machine id; the empty Value() below leaves the
    // banner without a spec. Only the one-tier layout is in the bundle, so a successful load also
    // shows that this layout was picked.
    readyBundle(SlotsProgressiveView::NAME, {{"Progressives_1Tier_layout", layout(odometer("Tier_0_Progressive"))}});
    banner = std::dynamic_pointer_cast<SlotsProgressiveView>(factories.make(SlotsProgressiveView::CLASS_NAME, *injector, Value()));
    ASSERT_TRUE(banner);
    add(banner, "hud");
    ASSERT_TRUE(frameUntil([&] { return banner->isLoaded() || banner->tornDown(); }, 30));
    EXPECT_FALSE(banner->spec());
    ASSERT_EQ(banner->tierOdometers().size(), 1u);
    EXPECT_EQ(banner->tierOdometers()[0]->text(), "JACKPOT");
    EXPECT_TRUE(banner->tierCounters().empty());
}

TEST_F(SlotsProgressiveViewTest, eligibility_moves_the_light_the_tips_and_what_a_touch_does) {
    using Action = SlotsProgressiveView::TouchAction;
    ASSERT_TRUE(open());
    // Not eligible: every touch shows the not-eligible tip once more.
    for (int i = 0; i < 2; ++i) {
        touch(TouchPhase::Began);
        EXPECT_EQ(pickLog(), Lines{"play OnShowNotEligibleToolTip"});
        EXPECT_TRUE(banner->tipUp());
        // While a tip is up the action is Nothing; it returns to ShowNotEligible once the tip has
        // hidden, which is what lets the second round work.
        EXPECT_EQ(banner->touchAction(), Action::Nothing);
        pickLog().clear();
        settle();
        EXPECT_EQ(pickLog(), Lines{"play OnHideNotEligibleToolTip"}) << "the tip hides at the end of its show";
        EXPECT_EQ(banner->touchAction(), Action::ShowNotEligible);
        pickLog().clear();
    }
    touch(TouchPhase::Ended);
    EXPECT_TRUE(pickLog().empty()) << "only a touch that begins or hovers";

    banner->onEligible();
    // The hide of the opposite tip is played even though settle() had already let it hide; then
    // come the new tip and the light.
    EXPECT_EQ(pickLog(), (Lines{"play OnHideNotEligibleToolTip", "play OnShowEligibleToolTip", "play ShowJackpotLight"}));
    EXPECT_TRUE(banner->eligible());
    EXPECT_EQ(banner->touchAction(), Action::Nothing) << "the tip is up";
    pickLog().clear();
    settle();
    EXPECT_EQ(pickLog(), Lines{"play OnHideEligibleToolTip"});
    EXPECT_FALSE(banner->tipUp());
    EXPECT_EQ(banner->touchAction(), Action::Nothing) << "once eligible, touches do nothing";
    pickLog().clear();
    touch(TouchPhase::Hover);
    EXPECT_TRUE(pickLog().empty());

    banner->onNotEligible();
    EXPECT_EQ(pickLog(), (Lines{"play OnHideEligibleToolTip", "play OnShowNotEligibleToolTip", "play HideJackpotLight"}));
    EXPECT_FALSE(banner->eligible());
    pickLog().clear();
    settle();
    EXPECT_EQ(banner->touchAction(), Action::ShowNotEligible);
    // The log was cleared before settle(), not after it, so the hide line below comes from the tip
    // running out and only the show line from this hover.
    touch(TouchPhase::Hover);
    EXPECT_EQ(pickLog(), (Lines{"play OnHideNotEligibleToolTip", "play OnShowNotEligibleToolTip"}));
}

TEST_F(SlotsProgressiveViewTest, the_light_without_a_tip_sets_the_touch_to_the_matching_tip) {
    using Action = SlotsProgressiveView::TouchAction;
    ASSERT_TRUE(open());
    // showLight() alone raises no tip; it sets what the next touch will show. While that tip is
    // up, hideLight() leaves the action at Nothing.
    banner->showLight();
    EXPECT_EQ(banner->touchAction(), Action::ShowEligible);
    touch(TouchPhase::Began);
    EXPECT_EQ(pickLog(), (Lines{"play ShowJackpotLight", "play OnShowEligibleToolTip"}));
    banner->hideLight();
    EXPECT_EQ(banner->touchAction(), Action::Nothing) << "a tip is up";
}

TEST_F(SlotsProgressiveViewTest, brighten_and_dim_blend_each_tier_and_a_second_change_completes_the_first) {
    ASSERT_TRUE(open());
    banner->showLight();
    ASSERT_TRUE(banner->colorAnimation(0));
    step(6);
    EXPECT_EQ(colorOf(0), 0xFF0000u);
    EXPECT_EQ(colorOf(1), 0xFFFFFFu);
    EXPECT_EQ(colorOf(2), 0xFFFFFFu) << "a tier without a counter is coloured too";
    EXPECT_FALSE(banner->colorAnimation(0)) << "the slot is cleared when the blend is done";
    banner->hideLight();
    step(6);
    EXPECT_EQ(colorOf(0), 0x740000u);
    EXPECT_EQ(colorOf(1), 0x878787u);
    // A brighten while the dim runs: the dim completes at once and the blend starts from it.
    banner->showLight();
    step(1);
    banner->hideLight();
    auto dim = banner->colorAnimation(0);
    ASSERT_TRUE(dim);
    banner->showLight();
    // No time passes between hideLight() and showLight(), so the dim could not have reached
    // 0x740000 by itself; this start colour proves that the second call completed it.
    EXPECT_EQ(banner->colorAnimation(0)->startColor(), 0x740000u) << "blends from the completed dim";
    EXPECT_NE(banner->colorAnimation(0), dim);
    step(6);
    EXPECT_EQ(colorOf(0), 0xFF0000u);
}

TEST_F(SlotsProgressiveViewTest, a_win_plays_its_tier_and_the_reset_ends_the_counters_win) {
    ASSERT_TRUE(open());
    using testing::ScriptedProgressives;
    // Tier 1 won, as the slot flow stores it.
    auto state = std::make_shared<ProgressiveState>();
    state->tiers = {ScriptedProgressives::tier(1000, 2000, 3000, 9000), ScriptedProgressives::tier(1000, 2000, 3000, 5000)};
    progressives->states()[kMachine] = state;
    step(12);
    banner->playWinner(1);
    EXPECT_EQ(pickLog(), Lines{"play OnTier_1_Winner"});
    pickLog().clear();
    // Forgets the requests made while time ran, so that "7/1", machine 7 and tier 1, can only come
    // from resetWinner(1).
    progressives->requests.clear();
    banner->resetWinner(1);
    EXPECT_EQ(pickLog(), Lines{"play OnTier_1_Reset"});
    EXPECT_EQ(banner->tierOdometers()[1]->text(), "RESET");
    EXPECT_EQ(progressives->requests, Lines{"7/1"}) << "the tier's next cycle is asked for";
    banner->resetWinner(0);
    EXPECT_EQ(progressives->requests, (Lines{"7/1", "7/0"})) << "the top tier too";
    pickLog().clear();
    // Tiers without a counter, or past every list, only play.
    banner->playWinner(2);
    // Tier 2 has an odometer but no counter, and 7 lies beyond both lists; the animation name is
    // still built from the number, giving OnTier_7_Reset.
    banner->resetWinner(2);
    banner->resetWinner(7);
    EXPECT_EQ(pickLog(), (Lines{"play OnTier_2_Winner", "play OnTier_2_Reset", "play OnTier_7_Reset"}));
}

TEST_F(SlotsProgressiveViewTest, disposal_kills_every_counter) {
    ASSERT_TRUE(open());
    // A copy of the list, so the counters can still be asked after the banner is disposed.
    const auto counters = banner->tierCounters();
    banner->removeFromParent();
    frame();
    banner->dispose();
    for (const auto& counter : counters) EXPECT_TRUE(counter->killed());
    // Keeps the fixture's destructor from removing and disposing the banner a second time.
    banner.reset();
}

TEST_F(SlotsProgressiveViewTest, the_pop_up_shows_once_and_its_close_runs_both_callbacks_once) {
    readyBundle(SlotsProgressivePopupView::NAME,
                {{SlotsProgressivePopupView::LAYOUT, layout(element("control.controls.Button", "CloseButton", R"(, "width": 80, "height": 40)"))},
                 {"Animation", R"({"OnShow": {"name": "OnShow", "duration": 0.5, "target": "CloseButton", "to": {"alpha": 1}},)"
                               R"( "OnHide": {"name": "OnHide", "duration": 0.5, "target": "CloseButton", "to": {"alpha": 0.5}}})"}});
    auto popup = std::make_shared<SlotsProgressivePopupView>();
    add(popup, "popup");
    frameUntil([&] { return popup->isLoaded() || popup->tornDown(); }, 30);
    EXPECT_FALSE(popup->visible()) << "its controller hides it after the layout";
    pickLog().clear();
    Lines calls;
    popup->onShow([&] { calls.push_back("complete"); }, [&] { calls.push_back("popup complete"); });
    // Ignored because the pop-up is already up: neither another OnShow nor the "second" callback
    // follows.
    popup->onShow([&] { calls.push_back("second"); }, {});
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(pickLog(), Lines{"play OnShow"}) << "shown once";
    auto close = std::dynamic_pointer_cast<ui::Button>(popup->getControl("CloseButton", true));
    ASSERT_TRUE(close);
    close->dispatchEventWith(ui::Button::TRIGGERED);
    close->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_TRUE(calls.empty()) << "the callbacks wait for the hide";
    step(8);
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(calls, (Lines{"complete", "popup complete"}));
    // The fixture cleans up only the banner, so the pop-up is taken down here.
    popup->removeFromParent();
    frame();
    popup->dispose();
}

}  // namespace
}  // namespace lumi
