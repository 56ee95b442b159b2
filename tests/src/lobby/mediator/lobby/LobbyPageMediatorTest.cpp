/*
 * Drives the lobby's page controllers through real page views and checks which card controller
 * gets an event, and in what order. A probe controller, registered under the card type "Probe",
 * writes its hooks with slot and spec id into a log that the fixture owns. The tests change a
 * page's cards, press its buttons or dispatch touches, then take the log and compare it whole.
 * Controllers exist only while their page is on the stage, so a test puts the page into the "game"
 * layer before it expects any line, and takes it off again at the end.
 */
#include "lobby/mediator/lobby/LobbyPageMediator.h"

#include <gtest/gtest.h>

#include "lobby/mediator/lobby/LobbyCardTypes.h"
#include "lobby/mediator/lobby/Mediator.h"
#include "lobby/mediator/lobby/SlotsMediator.h"
#include "src/lobby/support/LobbyPageBed.h"

namespace lumi::testing {
namespace {

// A card kind that writes down every hook with its slot and spec id.
class ProbeMediator : public lobby::Mediator {
public:
    ProbeMediator(const std::shared_ptr<LobbyPageView>& view, int index, std::shared_ptr<LobbyCardData> spec,
                  Lines& log)
        : Mediator(view, index, std::move(spec)), log_(log) {}
    void onSetup() override {
        // The base hook still runs, so the slot gets its real look along with the log line. The
        // test of types without a controller counts on the look that the base tear-down leaves
        // behind.
        Mediator::onSetup();
        note("setup");
    }
    void onTearDown() override {
        Mediator::onTearDown();
        note("teardown");
    }
    // From here on the hooks do not call the base, so no lock slides and no choice is announced;
    // only the routing shows.
    void onPageChanged() override { note("pageChanged"); }
    void onTouch(TouchEvent&) override { note("touch"); }
    void onLockTouch(TouchEvent&) override { note("lockTouch"); }
    void onSelection() override { note("selection"); }
    void onFrontSwitch() override { note("front"); }
    void onBackSwitch() override { note("back"); }

private:
    // Gives lines such as "setup 1/4": the hook, slot 1, spec id 4.
    void note(const std::string& hook) { log_.push_back(hook + " " + std::to_string(index()) + "/" + std::to_string(spec()->specId)); }
    // A reference to the fixture's log, which must therefore outlive each probe that writes to it.
    Lines& log_;
};

class LobbyPageMediatorTest : public LobbyPageBed {
protected:
    LobbyPageMediatorTest() {
        // The maker captures the fixture, because the probes it builds write into the fixture's
        // log. It must not stay in the shared table after the fixture is gone.
        lobby::LobbyCardTypes::shared().add("Probe", [this](const std::shared_ptr<LobbyPageView>& view, int index,
                                                            std::shared_ptr<LobbyCardData> card) {
            return std::unique_ptr<lobby::Mediator>(std::make_unique<ProbeMediator>(view, index, std::move(card), probe));
        });
    }
    // Puts an empty maker in place of the one that holds this fixture's pointer, since the table
    // outlives the test.
    ~LobbyPageMediatorTest() override { lobby::LobbyCardTypes::shared().add("Probe", {}); }

    // A Shorts page of three slots on the stage, given the cards; its controller built and
    // its buttons wired.
    std::shared_ptr<LobbyPageView> shortsOnStage() {
        auto page = lobby->takePageView("Shorts");
        layers->getLayer("game")->addChild(page);
        step(2);
        return page;
    }
    // Sets each slot of the page, not just those that have a card: slots past the end of the list
    // get null, so an empty list clears the page.
    static void give(const std::shared_ptr<LobbyPageView>& page, std::vector<std::shared_ptr<LobbyCardData>> cards) {
        for (int s = 0; s < page->numControls(); ++s)
            page->changeSpec(s, static_cast<std::size_t>(s) < cards.size() ? cards[static_cast<std::size_t>(s)] : nullptr);
    }
    Lines takeProbe() {
        Lines out = std::move(probe);
        // A moved-from vector has no promised content, so it is emptied explicitly before the next
        // lines are written.
        probe.clear();
        return out;
    }
    Lines probe;
};

TEST_F(LobbyPageMediatorTest, the_lobbys_pages_show_slot_machine_cards_and_a_chosen_card_launches_its_machine) {
    openWithPages();
    auto page = shownPage("Talls");
    ASSERT_TRUE(page);
    auto mediator = pageMediator(page);
    ASSERT_TRUE(mediator);
    step(2);
    auto* first = dynamic_cast<lobby::SlotsMediator*>(mediator->controllerAt(0));
    ASSERT_TRUE(first) << "a Slots card gets the slot-machine controller";
    EXPECT_EQ(first->spec()->specId, 101);
    EXPECT_TRUE(first->gameButton()->isEnabled());
    // Slot 1 holds the card after 101, so its press has to end in a launch of 102.
    press(page->getControlFromGroup("GameButton", 1));
    step(3);
    EXPECT_EQ(steps, (Lines{"PlaySlots 102 -1"}));
    EXPECT_TRUE(lobbyErrors().empty()) << (lobbyErrors().empty() ? "" : lobbyErrors()[0]);
}

TEST_F(LobbyPageMediatorTest, a_card_change_tears_the_old_controller_down_first_and_no_card_hides_the_slot) {
    openWithPages();
    auto page = shortsOnStage();
    ASSERT_TRUE(pageMediator(page));
    give(page, {card("Probe", 1), card("Probe", 2)});
    EXPECT_EQ(takeProbe(), (Lines{"setup 0/1", "setup 1/2"}));
    EXPECT_TRUE(page->getChildAt(0)->visible());
    EXPECT_FALSE(page->getChildAt(2)->visible()) << "two cards on three slots";
    give(page, {card("Probe", 3), card("Probe", 4), card("Probe", 5)});
    // The slots change one at a time, so each old controller is torn down directly before its
    // successor is set up, not all tear-downs first. Slot 2 had no card and so has only a set-up
    // line.
    EXPECT_EQ(takeProbe(), (Lines{"teardown 0/1", "setup 0/3", "teardown 1/2", "setup 1/4", "setup 2/5"}));
    EXPECT_TRUE(page->getChildAt(2)->visible()) << "the same view given three shows it again";
    give(page, {});
    EXPECT_EQ(takeProbe(), (Lines{"teardown 0/3", "teardown 1/4", "teardown 2/5"}));
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(page->getChildAt(s)->visible());
    page->removeFromParent();
    step();
}

TEST_F(LobbyPageMediatorTest, a_type_without_a_controller_shows_the_slot_as_its_controls_last_showed) {
    openWithPages();
    auto page = shortsOnStage();
    give(page, {card("Probe", 1)});
    takeProbe();
    // Reading the list empties it, as takeProbe() does with the log, so both count only from the
    // first card change below.
    missingTextures();
    for (const char* type : {"Unknown", "PersistentPromotion"}) {
        SCOPED_TRACE(type);
        give(page, {card(type, 9)});
        // The slot has a card and so stays visible, though nothing controls it. Its button is
        // still disabled from the probe's tear-down.
        EXPECT_TRUE(page->getChildAt(0)->visible());
        EXPECT_EQ(pageMediator(page)->controllerAt(0), nullptr);
        EXPECT_FALSE(std::dynamic_pointer_cast<ui::Button>(page->getControlFromGroup("GameButton", 0))->isEnabled());
    }
    // There are two card changes but one line here and one texture below: the first change tears
    // the probe down, the second finds no controller left in the slot.
    EXPECT_EQ(takeProbe(), (Lines{"teardown 0/1"}));
    EXPECT_EQ(missingTextures(), (Lines{"TC_ComingSoon"})) << "the tear-down look stays";
    page->removeFromParent();
    step();
}

TEST_F(LobbyPageMediatorTest, each_slots_buttons_reach_its_own_controller) {
    openWithPages();
    auto page = shortsOnStage();
    give(page, {card("Probe", 1), card("Probe", 2)});
    takeProbe();
    press(page->getControlFromGroup("GameButton", 1));
    press(page->getControlFromGroup("JoinButton", 0));
    press(page->getControlFromGroup("FrontSwitchButton", 1));
    press(page->getControlFromGroup("BackSwitchButton", 0));
    press(page->getControlFromGroup("GameButton", 2)) /* no card there */;
    auto touch = touchOn(page->getControlFromGroup("GameButton", 0), TouchPhase::Began);
    page->getControlFromGroup("GameButton", 0)->dispatchEvent(touch);
    auto lockTouch = touchOn(page->getControlFromGroup("LockButton", 1), TouchPhase::Began);
    page->getControlFromGroup("LockButton", 1)->dispatchEvent(lockTouch);
    // A single dispatch reaches both controllers in slot order, which gives the last two lines
    // expected below.
    lobby->pageChangedSignal()->dispatch();
    EXPECT_EQ(takeProbe(), (Lines{"selection 1/2", "selection 0/1", "front 1/2", "back 0/1", "touch 0/1",
                                  "lockTouch 1/2", "pageChanged 0/1", "pageChanged 1/2"}));
    page->removeFromParent();
    step();
}

TEST_F(LobbyPageMediatorTest, without_a_lock_button_a_slots_touches_are_not_watched) {
    // Set before the pages open, since the slots are built with these parts.
    slotParts.lockButton = false;
    slotParts.switches = false;
    slotParts.join = false;
    openWithPages();
    auto page = shortsOnStage();
    give(page, {card("Probe", 1)});
    takeProbe();
    auto touch = touchOn(page->getControlFromGroup("GameButton", 0), TouchPhase::Began);
    // This touch leaves no line, while the press after it does: selection works without a lock
    // button, touch watching does not.
    page->getControlFromGroup("GameButton", 0)->dispatchEvent(touch);
    press(page->getControlFromGroup("GameButton", 0));
    EXPECT_EQ(takeProbe(), (Lines{"selection 0/1"}));
    page->removeFromParent();
    step();
}

TEST_F(LobbyPageMediatorTest, a_page_back_on_the_stage_catches_up_with_the_cards_it_was_told) {
    openWithPages();
    auto page = lobby->takePageView("Shorts");
    give(page, {card("Probe", 1), card("Probe", 2)});
    EXPECT_TRUE(takeProbe().empty()) << "no controller off the stage";
    // No frame is stepped before the check: coming onto the stage sets up the waiting cards at
    // once.
    layers->getLayer("game")->addChild(page);
    EXPECT_EQ(takeProbe(), (Lines{"setup 0/1", "setup 1/2"}));
    EXPECT_FALSE(page->getChildAt(2)->visible());
    page->removeFromParent();
    step();
}

}  // namespace
}  // namespace lumi::testing
