/*
 * Exercises the login state: the social network with its change hook, the session id read from a
 * cookie, the explicit platform cookie and the questions about the device. The network is changed
 * through a setter so that a hook can hear of it, and logout clears it together with user and
 * session id without calling the hook. The device answers come from DeviceProfile's global current
 * profile, which the test has to clear again when it is done.
 */
#include "server/model/LoginModel.h"

#include <gtest/gtest.h>

#include "core/util/DeviceProfile.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

TEST(LoginModelTest, the_networks_and_platforms_are_named) {
    EXPECT_EQ(LoginModel::SN_FACEBOOK, "facebook");
    EXPECT_EQ(LoginModel::SN_VTG, "vtg");
    EXPECT_EQ(LoginModel::SN_GUEST, "guest");
    EXPECT_EQ(LoginModel::PLATFORM_WEB, "web");
    EXPECT_EQ(LoginModel::PLATFORM_MOBILE, "mobile");
    LoginModel model;
    EXPECT_FALSE(model.firstLoad);
    EXPECT_FALSE(model.sn());
}

TEST(LoginModelTest, a_new_social_network_is_handed_to_the_hook_and_the_same_one_or_a_logout_is_not) {
    LoginModel model;
    std::vector<std::string> changes;
    // An empty network would be recorded as "(none)", so a hook call made by logout would show up
    // in the list.
    model.onSnChanged = [&](const std::optional<std::string>& sn) { changes.push_back(sn.value_or("(none)")); };
    model.setSn(std::string("guest"));
    model.setSn(std::string("guest"));
    model.setSn(std::string("facebook"));
    model.userId = "7";
    model.sessionId = "s";
    model.logout();
    // Three calls to the setter give two changes, because the repeated "guest" is no change.
    EXPECT_EQ(changes, (std::vector<std::string>{"guest", "facebook"}));
    EXPECT_FALSE(model.sn());
    EXPECT_FALSE(model.userId);
    EXPECT_FALSE(model.sessionId);
    // After logout no network is held, so setting none is again the same value and is not
    // reported.
    model.setSn(std::nullopt);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(LoginModelTest, the_session_id_is_read_from_a_cookie_in_either_of_two_letter_cases) {
    // Each row pairs a cookie with the session id expected afterwards, where "before" means the
    // held id was left alone. The name is found behind other cookies and the value ends at the
    // semicolon. An empty value still counts as found and replaces the held id, but a mixed-case
    // name does not match.
    const std::vector<std::pair<const char*, std::optional<std::string>>> rows{
        {"JSESSIONID=abc; Path=/", "abc"},
        {"jsessionid=abc", "abc"},
        {"theme=dark; JSESSIONID=x9;", "x9"},
        {"JSESSIONID=", ""},
        {"JSessionId=abc", "before"},
        {"SESSION=abc", "before"},
    };
    for (const auto& [cookie, expected] : rows) {
        LoginModel model;
        model.sessionId = "before";
        model.parseSessionIdFromCookie(cookie);
        EXPECT_EQ(model.sessionId, expected) << cookie;
    }
}

TEST(LoginModelTest, the_cookie_platforms_turn_the_explicit_cookie_on_for_exactly_the_platform) {
    LoginModel model;
    const std::vector<std::string> list{"IOS", "ANDROID"};
    // The list is passed by pointer so that null can mean no list was given.
    model.checkCookiePlatform(&list, "ANDROID");
    EXPECT_TRUE(model.addPlatformCookie());
    // The comparison is case-sensitive, and a miss actively turns the flag off again.
    model.checkCookiePlatform(&list, "android");
    EXPECT_FALSE(model.addPlatformCookie());
    // Turns the flag back on first, so that the call with null has something to clear.
    model.checkCookiePlatform(&list, "ANDROID");
    model.checkCookiePlatform(nullptr, "ANDROID");
    EXPECT_FALSE(model.addPlatformCookie()) << "no list clears it";
}

TEST(LoginModelTest, friends_only_on_the_social_network_and_the_device_questions_go_to_the_profile) {
    LoginModel model;
    for (const auto& [sn, friends] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {std::nullopt, false}, {"guest", false}, {"vtg", false}, {"facebook", true}}) {
        model.setSn(sn);
        EXPECT_EQ(model.snSupportsFriends(), friends) << sn.value_or("(none)");
    }
    DeviceProfile::setCurrent(nullptr);
    // Without a current profile all four questions answer false. The combined condition fails if
    // even one of them is true.
    EXPECT_FALSE(model.isTouch() || model.isPhone() || model.isTablet() || model.isWeb());
    DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
    EXPECT_EQ(model.isTouch(), DeviceProfile::DEVICE_PROFILE_PHONE.isTouch());
    EXPECT_EQ(model.isPhone(), DeviceProfile::DEVICE_PROFILE_PHONE.isPhone());
    EXPECT_TRUE(model.isPhone());
    DeviceProfile::setCurrent(nullptr);
}

TEST(LoginModelTest, the_server_address_is_the_named_value) {
    auto in = Injector::create();
    // The model takes its address from the value mapped under exactly this name, which therefore
    // has to be there before get creates the model.
    in->mapValue("serverUrl", Value("https://game.example/"));
    in->mapSingleton<LoginModel>();
    EXPECT_EQ(in->get<LoginModel>()->serverUrl, "https://game.example/");
}

}  // namespace
}  // namespace lumi
