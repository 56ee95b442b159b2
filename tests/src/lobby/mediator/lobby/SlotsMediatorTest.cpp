/*
 * Checks what the slot-machine card shows for its spec: theme picture, jackpot badge, description,
 * level label and progressive meter. setUp() plays the page's part by building, supplying and
 * setting up a controller on a chosen slot, and the tests read the slot's controls through the
 * page. The meter depends on more than the card: it starts from the spec's tiers, waits for a
 * state under the machine's id in the shared progressive states, and follows it as frames are
 * stepped. Tear-down has to end that link.
 */
#include "lobby/mediator/lobby/SlotsMediator.h"

#include <gtest/gtest.h>

#include "lobby/util/ProgressiveOdometer.h"
#include "platform/ui/ImageSkin.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"
#include "src/lobby/support/LobbyPageBed.h"

namespace lumi::testing {
namespace {

class SlotsMediatorTest : public LobbyPageBed {
protected:
    void SetUp() override {
        // Theme101 gets both a tall and a small picture. The fallback and coming-soon pictures are
        // not made ready, so a request for one of them shows up in missingTextures().
        readyTexture("SlotsTallCards", "LC_Theme101_Lg");
        readyTexture("TournamentCards", "TC_Theme101");
        openWithPages();
        tall = lobby->takePageView("Talls");
        small = lobby->takePageView("Shorts");
        for (const auto& page : {tall, small}) layers->getLayer("game")->addChild(page);
        step(2);
        missingTextures();
    }
    void TearDown() override {
        for (const auto& page : {tall, small}) page->removeFromParent();
        step();
    }
    // Returns with onSetup already run, so whatever a case needs on the spec has to be there
    // before the call. The caller owns the controller and calls onTearDown itself where a test
    // needs it.
    std::unique_ptr<lobby::SlotsMediator> setUp(const std::shared_ptr<LobbyPageView>& page, int index,
                                                std::shared_ptr<LobbyCardData> spec) {
        auto controller = std::make_unique<lobby::SlotsMediator>(page, index, std::move(spec));
        controller->supply(*injector);
        controller->onSetup();
        return controller;
    }
    static std::shared_ptr<LobbyCardData> machine(const std::string& theme = "Theme101") {
        auto spec = card("Slots", 101, theme);
        // Shows up on the lock label as "FROM LEVEL 7", even though the card is not locked.
        spec->minLevel = 7;
        return spec;
    }
    static std::shared_ptr<ProgressiveTierSpec> tierSpec() {
        auto spec = std::make_shared<ProgressiveTierSpec>();
        spec->seed = 1000;
        spec->max = 2000;
        return spec;
    }

    std::shared_ptr<LobbyPageView> tall;
    std::shared_ptr<LobbyPageView> small;
};

TEST_F(SlotsMediatorTest, the_theme_texture_by_the_slots_kind_and_the_missing_one_without_it) {
    struct Case {
        bool tallPage;
        const char* theme;
        const char* shown;    // the texture the skin shows
        Lines missing;        // the ids asked for and absent
    };
    // An unknown theme leads to one absent id, the fallback of the slot's kind; the theme's own id
    // does not appear in the list.
    const Case cases[] = {{true, "Theme101", "LC_Theme101_Lg", {}},
                          {false, "Theme101", "TC_Theme101", {}},
                          {true, "Nowhere", nullptr, {"LC_Missing_Lg"}},
                          {false, "Nowhere", nullptr, {"TC_Missing"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tallPage ? "tall " : "small ") + c.theme);
        const auto& page = c.tallPage ? tall : small;
        auto controller = setUp(page, 0, machine(c.theme));
        EXPECT_EQ(missingTextures(), c.missing);
        if (c.shown) {
            EXPECT_EQ(controller->imageSkin()->defaultTexture(), page->getTexture(c.shown));
        }
        EXPECT_TRUE(controller->gameButton()->isEnabled());
        controller->onTearDown();
        // The list was emptied by the check after set-up, so this holds only what the tear-down
        // asked for.
        EXPECT_EQ(missingTextures(), Lines{c.tallPage ? "LC_ComingSoon_Lg" : "TC_ComingSoon"});
    }
}

TEST_F(SlotsMediatorTest, badge_meter_description_and_lock_follow_the_card) {
    struct Case {
        const char* name;
        bool mystery;
        bool progressive;
        int tiers;
        const char* desc;
        bool meter;
        const char* shownDesc;  // none: the description and its plate hidden
    };
    // The meter needs both the progressive flag and at least one tier, and the last two rows each
    // lack one of them. A description is shown in capitals, and an empty one hides the text
    // together with its plate.
    const Case cases[] = {
        {"plain", false, false, 0, "", false, nullptr},
        {"mystery, described", true, false, 0, "new Game!", false, "NEW GAME!"},
        {"progressive", false, true, 2, "hot", true, "HOT"},
        {"progressive without tiers", false, true, 0, "", false, nullptr},
        {"tiers but no progressive", false, false, 1, "", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spec = machine();
        spec->hasMysteryJackpot = c.mystery;
        spec->hasProgressives = c.progressive;
        for (int i = 0; i < c.tiers; ++i) spec->progressives.push_back(tierSpec());
        spec->desc = c.desc;
        auto controller = setUp(small, 1, spec);
        EXPECT_EQ(small->getControlFromGroup("MysteryJackpot", 1)->visible(), c.mystery);
        EXPECT_EQ(small->getControlFromGroup("ProgressiveMeter", 1)->visible(), c.meter);
        EXPECT_EQ(controller->progressiveOdometer() != nullptr, c.meter);
        if (c.meter) {
            // The placeholder text stands for as long as no progressive state has arrived.
            EXPECT_EQ(small->getOdometerFromGroup("ProgressiveAmount", 1)->text(), "JACKPOT");
            EXPECT_EQ(controller->progressiveOdometer()->gameSpecId(), 101);
            // With two tiers on the card, the meter follows the first.
            EXPECT_EQ(controller->progressiveOdometer()->tierIndex(), 0);
        }
        auto desc = controller->gameDesc();
        EXPECT_EQ(desc->visible(), c.shownDesc != nullptr);
        EXPECT_EQ(desc->parent()->visible(), c.shownDesc != nullptr) << "the plate with it";
        if (c.shownDesc) {
            EXPECT_EQ(desc->text(), c.shownDesc);
        }
        // The lobby locks no card; the label still says the level.
        EXPECT_FALSE(controller->lock()->visible());
        EXPECT_EQ(controller->lockLabel()->text(), "FROM LEVEL 7");
        controller->onTearDown();
        EXPECT_FALSE(controller->progressiveOdometer());
    }
}

TEST_F(SlotsMediatorTest, the_meter_counts_once_the_state_arrives_and_stops_with_its_card) {
    auto spec = machine();
    spec->hasProgressives = true;
    spec->progressives = {tierSpec()};
    auto controller = setUp(small, 0, spec);
    auto amount = small->getOdometerFromGroup("ProgressiveAmount", 0);
    // Frames enough for the odometer to look for its state, so the text shows that it found none
    // and not that it never looked.
    step(12);
    EXPECT_EQ(amount->text(), "JACKPOT") << "no state yet";
    auto state = std::make_shared<ProgressiveState>();
    auto tier = std::make_shared<ProgressiveTier>();
    // A cycle that started long ago and ends far ahead: somewhere between seed and maximum.
    tier->start = Date{0};
    tier->max = Date{4e12};
    tier->reset = Date{5e12};
    state->tiers = {tier};
    // Stored under the machine's spec id, which the odometer holds as its gameSpecId. The list's
    // one tier matches the odometer's tier index 0.
    progressives->states()[101] = state;
    step(11);
    // The target is the maximum from the tier's spec, 2000, and not a figure from the state.
    EXPECT_EQ(amount->target(), 2000) << "counting to the maximum";
    // Held weakly, because a shared pointer here would keep the odometer alive and spoil the check
    // after the tear-down.
    const std::weak_ptr<ProgressiveOdometer> odometer = controller->progressiveOdometer();
    controller->onTearDown();
    EXPECT_TRUE(odometer.expired()) << "the odometer lives exactly as long as its card";
    // Changes the state after the end, so that an odometer still reading it would have something
    // new to pick up.
    tier->won = 999;
    step(12);
    EXPECT_EQ(amount->target(), 2000) << "no sync after the tear-down";
}

TEST_F(SlotsMediatorTest, game_button_touches_never_move_the_lock_of_a_lobby_card) {
    auto controller = setUp(small, 2, machine());
    // These are the phases that would move the lock of a locked card; this card is not locked, so
    // they do nothing.
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Hover, TouchPhase::Ended}) {
        auto touch = touchOn(controller->gameButton(), phase);
        controller->onTouch(touch);
        EXPECT_FALSE(small->isLockSliding(2));
    }
    // The lock button does not ask whether the card is locked, so the same unlocked card now
    // slides its lock in.
    auto lockTouch = touchOn(controller->lockButton(), TouchPhase::Began);
    controller->onLockTouch(lockTouch);
    EXPECT_TRUE(small->isLockSliding(2)) << "the lock button still moves it";
    EXPECT_TRUE(small->lockState(2));
}

}  // namespace
}  // namespace lumi::testing
