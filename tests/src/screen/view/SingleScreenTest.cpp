#include "screen/view/LoadingView.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "screen/view/LoginView.h"

using namespace lumi;

TEST(SingleScreenTest, a_second_screen_of_a_name_is_refused_while_the_first_lives) {
    {
        auto loading = std::make_shared<LoadingView>();
        EXPECT_EQ(loading->name(), "Loading");
        EXPECT_THROW(LoadingView(), Error);
        auto login = std::make_shared<LoginView>();
        EXPECT_EQ(login->name(), "Login");
        EXPECT_EQ(SingleScreen::living("Loading"), 1);
    }
    EXPECT_EQ(SingleScreen::living("Loading"), 0);
    EXPECT_NO_THROW(LoadingView());
}
