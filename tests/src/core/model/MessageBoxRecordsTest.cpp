/*
 * Pins the default values of the two message records, which callers get for every field they leave
 * unset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/MessageBoxData.h"
#include "core/model/MessagePopupContent.h"

namespace lumi {
namespace {

TEST(MessageBoxRecordsTest, a_box_record_starts_as_a_closing_scroll_text_box_without_chips_or_close_button) {
    const MessageBoxData box;
    // NaN stands for "no chips amount". It compares unequal even to itself, so `isnan` is needed
    // instead of `EXPECT_EQ`.
    EXPECT_TRUE(std::isnan(box.chipsAmount));
    EXPECT_EQ(box.messageBoxType, "SCROLL_TEXT");
    EXPECT_FALSE(box.showCloseButton);
    EXPECT_TRUE(box.autoClose);
    EXPECT_EQ(box.button2Text, "");
    EXPECT_TRUE(box.callbackAction1.isNullish());
    EXPECT_TRUE(box.callbackAction2.isNullish());
    EXPECT_TRUE(box.callbackAction3.isNullish());
}

TEST(MessageBoxRecordsTest, a_message_popup_is_queued_and_modal_with_its_own_two_signals) {
    const MessagePopupContent popup;
    EXPECT_EQ(popup.title, "");
    EXPECT_EQ(popup.message, "");
    EXPECT_FALSE(popup.closeButton);
    EXPECT_FALSE(popup.bitmapTitleVisible);
    EXPECT_TRUE(popup.queueable);
    EXPECT_TRUE(popup.modal);
    EXPECT_FALSE(popup.persist);
    EXPECT_FALSE(popup.useVant);
    ASSERT_TRUE(popup.buttonSignal && popup.closeSignal);
    EXPECT_NE(popup.buttonSignal, popup.closeSignal);
    // Signals shared between records would let a button press in one popup reach the listeners of
    // another.
    EXPECT_NE(MessagePopupContent().buttonSignal, popup.buttonSignal) << "each record makes its own";
}

}  // namespace
}  // namespace lumi
