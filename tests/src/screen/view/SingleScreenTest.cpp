/*
 * Checks that SingleScreen counts living screens by name: a second "Chips" throws and leaves the
 * count at 1, and destroying the first frees the name for another.
 */
#include "screen/view/SingleScreen.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"

using namespace lumi;

namespace {

class ChipsScreen : public SingleScreen {
public:
    ChipsScreen() : SingleScreen("Chips") {}
};

}  // namespace

TEST(SingleScreenTest, a_second_screen_of_a_name_is_refused_while_the_first_lives) {
    {
        auto chips = std::make_shared<ChipsScreen>();
        EXPECT_EQ(chips->name(), "Chips");
        EXPECT_THROW(ChipsScreen(), Error);
        EXPECT_EQ(SingleScreen::living("Chips"), 1);
    }
    EXPECT_EQ(SingleScreen::living("Chips"), 0);
    EXPECT_NO_THROW(ChipsScreen());
}
