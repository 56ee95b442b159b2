/*
 * Checks the queue that shows native alerts one after another and delivers button presses from
 * poll(). A scripted presenter replaces the real dialog: a test queues button indexes with
 * press(), calls show(), then polls and looks at what was presented and which callbacks ran.
 * Callbacks append to one list in the fixture, and exceptions that escape a button reach a second
 * list through the uncaught-error hook.
 */
#include "platform/device/AlertService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/device/ScriptedAlertPresenter.h"
#include "platform/error/UncaughtErrors.h"

using namespace lumi;

class AlertServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook captures this fixture and is kept outside it, so TearDown has to clear it
        // before the fixture is destroyed.
        UncaughtErrors::setHook([this](const UncaughtError& e) { uncaught.push_back(e.message); });
    }
    void TearDown() override { UncaughtErrors::setHook(nullptr); }

    NativeAlert alert(std::string title, std::vector<std::string> labels) {
        NativeAlert a{std::move(title), "message", {}};
        for (std::string& label : labels) {
            // The title has been moved into the alert by now, so the callback copies it from
            // a.title; pressing No on Quit? records Quit?:No.
            a.buttons.push_back({label, [this, t = a.title, label] { pressed.push_back(t + ":" + label); }});
        }
        return a;
    }

    ScriptedAlertPresenter presenter;
    // Built from the presenter, so it is declared after it: members are constructed in this order
    // and destroyed in reverse.
    AlertService alerts{presenter};
    std::vector<std::string> pressed;
    std::vector<std::string> uncaught;
};

TEST_F(AlertServiceTest, the_press_arrives_from_poll_never_inside_show) {
    presenter.press(1);
    alerts.show(alert("Quit?", {"Yes", "No"}));
    EXPECT_TRUE(presenter.shown().empty());
    EXPECT_TRUE(pressed.empty());
    alerts.poll();
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.shown()[0].title, "Quit?");
    EXPECT_EQ(presenter.shown()[0].buttons[1].label, "No");
    EXPECT_EQ(pressed, std::vector<std::string>{"Quit?:No"});
    EXPECT_FALSE(alerts.isShowing());
}

TEST_F(AlertServiceTest, one_alert_at_a_time_in_the_order_shown) {
    alerts.show(alert("first", {"OK"}));
    alerts.show(alert("second", {"OK"}));
    alerts.poll();  // nothing scripted: the first stays open
    alerts.poll();
    EXPECT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(alerts.waiting(), 1u);
    presenter.press(0);
    alerts.poll();
    presenter.press(0);
    alerts.poll();
    EXPECT_EQ(pressed, (std::vector<std::string>{"first:OK", "second:OK"}));
}

TEST_F(AlertServiceTest, an_alert_shown_again_from_its_own_button_opens_at_the_next_poll) {
    ScriptedAlertPresenter always(0);
    AlertService service(always);
    int shownAgain = 0;
    // The function captures itself by reference and is copied into the button it creates, so it
    // has to outlive the polls below. Each poll opens one alert, presses button 0 and queues the
    // next: three frames, three alerts.
    std::function<void()> showUpdate = [&] {
        ++shownAgain;
        service.show({"Update", "A new version is available!", {{"Get Update", showUpdate}}});
    };
    service.show({"Update", "A new version is available!", {{"Get Update", showUpdate}}});
    for (int frame = 1; frame <= 3; ++frame) {
        service.poll();
        EXPECT_EQ(shownAgain, frame);
        EXPECT_EQ(always.shown().size(), static_cast<std::size_t>(frame));
    }
}

TEST_F(AlertServiceTest, a_throwing_button_reaches_the_hook_and_the_next_poll_still_runs) {
    alerts.show({"Retry", "m", {{"Retry", [] { throw std::runtime_error("retry broke"); }}}});
    alerts.show(alert("next", {"OK"}));
    // One press for each alert; the second must still be unused after the first callback throws.
    presenter.press(0);
    presenter.press(0);
    alerts.poll();
    EXPECT_EQ(uncaught, std::vector<std::string>{"retry broke"});
    alerts.poll();
    EXPECT_EQ(pressed, std::vector<std::string>{"next:OK"});
}

TEST_F(AlertServiceTest, alerts_need_one_or_two_buttons) {
    EXPECT_THROW(alerts.show(alert("none", {})), std::invalid_argument);
    EXPECT_THROW(alerts.show(alert("three", {"a", "b", "c"})), std::invalid_argument);
    NativeAlert silent{"t", "m", {{"OK"}}};  // a button without a callback is fine
    alerts.show(silent);
    presenter.press(0);
    alerts.poll();
    EXPECT_FALSE(alerts.isShowing());
}
