/*
 * Checks the base card controller and its simpler kinds by calling their hooks directly, in the
 * page's place. made() builds a controller on a slot of a Talls or Shorts page and supplies it
 * from the injector; the test then calls set-up, touches or selection. Results are read back from
 * state that outlives the controller: the page's lock slides, the list of textures asked for but
 * absent, and the "selected" lines that the lobby's signal writes to the log. Loops that reuse a
 * slot must therefore let slides end, reset the lock and empty the lists between cases.
 */
#include "lobby/mediator/lobby/Mediator.h"

#include <gtest/gtest.h>

#include "core/record/FunctionValue.h"
#include "lobby/mediator/lobby/BlackjackFrontMediator.h"
#include "lobby/mediator/lobby/BlackjackMediator.h"
#include "lobby/mediator/lobby/ComingSoonMediator.h"
#include "lobby/mediator/lobby/SlotTournamentFrontMediator.h"
#include "lobby/mediator/lobby/VideoPokerFrontMediator.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "src/lobby/support/LobbyPageBed.h"

namespace lumi::testing {
namespace {

class MediatorTest : public LobbyPageBed {
protected:
    void SetUp() override {
        readyPageLayouts({"Talls"});
        // A Talls layout with one slot more than "Pages" gives the type.
        readyBundle("Lobby", {{"Talls_layout", pageLayout(3)}});
        open();
        tall = lobby->takePageView("Talls");
        small = lobby->takePageView("Shorts");
        for (const auto& page : {tall, small}) layers->getLayer("game")->addChild(page);
        step(2);
        // A value that is no integer is logged as "selected -1", so a wrong payload shows up as a
        // failed comparison and not as a crash in the listener.
        selected = lobby->specSelectedSignal()->add(
            [this](const ValueList& v) { log.push_back("selected " + std::to_string(v[0].asInteger().value_or(-1))); });
        // Reading the list empties it, so textures asked for while the pages opened do not count
        // in a test.
        missingTextures();
    }
    void TearDown() override {
        for (const auto& page : {tall, small}) page->removeFromParent();
        step();
    }
    // Stops short of onSetup, so that a test can change the slot first, as the locked-card test
    // does with the button. The caller owns the controller, and the page is not told of it.
    template <class M>
    std::unique_ptr<M> made(const std::shared_ptr<LobbyPageView>& page, int index, std::shared_ptr<LobbyCardData> spec) {
        auto controller = std::make_unique<M>(page, index, std::move(spec));
        controller->supply(*injector);
        return controller;
    }
    // Where the slot's lock panel is heading: "in", "out", or "-" when no slide runs.
    static std::string slide(const std::shared_ptr<LobbyPageView>& page, int i) {
        // Asked first because lockState alone cannot tell a running slide from a lock at rest.
        if (!page->isLockSliding(i)) return "-";
        return page->lockState(i) ? "in" : "out";
    }
    // Enough frames for a slide to finish. Without it, a slide started to prepare a case would be
    // read as the result of the touch, and the cases that expect "-" would fail.
    void settle() { step(5); }

    std::shared_ptr<LobbyPageView> tall;
    std::shared_ptr<LobbyPageView> small;
    Connection selected;
};

TEST_F(MediatorTest, textures_by_the_slots_kind_tall_or_small_and_a_slot_past_the_kinds_is_small) {
    struct Case {
        bool tallPage;
        int index;
        const char* id;
    };
    // Slot 2 of the Talls page lies past the two kinds the type has, so it takes the small picture
    // although its page is tall. Slot 2 of Shorts is small in its own right.
    const Case cases[] = {{true, 0, "LC_ComingSoon_Lg"}, {true, 1, "LC_ComingSoon_Lg"}, {true, 2, "TC_ComingSoon"},
                          {false, 0, "TC_ComingSoon"}, {false, 2, "TC_ComingSoon"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + std::to_string(c.index));
        auto controller = made<lobby::Mediator>(c.tallPage ? tall : small, c.index, card("Slots", 101, "Theme101"));
        controller->onSetup();
        EXPECT_TRUE(controller->gameButton()->isEnabled());
        EXPECT_FALSE(controller->gameDesc()->visible());
        controller->onTearDown();
        EXPECT_FALSE(controller->gameButton()->isEnabled());
        EXPECT_FALSE(controller->lock()->visible());
        // One id for the whole round: the base set-up asks for no absent texture, the tear-down
        // asks for the coming-soon picture.
        EXPECT_EQ(missingTextures(), (Lines{c.id}));
    }
}

TEST_F(MediatorTest, a_locked_card_set_up_keeps_its_button_as_it_was) {
    auto spec = card("Slots", 101);
    spec->locked = true;
    auto controller = made<lobby::Mediator>(small, 0, spec);
    // Disabled beforehand to tell "left alone" from "enabled": the set-up of an unlocked card
    // would switch the button on.
    controller->gameButton()->setIsEnabled(false);
    controller->onSetup();
    EXPECT_FALSE(controller->gameButton()->isEnabled());
}

TEST_F(MediatorTest, game_button_touches_move_the_lock_of_a_locked_card_only) {
    struct Case {
        bool locked;
        std::optional<TouchPhase> phase;  // none: the touch is elsewhere
        bool startIn;
        const char* expected;
    };
    // For a locked card, Began and Hover bring the lock in, Ended and a touch elsewhere send it
    // out, and Moved and Stationary leave it. Where a slide is expected, the lock starts on the
    // opposite side, so the touch has to cause a real move. An unlocked card never slides.
    const Case cases[] = {
        {true, TouchPhase::Began, false, "in"},  {true, TouchPhase::Hover, false, "in"},
        {true, TouchPhase::Ended, true, "out"},  {true, std::nullopt, true, "out"},
        {true, TouchPhase::Moved, false, "-"},   {true, TouchPhase::Stationary, true, "-"},
        {false, TouchPhase::Began, false, "-"},  {false, TouchPhase::Hover, false, "-"},
        {false, TouchPhase::Ended, true, "-"},   {false, std::nullopt, true, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locked ? "locked " : "unlocked ") + (c.phase ? std::string(touchPhaseName(*c.phase)) : "elsewhere"));
        auto spec = card("Slots", 101);
        spec->locked = c.locked;
        auto controller = made<lobby::Mediator>(small, 1, spec);
        if (c.startIn) small->slideLockIn(1);
        settle();
        // "Elsewhere" is the Lock control with phase Began. On the game button that phase would
        // bring the lock in, so the "out" result comes from the target alone.
        auto touch = touchOn(c.phase ? controller->gameButton() : small->getControlFromGroup("Lock", 1),
                             c.phase.value_or(TouchPhase::Began));
        controller->onTouch(touch);
        EXPECT_EQ(slide(small, 1), c.expected);
        settle();
        // The cases share slot 1, so the lock goes back out before the next one picks its starting
        // side.
        small->slideLockOut(1);
        settle();
    }
}

TEST_F(MediatorTest, lock_button_touches_move_the_lock_whatever_the_card_holds) {
    struct Case {
        std::optional<TouchPhase> phase;
        bool startIn;
        const char* expected;
    };
    // Here Moved sends the lock out, unlike on the game button, where it does nothing. The same
    // results are expected with the card locked and unlocked.
    const Case cases[] = {{TouchPhase::Began, false, "in"}, {TouchPhase::Hover, false, "in"},
                          {TouchPhase::Moved, true, "out"}, {TouchPhase::Ended, true, "out"},
                          {std::nullopt, true, "out"}};
    for (bool locked : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locked ? "locked " : "unlocked ") +
                         (c.phase ? std::string(touchPhaseName(*c.phase)) : "elsewhere"));
            auto spec = card("Slots", 101);
            spec->locked = locked;
            auto controller = made<lobby::Mediator>(small, 0, spec);
            if (c.startIn) small->slideLockIn(0);
            settle();
            auto touch = touchOn(c.phase ? std::static_pointer_cast<DisplayObject>(controller->lockButton())
                                         : small->getControlFromGroup("Lock", 0),
                                 c.phase.value_or(TouchPhase::Began));
            controller->onLockTouch(touch);
            EXPECT_EQ(slide(small, 0), c.expected);
            settle();
            small->slideLockOut(0);
            settle();
        }
    }
}

TEST_F(MediatorTest, selection_by_kind) {
    bool called = false;
    auto withCallback = [&](const char* type) {
        // Each kind gets the callback, also those that should ignore it, so a false in the calls
        // column means it was passed over and not that it was absent.
        auto spec = card(type, 55, "Classic");
        // ofAction returns a value that wraps the function object, so it is unwrapped and cast
        // back to the type the field holds. A failed cast would leave the field null.
        spec->onSelection = std::dynamic_pointer_cast<FunctionValue>(
            FunctionValue::ofAction([&] { called = true; }).asHost<HostObject>());
        return spec;
    };
    struct Case {
        const char* type;
        std::function<std::unique_ptr<lobby::Mediator>(std::shared_ptr<LobbyCardData>)> make;
        const char* texture;
        bool dispatches;
        bool calls;
    };
    // There are three outcomes: the base and Blackjack announce the spec id to the lobby, the two
    // front kinds call the card's own function, and ComingSoon does neither. The texture is the
    // absent one that set-up asked for; Blackjack builds the theme "Classic" into it, while the
    // front kinds' ids carry no theme.
    const Case cases[] = {
        {"Slots", [&](auto s) { return std::unique_ptr<lobby::Mediator>(made<lobby::Mediator>(small, 0, s)); }, nullptr,
         true, false},
        {"Blackjack", [&](auto s) { return std::unique_ptr<lobby::Mediator>(made<lobby::BlackjackMediator>(small, 0, s)); },
         "LC_Blackjack_Classic_Sm", true, false},
        {"ComingSoon", [&](auto s) { return std::unique_ptr<lobby::Mediator>(made<lobby::ComingSoonMediator>(small, 0, s)); },
         "LC_ComingSoon_Lg", false, false},
        {"BlackJackFront",
         [&](auto s) { return std::unique_ptr<lobby::Mediator>(made<lobby::BlackjackFrontMediator>(small, 0, s)); },
         "LC_Blackjack", false, true},
        {"VideoPokerFront",
         [&](auto s) { return std::unique_ptr<lobby::Mediator>(made<lobby::VideoPokerFrontMediator>(small, 0, s)); },
         "LC_VideoPoker", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The flag and the log serve all cases, so a result left over from the previous kind would
        // pass for this one's.
        called = false;
        log.clear();
        auto controller = c.make(withCallback(c.type));
        controller->onSetup();
        EXPECT_EQ(missingTextures(), c.texture ? Lines{c.texture} : Lines{});
        controller->onSelection();
        EXPECT_EQ(log, c.dispatches ? Lines{"selected 55"} : Lines{});
        EXPECT_EQ(called, c.calls);
    }
}

TEST_F(MediatorTest, a_blackjack_card_shows_its_decks_and_limits) {
    for (int decks : {1, 2, 6}) {
        SCOPED_TRACE(decks);
        auto spec = card("Blackjack", 9, "Classic");
        spec->numberOfDecks = decks;
        spec->minBet = 25;
        spec->maxBet = 2500;
        // The same slot is used in each round without a tear-down between them, so every set-up
        // has to overwrite the numbers and the word left by the one before.
        auto controller = made<lobby::BlackjackMediator>(small, 1, spec);
        controller->onSetup();
        EXPECT_EQ(small->getOdometerFromGroup("NumberOfDecks", 1)->value(), decks);
        EXPECT_EQ(small->getOdometerFromGroup("MinBet", 1)->value(), 25);
        EXPECT_EQ(small->getOdometerFromGroup("MaxBet", 1)->value(), 2500);
        // Only a single deck takes the singular; 2 and 6 both read "DECKS".
        EXPECT_EQ(small->getLabel("Decks")->text(), decks > 1 ? "DECKS" : "DECK");
    }
}

TEST_F(MediatorTest, the_tournament_front_card_locks_below_the_settings_level_and_rechecks_on_page_changes) {
    // The player has no level spec: level 1.
    bool called = false;
    auto spec = card("SlotTournamentFront", 3);
    spec->onSelection = std::dynamic_pointer_cast<FunctionValue>(
        FunctionValue::ofAction([&] { called = true; }).asHost<HostObject>());
    // The player's level 1 is below 2, so the card locks itself.
    settings->tournamentLockedLevel = 2;
    auto controller = made<lobby::SlotTournamentFrontMediator>(small, 2, spec);
    controller->onSetup();
    EXPECT_EQ(missingTextures(), (Lines{"LC_Tournament"}));
    EXPECT_TRUE(controller->locked());
    EXPECT_TRUE(controller->lock()->visible());
    EXPECT_EQ(controller->lockLabel()->text(), "FROM LEVEL 2");
    // While locked, a choice is swallowed: the card's function is not called.
    controller->onSelection();
    EXPECT_FALSE(called);
    auto touch = touchOn(controller->gameButton(), TouchPhase::Hover);
    controller->onTouch(touch);
    EXPECT_EQ(slide(small, 2), "in") << "its own lock, not the card's";

    // The limit now equals the player's level, and that is enough to unlock, since only a level
    // below the limit locks.
    settings->tournamentLockedLevel = 1;
    // The page change makes the card read the setting again, without a new set-up.
    controller->onPageChanged();
    EXPECT_FALSE(controller->locked());
    EXPECT_FALSE(controller->lock()->visible());
    EXPECT_EQ(controller->lockLabel()->text(), "FROM LEVEL 1");
    controller->onSelection();
    EXPECT_TRUE(called);
    EXPECT_TRUE(only("selected").empty()) << "the card's function, not the lobby's choice";
}

}  // namespace
}  // namespace lumi::testing
