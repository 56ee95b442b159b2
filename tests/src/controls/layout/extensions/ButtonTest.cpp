/*
 * Checks what a press of a push or toggle button sets off: a click sound through the sound
 * manager, a counter in the statistics, then the handlers of the screen. Both recorders write to
 * one list of lines, so a comparison checks the order across services as well as the content. The
 * buttons are mostly pressed through click(), and one test sends a real tap through a stage to
 * show that both routes give the same log.
 */
#include "controls/layout/extensions/Button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/layout/extensions/BitmapFontTextRendererFactory.h"
#include "controls/layout/extensions/ToggleButton.h"
#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/controls/support/StatsRecorder.h"

namespace lumi {
namespace {

using Lines = std::vector<std::string>;

// The log is a reference to the recorder's own lines, and the statistics recorder is handed the
// same list. Tests clear it between cases, since lines from an earlier press would otherwise count
// towards the next comparison.
class ButtonTest : public ::testing::Test {
protected:
    // The sound manager's plays ("load <id>") and the statistics land in one log.
    testing::SoundRecorder sounds;
    std::shared_ptr<MiniSoundManager> manager = sounds.screen("ButtonTest");
    std::shared_ptr<testing::StatsRecorder> stats = std::make_shared<testing::StatsRecorder>(sounds.lines);
    Lines& log = sounds.lines;
};

// The two kinds differ on an incomplete counter: a push button records it, with a dash for each
// unset name, while a toggle wants a category and an action that are both present and not empty. A
// rate of 0 or not a number records nothing on either, and an untouched rate is written as 1.
TEST_F(ButtonTest, a_counter_is_recorded_only_when_controller_counter_and_rate_allow_and_a_toggle_names_its_counter) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Counter full{"Lobby", "buy"};
    struct Row {
        const char* name;
        bool toggle;
        bool controller;
        std::optional<Counter> counter;
        std::optional<double> rate;  // none: the default
        Lines expected;
    } rows[] = {
        {"push, default rate", false, true, full, std::nullopt, {"stat Lobby/buy value=1 time=0 first=0 rate=1"}},
        {"push, own rate", false, true, full, 0.25, {"stat Lobby/buy value=1 time=0 first=0 rate=0.25"}},
        {"push without controller", false, false, full, 1, {}},
        {"push without counter", false, true, std::nullopt, 1, {}},
        {"push at rate 0", false, true, full, 0, {}},
        {"push at rate NaN", false, true, full, nan, {}},
        {"push, counter without category and action", false, true, Counter{}, 1,
         {"stat -/- value=1 time=0 first=0 rate=1"}},
        {"toggle, default rate", true, true, full, std::nullopt, {"stat Lobby/buy value=1 time=0 first=0 rate=1"}},
        {"toggle without category", true, true, Counter{std::nullopt, "buy"}, 1, {}},
        {"toggle with an empty action", true, true, Counter{"Lobby", ""}, 1, {}},
        {"toggle with an empty category", true, true, Counter{"", "buy"}, 1, {}},
        {"toggle at rate 0", true, true, full, 0, {}},
        {"toggle without controller", true, false, full, 1, {}},
    };
    for (const Row& r : rows) {
        log.clear();
        // Generic, because each button is used through its own class. A setter is called only when
        // the row has a value, so a missing one tests the button's default. All of it must be in
        // place before click(), which writes the log.
        auto configure = [&](auto& b) {
            b.setClickSound("");
            if (r.controller) b.setStatsController(stats);
            if (r.counter) b.setCounter(std::make_shared<Counter>(*r.counter));
            if (r.rate) b.setSampleRate(*r.rate);
            b.click();
        };
        if (r.toggle) {
            ToggleButton b;
            configure(b);
        } else {
            Button b;
            configure(b);
        }
        EXPECT_EQ(log, r.expected) << r.name;
    }
}

TEST_F(ButtonTest, the_click_sound_plays_through_the_manager_unless_silenced) {
    struct Row {
        const char* name;
        // Two levels of optional tell two cases apart: an empty outer one leaves the setter
        // uncalled, so the default Click plays, while an outer one holding an empty inner one
        // passes "no sound" to the setter, which silences the button.
        std::optional<std::optional<std::string>> sound;  // none: the default
        Lines expected;
    } rows[] = {
        {"default", std::nullopt, {"load Click"}},
        {"own", std::optional<std::string>("Bell"), {"load Bell"}},
        {"empty", std::optional<std::string>(""), {}},
        {"the text null", std::optional<std::string>("null"), {}},
        {"none", std::optional<std::string>(), {}},
    };
    for (const Row& r : rows) {
        log.clear();
        Button b;
        if (r.sound) b.setClickSound(*r.sound);
        b.setSoundManager(manager);
        b.click();
        EXPECT_EQ(log, r.expected) << r.name;
    }
}

// A doubled subscription would show as a repeated line after one click. Taking the services away
// leaves the counter on the button, so handing the controller back is enough for the same record
// to appear again.
TEST_F(ButtonTest, handing_a_service_over_again_subscribes_once_and_none_unsubscribes) {
    Button b;
    b.setCounter(std::make_shared<Counter>("Lobby", "buy"));
    b.setSoundManager(manager);
    b.setSoundManager(manager);
    b.setStatsController(stats);
    b.setStatsController(stats);
    b.click();
    EXPECT_EQ(log, (Lines{"load Click", "stat Lobby/buy value=1 time=0 first=0 rate=1"}));
    EXPECT_EQ(b.soundManager(), manager);
    EXPECT_EQ(b.statsController(), stats);

    log.clear();
    b.setSoundManager(nullptr);
    b.setStatsController(nullptr);
    b.click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b.soundManager(), nullptr);

    // Handed over again after none: one subscription each, as before.
    b.setSoundManager(manager);
    b.setStatsController(stats);
    b.click();
    EXPECT_EQ(log, (Lines{"load Click", "stat Lobby/buy value=1 time=0 first=0 rate=1"}));
}

TEST_F(ButtonTest, a_tap_plays_the_sound_then_records_then_runs_the_screens_handlers_and_click_does_not_bubble) {
    FrameDriver driver;
    auto panel = std::make_shared<Sprite>();
    driver.stage().addChild(panel);
    for (bool toggle : {false, true}) {
        log.clear();
        std::shared_ptr<ui::Button> kit;
        auto equip = [&](auto button) {
            // As the layout builder does: the services first, then the screen subscribes.
            button->setSoundManager(manager);
            button->setStatsController(stats);
            button->setCounter(std::make_shared<Counter>("Lobby", "buy"));
            kit = button;
        };
        if (toggle) {
            equip(std::make_shared<ToggleButton>());
        } else {
            equip(std::make_shared<Button>());
        }
        kit->setDefaultSkin(std::make_shared<Quad>(100, 50));
        kit->addEventListener(ui::Button::TRIGGERED, [&](Event&) { log.push_back("handler"); });
        panel->removeChildren();
        // This listener shows whether the event climbs to the parent: "panel" would then be an
        // extra line in the log.
        panel->addEventListener(ui::Button::TRIGGERED, [&](Event&) { log.push_back("panel"); });
        panel->addChild(kit);
        // A frame passes before the tap so that the button is laid out with its 100 x 50 skin;
        // (50, 25) is the middle of it.
        driver.advance(1.0 / 60);

        driver.tap(50, 25);
        driver.advance(1.0 / 60);
        const Lines once{"load Click", "stat Lobby/buy value=1 time=0 first=0 rate=1", "handler"};
        EXPECT_EQ(log, once) << (toggle ? "toggle" : "push");

        log.clear();
        if (toggle) {
            // The base pointer serves the stage and the listeners, but click() is called on the
            // concrete class, so the pointer is cast back to the type created above for this
            // round.
            std::static_pointer_cast<ToggleButton>(kit)->click();
        } else {
            std::static_pointer_cast<Button>(kit)->click();
        }
        EXPECT_EQ(log, once) << "click() as a tap, not bubbling to the panel";
        // The panel is reused for the toggle round, and without this the listener of the first
        // round would stay on it beside the new one.
        panel->removeEventListeners(ui::Button::TRIGGERED);
    }
}

TEST_F(ButtonTest, the_label_factory_object_sets_and_clears_the_kits_label_factory) {
    Button b;
    auto factory = std::make_shared<BitmapFontTextRendererFactory>();
    b.setLabelFactoryObject(factory);
    EXPECT_EQ(b.labelFactoryObject(), factory);
    // The object is turned into the callable that the kit uses: the first pair of parentheses
    // fetches it, the second calls it and makes a renderer. Clearing the object must clear the
    // callable too, or the kit would go on making renderers from a factory that was taken away.
    ASSERT_TRUE(b.labelFactory());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::BitmapFontTextRenderer>(b.labelFactory()()));
    b.setLabelFactoryObject(nullptr);
    EXPECT_FALSE(b.labelFactory());
    EXPECT_EQ(b.labelFactoryObject(), nullptr);
}

}  // namespace
}  // namespace lumi
