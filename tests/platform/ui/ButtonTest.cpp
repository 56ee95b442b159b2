/*
 * Drives buttons and toggles on a stage with simulated touches and frames, then checks what they
 * show and which events they send. The fixture owns one driver and one log: make() puts a control
 * of known size at a known place and wires its events into the log, and touch() sends one touch
 * phase and lets a frame pass. Tests then read the state, skin or icon, or compare the log, where
 * the order of entries counts too. Where a test clears the log, it does so to judge the next
 * action apart from the last.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/ExclusiveTouch.h"
#include "platform/ui/ImageSkin.h"
#include "platform/ui/ToggleButton.h"

namespace lumi::ui {
namespace {

constexpr double FRAME = 1.0 / 60;

class ButtonTest : public ::testing::Test {
protected:
    // The control covers x 100 to 200 and y 100 to 150, so a touch at (150, 120) hits it and one
    // at (400, 400) misses.
    template <typename B = Button>
    std::shared_ptr<B> make() {
        auto b = std::make_shared<B>();
        b->setDefaultSkin(std::make_shared<Quad>(100, 50));
        b->setPosition(100, 100);
        // The listeners capture the fixture and write to its shared log, so controls made in the
        // same test would mix their entries there.
        b->addEventListener(Button::TRIGGERED, [this](Event&) { log.push_back("triggered"); });
        b->addEventListener(Button::LONG_PRESS, [this](Event&) { log.push_back("longPress"); });
        b->addEventListener(Event::CHANGE, [this](Event&) { log.push_back("change"); });
        driver.stage().addChild(b);
        // One frame runs before the control is handed out, so a test starts touching it after its
        // first layout.
        driver.advance(FRAME);
        return b;
    }
    // Always uses touch id 1; the hover tests call the driver directly with id 0, the mouse. The
    // frame that follows lets a test check states and events right after the call.
    void touch(TouchPhase phase, double x, double y) {
        driver.touch(1, phase, x, y);
        driver.advance(FRAME);
    }
    FrameDriver driver;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, a_touch_that_ends_over_the_button_triggers_once_and_one_that_moved_off_does_not) {
    auto button = make();
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(button->currentState(), "down");
    touch(TouchPhase::Moved, 400, 400);
    EXPECT_EQ(button->currentState(), "up");
    touch(TouchPhase::Ended, 400, 400);
    EXPECT_TRUE(log.empty());

    touch(TouchPhase::Began, 150, 120);
    // Sliding off and back within one press keeps the press alive: the place where it ends
    // decides, so this whole sequence logs a single trigger.
    touch(TouchPhase::Moved, 400, 400);
    touch(TouchPhase::Moved, 160, 130);
    EXPECT_EQ(button->currentState(), "down") << "coming back shows down again";
    touch(TouchPhase::Ended, 160, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"triggered"}));
    EXPECT_EQ(button->currentState(), "up");
}

TEST_F(ButtonTest, a_disabled_button_shows_disabled_and_never_triggers_and_a_hovering_mouse_shows_hover) {
    auto button = make();
    // The mouse moves with no Began before it, which makes this a hover and not a press that slid
    // in.
    driver.touch(0, TouchPhase::Moved, 150, 120);
    driver.advance(FRAME);
    EXPECT_EQ(button->currentState(), "hover");
    driver.touch(0, TouchPhase::Moved, 500, 500);
    driver.advance(FRAME);
    EXPECT_EQ(button->currentState(), "up");
    button->setIsEnabled(false);
    // No frame runs between the setter and this check, so the state has to change within the call.
    EXPECT_EQ(button->currentState(), "disabled");
    touch(TouchPhase::Began, 150, 120);
    touch(TouchPhase::Ended, 150, 120);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->currentState(), "disabled");
}

TEST_F(ButtonTest, a_long_press_fires_once_after_half_a_second_and_its_release_triggers_nothing) {
    // At 60 frames a second, 30 frames make 0.5 s, the boundary itself; 24 make 0.4 s and fall
    // short, so the release is an ordinary trigger; 90 make 1.5 s, three times the duration, and
    // must still log one long press.
    struct Case {
        int framesHeld;
        std::vector<std::string> expected;
    } cases[] = {{30, {"longPress"}}, {24, {"triggered"}}, {90, {"longPress"}}};
    for (const auto& c : cases) {
        log.clear();
        auto button = make();
        button->setIsLongPressEnabled(true);
        EXPECT_EQ(button->longPressDuration(), 0.5);
        // Calls the driver and not touch(), which would add a frame of its own to the counted
        // ones.
        driver.touch(1, TouchPhase::Began, 150, 120);
        driver.advance(FRAME, c.framesHeld);
        touch(TouchPhase::Ended, 150, 120);
        EXPECT_EQ(log, c.expected) << c.framesHeld << " frames";
        log.clear();
        driver.tap(150, 120);
        EXPECT_EQ(log, (std::vector<std::string>{"triggered"})) << "the next press is a new one";
        // The next case adds its own button at the same place, so this one has to leave the stage
        // first.
        button->removeFromParent(Dispose::Yes);
    }
}

TEST_F(ButtonTest, a_touch_claimed_by_another_control_is_dropped_without_a_trigger) {
    auto button = make();
    auto scroller = std::make_shared<Quad>(10, 10);
    driver.stage().addChild(scroller);
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(button->currentState(), "down");
    // The id has to be the one touch() uses. The button gives up its press inside this call, with
    // no frame in between, so the later Ended finds no press to complete.
    ExclusiveTouch::forStage(driver.stage())->claimTouch(1, scroller);
    EXPECT_EQ(button->currentState(), "up");
    touch(TouchPhase::Ended, 150, 120);
    EXPECT_TRUE(log.empty());
    driver.tap(150, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"triggered"})) << "the claim ended with its touch";
}

TEST_F(ButtonTest, the_skin_of_the_state_shows_else_the_default_stretched_to_the_button) {
    auto button = make();
    // Starts at 10 by 10, so the 200 by 80 read below can only come from the button stretching it.
    auto down = std::make_shared<Quad>(10, 10, 0xFF0000);
    button->setSkinForState("down", down);
    button->setSize(200, 80);
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(button->currentSkin(), down);
    EXPECT_DOUBLE_EQ(down->width(), 200);
    EXPECT_DOUBLE_EQ(down->height(), 80);
    touch(TouchPhase::Ended, 150, 120);
    // No skin was set for the up state, so the release brings the default back.
    EXPECT_EQ(button->currentSkin(), button->defaultSkin());
}

TEST_F(ButtonTest, a_shown_image_skin_without_a_context_of_its_own_follows_the_button) {
    auto texture = [](int w) { return std::make_shared<Texture>(std::make_shared<TextureRoot>(w, 10)); };
    auto up = texture(10), down = texture(11), other = texture(12);
    auto button = make();
    auto skin = std::make_shared<ImageSkin>(up);
    skin->setTextureForState("down", down);
    button->setDefaultSkin(skin);
    driver.advance(FRAME);
    // Nothing in the test gives this skin a context; the button has done it by the time a frame
    // has passed.
    EXPECT_EQ(skin->stateContext(), button);
    // Lies within the first 10 by 10 units of the button, so it hits even if the button takes its
    // size from the small texture.
    touch(TouchPhase::Began, 105, 105);
    EXPECT_EQ(skin->texture(), down);
    touch(TouchPhase::Ended, 105, 105);
    EXPECT_EQ(skin->texture(), up);

    // A skin watching another control keeps it.
    auto watched = std::make_shared<Button>();
    auto own = std::make_shared<ImageSkin>(other);
    own->setStateContext(watched);
    button->setDefaultSkin(own);
    driver.advance(FRAME);
    EXPECT_EQ(own->stateContext(), watched);
}

TEST_F(ButtonTest, the_icon_of_the_state_shows_else_the_default_at_its_size_centred_inside_the_paddings) {
    auto button = make();
    auto plain = std::make_shared<Quad>(20, 10);
    auto down = std::make_shared<Quad>(30, 30);
    button->setDefaultIcon(plain);
    button->setIconForState("down", down);
    // Leaves x 20 to 100 and the full height of 50 for the icon, so the plain one sits at y (50 -
    // 10) / 2 = 20.
    button->setPaddingLeft(20);
    driver.advance(FRAME);
    EXPECT_EQ(button->currentIcon(), plain);
    EXPECT_EQ(button->getChildIndex(plain.get()), 1) << "above the skin";
    EXPECT_DOUBLE_EQ(plain->x(), 50);  // 20 + (80 - 20) / 2
    EXPECT_DOUBLE_EQ(plain->y(), 20);
    EXPECT_DOUBLE_EQ(plain->width(), 20) << "not stretched";

    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(button->currentIcon(), down);
    EXPECT_FALSE(plain->parent());
    // The larger icon is centred anew: 20 + (80 - 30) / 2 = 45 across and (50 - 30) / 2 = 10 down.
    EXPECT_DOUBLE_EQ(down->x(), 45);
    EXPECT_DOUBLE_EQ(down->y(), 10);
    // The touch has not ended, so the button is still down and has to fall back to the default
    // icon once this one is taken away.
    button->setIconForState("down", nullptr);
    driver.advance(FRAME);
    EXPECT_EQ(button->currentIcon(), plain);
}

TEST_F(ButtonTest, a_toggle_flips_on_each_trigger_and_reports_every_change_of_its_selection_once) {
    auto toggle = make<ToggleButton>();
    driver.tap(150, 120);
    EXPECT_TRUE(toggle->isSelected());
    // The order is part of the check: the trigger is reported first and the change of selection
    // after it.
    EXPECT_EQ(log, (std::vector<std::string>{"triggered", "change"}));
    log.clear();
    toggle->setIsSelected(false);
    EXPECT_EQ(log, (std::vector<std::string>{"change"})) << "set in code: a change, no trigger";
    toggle->setIsSelected(false);
    EXPECT_EQ(log.size(), 1u) << "set to the value it has: nothing";
    toggle->setIsToggle(false);
    // With toggling off, the tap must leave the selection at the false set above.
    driver.tap(150, 120);
    EXPECT_FALSE(toggle->isSelected());
}

TEST_F(ButtonTest, a_selected_toggle_shows_the_four_selected_states) {
    auto toggle = make<ToggleButton>();
    toggle->setIsSelected(true);
    EXPECT_EQ(toggle->currentState(), "upAndSelected");
    driver.touch(0, TouchPhase::Moved, 150, 120);
    driver.advance(FRAME);
    EXPECT_EQ(toggle->currentState(), "hoverAndSelected");
    driver.touch(0, TouchPhase::Began, 150, 120);
    driver.advance(FRAME);
    EXPECT_EQ(toggle->currentState(), "downAndSelected");
    // The pointer leaves without an Ended, so the disabled state has to win over whatever the open
    // press left behind.
    driver.touch(0, TouchPhase::Moved, 900, 900);
    driver.advance(FRAME);
    toggle->setIsEnabled(false);
    EXPECT_EQ(toggle->currentState(), "disabledAndSelected");
}

}  // namespace
}  // namespace lumi::ui
