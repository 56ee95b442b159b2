#include "screen/mediator/MessageBoxViewMediator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/error/Error.h"
#include "platform/ui/ScrollContainer.h"
#include "src/screen/mediator/MessageBoxBed.h"

namespace lumi {
namespace {

using testing::MessageBoxBed;
using Lines = std::vector<std::string>;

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
    EXPECT_EQ(bed.ran, Lines{"1"});
}

}  // namespace
}  // namespace lumi
