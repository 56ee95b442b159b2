/*
 * Calls each operation of a cookie store that keeps nothing: writes answer false, reads answer
 * null or none, and deletes simply return.
 */
#include "server/model/NullCookieModel.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(NullCookieModelTest, keeps_nothing_and_answers_nothing) {
    NullCookieModel cookies;
    // Going through the interface makes the calls reach the overrides the way a caller holding an
    // ICookieModel does.
    ICookieModel& model = cookies;
    EXPECT_FALSE(model.setCookie("fb_user_info_cookie", Value("x"), 14400));
    EXPECT_FALSE(model.setCookieDefault("fb_friend_list_cookie", Value("y"), 86400));
    EXPECT_FALSE(model.hasCookie("fb_user_info_cookie"));
    EXPECT_TRUE(model.getCookie("fb_user_info_cookie").isNull());
    // The list of ids is absent altogether, which differs from an empty list.
    EXPECT_EQ(model.getCookieIds(), std::nullopt);
    model.deleteCookie("fb_user_info_cookie");
    model.deleteAll();
    EXPECT_FALSE(model.firstVisit());
    EXPECT_FALSE(model.deniedAccess());
    EXPECT_TRUE(model.dataObject().isNull());
    EXPECT_TRUE(model.sharedObject().isNull());
}
