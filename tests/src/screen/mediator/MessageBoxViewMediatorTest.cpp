/*
 * These tests drive a message box from its data record to its removal. A bed opens a box either
 * directly with open, or by serving a bundle, requesting the box and stepping frames until it is
 * loaded. The checks then read which controls show and what their labels hold. A press runs the
 * wired actions, which add their names to the bed's ran list, and closing begins the OnHide
 * animation; the box leaves its layer only when later frames are stepped.
 */
#include "screen/mediator/MessageBoxViewMediator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/error/Error.h"
#include "platform/ui/ScrollContainer.h"
#include "screen/util/INumericalFormatter.h"
#include "screen/view/ScreenServices.h"
#include "src/screen/mediator/MessageBoxBed.h"

namespace lumi {
namespace {

using testing::MessageBoxBed;
using Lines = std::vector<std::string>;

// The message is 28 characters long, within the 50 that still get the large font. With no second
// button text the box uses messageButton3 alone, and that button runs callbackAction1, so the
// expected line is "1".
TEST(MessageBoxViewMediatorTest, a_short_message_with_one_button_shows_it_large_and_closes_after_the_press) {
    MessageBoxBed bed;
    auto data = bed.record();
    data->message = "Your chips are on their way.";
    data->button1Text = "COLLECT";
    auto box = bed.open(data);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name(), "MessageBox");
    EXPECT_TRUE(MessageBoxBed::shows(box->messageButton3()));
    EXPECT_EQ(box->messageButton3()->label(), "COLLECT");
    EXPECT_FALSE(MessageBoxBed::shows(box->messageButton1()));
    EXPECT_FALSE(MessageBoxBed::shows(box->messageButton2()));
    EXPECT_FALSE(MessageBoxBed::shows(box->closeButton()));
    EXPECT_EQ(box->messageLabel()->text(), "Your chips are on their way.");
    EXPECT_EQ(MessageBoxBed::fontSize(box->messageLabel()), 50);
    EXPECT_TRUE(bed.tracking(box, "OnShow"));

    MessageBoxBed::press(box->messageButton3());
    EXPECT_EQ(bed.ran, Lines{"1"});
    EXPECT_FALSE(bed.tracking(box, "OnShow"));
    EXPECT_TRUE(bed.tracking(box, "OnHide"));
    EXPECT_EQ(bed.boxes(), 1) << "still there while it hides";
    bed.step(5);
    EXPECT_EQ(bed.boxes(), 0);
    // Checked again after the hide has finished: closing must not repeat the action, nor run the
    // third one, which belongs to boxes that award chips.
    EXPECT_EQ(bed.ran, Lines{"1"});
}

// The rows sit on both sides of each limit. Up to 50 characters the size is 50, from 51 to 250 it
// is 32, and from 251 on the size is not set at all, so the 40 of the layout remains.
TEST(MessageBoxViewMediatorTest, a_text_message_is_sized_by_its_length_and_the_panel_is_the_scroller) {
    const struct {
        std::size_t length;
        double size;
    } cases[] = {{50, 50}, {51, 32}, {250, 32}, {251, 40 /* the layout's own */}};
    for (const auto& c : cases) {
        // Each row gets its own bed, so no open box, recorded action or console line carries over
        // from the row before.
        MessageBoxBed bed;
        auto data = bed.record();
        data->message = std::string(c.length, 'w');
        auto box = bed.open(data);
        ASSERT_TRUE(box);
        EXPECT_EQ(MessageBoxBed::fontSize(box->messageLabel()), c.size) << c.length;
        EXPECT_EQ(box->messageLabel()->text(), data->message);
        EXPECT_TRUE(MessageBoxBed::shows(box->messageScrollContainer()));
        EXPECT_FALSE(MessageBoxBed::shows(box->purchaseLayoutGroup()));
        EXPECT_FALSE(MessageBoxBed::shows(box->purchaseLabel()));
        EXPECT_FALSE(MessageBoxBed::shows(box->chips()));
    }
}

// The box writes its amount with the screens' formatter, asking for amounts in full.
class EchoFormatter : public INumericalFormatter {
public:
    explicit EchoFormatter(std::string abbreviation) : abbreviation_(std::move(abbreviation)) {}
    std::string format(double value) const override {
        // The abbreviation is echoed in brackets so the test can read what the box asked for. The
        // digits are left ungrouped, so the text cannot be mistaken for the 1,234,567 style of the
        // usual formatter.
        return "[" + abbreviation_ + "]" + std::to_string(static_cast<long long>(value));
    }

private:
    std::string abbreviation_;
};

TEST(MessageBoxViewMediatorTest, a_chip_box_takes_its_formatter_from_the_screen_services) {
    MessageBoxBed bed;
    ScreenServices::setNumberFormatterFactory(
        [](const std::string& abbreviation) { return std::make_shared<EchoFormatter>(abbreviation); });
    auto data = bed.record();
    data->messageBoxType = "REWARD_TICKET";
    data->chipsAmount = 1234567;
    auto box = bed.open(data);
    // The factory is shared by all screens, so it is cleared before the first ASSERT, which would
    // leave the test early on failure and let the echo formatter reach later tests. By now the box
    // has already written its label.
    ScreenServices::setNumberFormatterFactory(nullptr);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->chipsLabel()->text(), "[]1234567");
}

// The size follows the length of the grouped text, commas included: 7 characters as in "250,000"
// give 100, 9 give 90, 10 give 80 and 14 give 70. The three chip kinds are spread over the rows
// because they share this rule.
TEST(MessageBoxViewMediatorTest, a_chip_box_writes_the_whole_amount_grouped_and_sized_by_its_length) {
    // NaN marks an amount that was never given. It must not be formatted; the label keeps its "0"
    // and its size of 100.
    const double unset = std::nan("");
    const struct {
        const char* type;
        double amount;
        const char* text;
        double size;
    } cases[] = {
        {"STORE_CONFIRMATION", 250000, "250,000", 100},
        {"REWARD_TICKET", 5000000, "5,000,000", 90},
        {"RATE_APP", 12345678, "12,345,678", 80},
        {"STORE_CONFIRMATION", 10000000000, "10,000,000,000", 70},
        {"REWARD_TICKET", unset, "0", 100},  // as laid out
        {"REWARD_TICKET", 0, "0", 100},
    };
    for (const auto& c : cases) {
        MessageBoxBed bed;
        auto data = bed.record();
        data->messageBoxType = c.type;
        data->message = "YOU RECEIVED";
        data->chipsAmount = c.amount;
        auto box = bed.open(data);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->chipsLabel()->text(), c.text) << c.type << " " << c.amount;
        EXPECT_EQ(MessageBoxBed::fontSize(box->chipsLabel()), c.size) << c.text;
        EXPECT_EQ(box->purchaseLabel()->text(), "YOU RECEIVED");
        EXPECT_TRUE(MessageBoxBed::shows(box->purchaseLayoutGroup()));
        EXPECT_TRUE(MessageBoxBed::shows(box->purchaseLabel()));
        EXPECT_TRUE(MessageBoxBed::shows(box->chips()));
        EXPECT_FALSE(MessageBoxBed::shows(box->messageScrollContainer()));
        // In a chip box the message goes to purchaseLabel, so the label inside the hidden scroller
        // has to stay empty.
        EXPECT_EQ(box->messageLabel()->text(), "");
    }
}

// An unrecognised kind is no error: the box still opens and takes its title, but the message is
// written to neither panel's label.
TEST(MessageBoxViewMediatorTest, the_title_shows_when_given_and_an_unknown_kind_leaves_the_panels_as_laid_out) {
    MessageBoxBed bed;
    auto data = bed.record();
    data->title = "SUPER!";
    data->message = "hello";
    data->messageBoxType = "POP_QUIZ";
    auto box = bed.open(data);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->titleLabel()->text(), "SUPER!");
    EXPECT_TRUE(MessageBoxBed::shows(box->messageScrollContainer()));
    EXPECT_FALSE(MessageBoxBed::shows(box->purchaseLayoutGroup()));
    EXPECT_EQ(box->messageLabel()->text(), "");
    EXPECT_EQ(box->purchaseLabel()->text(), "");

    MessageBoxBed plain;
    auto untitled = plain.open(plain.record());
    ASSERT_TRUE(untitled);
    EXPECT_EQ(untitled->titleLabel()->text(), "MESSAGE") << "the layout's title stays";
}

// Buttons 1 and 2 work as a pair and button 3 stands alone, so exactly one of the two arrangements
// is visible and wired at a time.
TEST(MessageBoxViewMediatorTest, a_second_button_text_makes_two_buttons_and_without_it_they_are_hidden_and_inert) {
    MessageBoxBed bed;
    auto data = bed.record();
    data->button1Text = "YES";
    data->button2Text = "NO THANKS";
    auto box = bed.open(data);
    ASSERT_TRUE(box);
    EXPECT_TRUE(MessageBoxBed::shows(box->messageButton1()));
    EXPECT_TRUE(MessageBoxBed::shows(box->messageButton2()));
    EXPECT_EQ(box->messageButton1()->label(), "YES");
    EXPECT_EQ(box->messageButton2()->label(), "NO THANKS");
    EXPECT_FALSE(MessageBoxBed::shows(box->messageButton3()));
    // Hidden buttons are pressed on purpose. Visibility and wiring are separate, and a handler
    // left on an invisible button would show only here.
    MessageBoxBed::press(box->messageButton3());
    EXPECT_EQ(bed.ran, Lines{}) << "the single button is not wired";
    MessageBoxBed::press(box->messageButton2());
    EXPECT_EQ(bed.ran, Lines{"2"});

    MessageBoxBed single;
    auto one = single.record();
    one->button2Text = "";
    auto lone = single.open(one);
    ASSERT_TRUE(lone);
    EXPECT_FALSE(MessageBoxBed::shows(lone->messageButton1()));
    EXPECT_FALSE(MessageBoxBed::shows(lone->messageButton2()));
    MessageBoxBed::press(lone->messageButton1());
    MessageBoxBed::press(lone->messageButton2());
    EXPECT_EQ(single.ran, Lines{});
    // Inert covers closing as well as the action: a press on either hidden button must not start
    // the hide animation.
    EXPECT_FALSE(single.tracking(lone, "OnHide"));
    EXPECT_TRUE(MessageBoxBed::shows(lone->messageButton3()));
    EXPECT_EQ(lone->messageButton3()->label(), "OK") << "an empty first text keeps the layout's label";
}

TEST(MessageBoxViewMediatorTest, the_close_button_shows_and_closes_without_an_action_only_when_asked_for) {
    for (const bool wanted : {false, true}) {
        MessageBoxBed bed;
        auto data = bed.record();
        data->showCloseButton = wanted;
        auto box = bed.open(data);
        ASSERT_TRUE(box);
        EXPECT_EQ(MessageBoxBed::shows(box->closeButton()), wanted);
        // The press is made in both rows. When the button was not asked for it does nothing and
        // the box is still there after five steps; when it was, the box goes without running any
        // of the actions.
        MessageBoxBed::press(box->closeButton());
        EXPECT_EQ(bed.ran, Lines{});
        EXPECT_EQ(bed.tracking(box, "OnHide"), wanted);
        bed.step(5);
        EXPECT_EQ(bed.boxes(), wanted ? 0 : 1);
    }
}

// The order matters: callbackAction1 runs first, then the flight starts, and callbackAction3
// follows once the chips have landed.
TEST(MessageBoxViewMediatorTest, a_chip_box_runs_its_action_then_flies_the_chips_from_the_single_button) {
    MessageBoxBed bed;
    auto spin = std::make_shared<testing::RecordingChipSpin>();
    IChipSpinView::setInstance(spin);
    auto data = bed.record();
    data->messageBoxType = "STORE_CONFIRMATION";
    data->chipsAmount = 250000;
    data->button1Text = "COLLECT";
    data->callbackAction1 = Value(std::make_shared<FunctionValue>([&](std::span<const Value>) {
        // The action looks at the recorded flights at the moment it runs, which is how the test
        // proves it came before the flight and not merely that both happened.
        bed.ran.push_back(spin->flights.empty() ? "1 before the flight" : "1 after the flight");
        return Value();
    }));
    auto box = bed.open(data);
    ASSERT_TRUE(box);
    const auto& button = box->messageButton3();
    // The corner is read before the press, while the button is still where the flight must start.
    // The expected start is its centre, so half the width and height are added in global
    // coordinates.
    const Point corner = button->localToGlobal(Point{0, 0});
    MessageBoxBed::press(button);
    EXPECT_EQ(bed.ran, (Lines{"1 before the flight", "3"}));
    ASSERT_EQ(spin->flights.size(), 1u);
    // The total is 1000 above the box's own amount: 250000 gives 251000 here, and 500 gives 1500
    // in the queue test below.
    EXPECT_EQ(spin->flights[0].total, 251000);
    EXPECT_EQ(spin->flights[0].start.x, corner.x + button->width() / 2);
    EXPECT_EQ(spin->flights[0].start.y, corner.y + button->height() / 2);
    MessageBoxBed::press(button);
    EXPECT_EQ(spin->flights.size(), 1u) << "a box closes once";
}

// The kind decides on a flight, not the amount: SCROLL_TEXT carries 5000 chips too, yet runs only
// action 1. A chip box without a chip view still has to run action 3, or whatever waits for the
// landing would never go on.
TEST(MessageBoxViewMediatorTest, a_text_box_never_flies_chips_and_without_the_chip_view_the_chips_land_at_once) {
    const struct {
        const char* type;
        bool chipView;
        Lines ran;
    } cases[] = {{"SCROLL_TEXT", true, {"1"}}, {"REWARD_TICKET", false, {"1", "3"}}};
    for (const auto& c : cases) {
        MessageBoxBed bed;
        auto spin = std::make_shared<testing::RecordingChipSpin>();
        if (c.chipView) IChipSpinView::setInstance(spin);
        auto data = bed.record();
        data->messageBoxType = c.type;
        data->chipsAmount = 5000;
        auto box = bed.open(data);
        ASSERT_TRUE(box);
        MessageBoxBed::press(box->messageButton3());
        EXPECT_EQ(bed.ran, c.ran) << c.type;
        EXPECT_TRUE(spin->flights.empty());
        EXPECT_TRUE(bed.tracking(box, "OnHide"));
    }
}

TEST(MessageBoxViewMediatorTest, an_action_that_raises_is_logged_and_the_press_goes_on) {
    const struct {
        bool second;
        bool autoClose;
        const char* logged;
    } cases[] = {
        {false, true, "MessageBox callback action 1 threw an exception. Closing the message box."},
        {true, true, "MessageBox callback action 2 threw an exception. Closing the message box."},
        {false, false, "MessageBox callback action 1 threw an exception. Closing the message box."},
    };
    for (const auto& c : cases) {
        MessageBoxBed bed;
        auto data = bed.record();
        if (c.second) data->button2Text = "NO";
        data->autoClose = c.autoClose;
        // The body only throws, so without the written return type the lambda would return void
        // instead of the Value a callback has to give.
        Value raising(std::make_shared<FunctionValue>([](std::span<const Value>) -> Value { throw Error("store gone"); }));
        (c.second ? data->callbackAction2 : data->callbackAction1) = raising;
        auto box = bed.open(data);
        ASSERT_TRUE(box);
        MessageBoxBed::press(c.second ? box->messageButton2() : box->messageButton3());
        const auto errors = bed.errors();
        ASSERT_EQ(errors.size(), 1u);
        // A reverse search limited to position 0 is a test for a prefix; the error's own text
        // comes after it.
        EXPECT_EQ(errors[0].rfind(c.logged, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("store gone\n"), std::string::npos) << "the error's text, then its stack";
        // Whether the box hides depends on autoClose alone. A failed action neither blocks the
        // close nor forces one, as the third row shows.
        EXPECT_EQ(bed.tracking(box, "OnHide"), c.autoClose);
        bed.step(5);
        EXPECT_EQ(bed.boxes(), c.autoClose ? 0 : 1);
    }
}

TEST(MessageBoxViewMediatorTest, a_box_asked_for_while_one_is_open_waits_and_shows_with_its_actions_when_it_closed) {
    MessageBoxBed bed;
    auto chipSpin = std::make_shared<testing::RecordingChipSpin>();
    IChipSpinView::setInstance(chipSpin);
    auto titled = [&](const std::string& title, const char* type) {
        auto data = std::make_shared<MessageBoxData>();
        data->title = title;
        data->messageBoxType = type;
        data->chipsAmount = 500;
        data->callbackAction1 = bed.action(title + " 1");
        data->callbackAction3 = bed.action(title + " 3");
        return data;
    };
    const auto notice = titled("NOTICE!", "");
    const auto thanks = titled("THANK YOU!", "STORE_CONFIRMATION");
    const auto third = titled("third", "");
    // Each box loads its own bundle, so an answer is prepared before every load: here for the
    // first box, and in the loop before the press that lets the next one in.
    bed.serveBundle();
    bed.request(notice);
    bed.request(thanks);  // the same frame
    EXPECT_EQ(bed.boxes(), 1);
    bed.step();
    bed.request(third);  // while the first loads
    // The limit of 50 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 50 && !bed.box()->isLoaded(); ++i) bed.step();
    ASSERT_TRUE(bed.box()->isLoaded());
    EXPECT_EQ(bed.box()->titleLabel()->text(), "NOTICE!");

    // Each box closes, and the next one, asked for meanwhile, shows in its turn.
    for (const auto& [title, ran] :
         {std::pair{"THANK YOU!", Lines{"NOTICE! 1"}}, std::pair{"third", Lines{"NOTICE! 1", "THANK YOU! 1", "THANK YOU! 3"}}}) {
        SCOPED_TRACE(title);
        bed.serveBundle();
        MessageBoxBed::press(bed.box()->messageButton3());
        // Being loaded is not enough to wait for, because the closing box is still there and
        // loaded during its hide. The title tells the two apart, and the null check covers frames
        // with no box between them.
        for (int i = 0; i < 50 && !(bed.box() && bed.box()->isLoaded() && bed.box()->titleLabel()->text() == title); ++i) {
            bed.step();
        }
        ASSERT_TRUE(bed.box() && bed.box()->isLoaded());
        EXPECT_EQ(bed.box()->titleLabel()->text(), title);
        EXPECT_EQ(bed.boxes(), 1);
        // The list grows over the whole test. Only the STORE_CONFIRMATION box adds a "3" line, so
        // the notice contributes one line and the thanks two.
        EXPECT_EQ(bed.ran, ran);
    }
    ASSERT_EQ(chipSpin->flights.size(), 1u) << "the queued confirmation flew its chips";
    EXPECT_EQ(chipSpin->flights[0].total, 1500);
    MessageBoxBed::press(bed.box()->messageButton3());
    bed.step(5);
    EXPECT_EQ(bed.boxes(), 0);
}

TEST(MessageBoxViewMediatorTest, a_box_whose_animations_lack_on_hide_leaves_on_the_next_frame_and_frees_the_layer) {
    MessageBoxBed bed;
    // With no OnHide entry there is no animation whose end could remove the box, so removal has to
    // come from the next frame instead.
    bed.serveBundle(R"({"OnShow": {"tweenType": "motion.Tween", "target": "Box", "duration": 0.25, "alpha": 1}})");
    bed.request(bed.record());
    for (int i = 0; i < 50 && !bed.box()->isLoaded(); ++i) bed.step();
    ASSERT_TRUE(bed.box()->isLoaded());
    // A weak pointer is kept so the test itself does not hold the box alive; either a destroyed
    // box or one that is torn down counts as released.
    std::weak_ptr<MessageBoxView> gone = bed.box();
    MessageBoxBed::press(bed.box()->messageButton3());
    EXPECT_EQ(bed.boxes(), 1) << "never inside the press";
    bed.step();
    EXPECT_EQ(bed.boxes(), 0);
    bed.step();
    EXPECT_TRUE(gone.expired() || gone.lock()->tornDown());

    // If the finished box still held its place, this request would wait behind it and not open.
    auto later = bed.open(bed.record());
    EXPECT_TRUE(later) << "a later box is not dropped";
}

}  // namespace
}  // namespace lumi
