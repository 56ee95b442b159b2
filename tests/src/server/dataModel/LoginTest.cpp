/*
 * Exercises a login record's parsing of packed texts: the application id, the URL-encoded
 * capability text and the device model inside it. Records are either built from JSON through
 * RecordMapping, which covers the server field names, or filled directly to reach one getter. Each
 * getter derives its answer from stored text, so the cases concentrate on partial, unknown and
 * absent input.
 */
#include "server/dataModel/Login.h"

#include <gtest/gtest.h>

#include "server/dataModel/IOSDeviceTypes.h"
#include "server/dataModel/LoginHistory.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

TEST(LoginTest, the_app_id_is_read_as_product_and_network_and_written_back_the_same_way) {
    RecordMapping mapping;
    auto login = mapping.build<Login>(R"({"appId": "slots:FACEBOOK", "time": 1700000000000})");
    // Stops the test here if either the login or its parsed id is absent, since the next lines
    // dereference both.
    ASSERT_TRUE(login && login->appIdRecord());
    EXPECT_EQ(login->appIdRecord()->product, "slots");
    EXPECT_EQ(login->appIdRecord()->network, "FACEBOOK");
    EXPECT_EQ(login->appId(), "slots:FACEBOOK");
    EXPECT_EQ(login->time, Date{1700000000000});
    const Value written = mapping.mapper.toObject(Value(login));
    EXPECT_EQ(written["appId"].asString(), "slots:FACEBOOK");
}

TEST(LoginTest, app_id_texts_split_at_the_first_colon) {
    struct Row {
        const char* text;
        std::optional<std::string> product, network;
    };
    // Only the first colon separates, so "a:b:c" leaves "b:c" as the network. "a:" gives an empty
    // network, which differs from the unset one that a text without a colon leaves.
    const Row rows[] = {{"a:b:c", "a", "b:c"}, {"a:", "a", ""}, {"abc", std::nullopt, std::nullopt},
                        {"", std::nullopt, std::nullopt}};
    for (const Row& row : rows) {
        AppId id;
        id.init(row.text);
        EXPECT_EQ(id.product, row.product) << row.text;
        EXPECT_EQ(id.network, row.network) << row.text;
    }
}

TEST(LoginTest, the_network_is_the_applications_or_facebook) {
    Login login;
    EXPECT_EQ(login.network(), "FACEBOOK");
    EXPECT_EQ(login.appId(), std::nullopt);
    // With no colon nothing is set, so the network falls back to FACEBOOK and the original "abc"
    // is not handed back by appId().
    login.setAppId(std::string("abc"));
    EXPECT_EQ(login.network(), "FACEBOOK");
    EXPECT_EQ(login.appId(), std::nullopt);
    login.setAppId(std::string("slots:VANTREL_GAMES"));
    EXPECT_EQ(login.network(), "VANTREL_GAMES");
}

TEST(LoginTest, the_capability_text_gives_os_resolution_and_version) {
    struct Row {
        const char* os;
        const char* expected;
    };
    // The text is decoded before the model lookup, so both "%2C" and a plain comma work. A known
    // model such as iPhone8,1 changes the prefix to "iOS" and adds the name; an unknown one keeps
    // the whole decoded text.
    const Row rows[] = {
        {"iPhone%20OS%209.3.2%20iPhone8%2C1", "iOS 9.3.2 - iPhone 6s"},
        {"iPhone%20OS%2010.1%20iPad6,7", "iOS 10.1 - iPad Pro (Wi-Fi)"},
        {"iPhone%20OS%209.3.2%20iPhone99,9", "iPhone OS 9.3.2 iPhone99,9"},
        {"Android%206.0", "Android 6.0"},
    };
    for (const Row& row : rows) {
        Login login;
        login.flashInfo = std::string("A=t&OS=") + row.os + "&R=1136x640&DP=326&V=AND%2021,0,0,176";
        EXPECT_EQ(login.os(), row.expected) << row.os;
        EXPECT_EQ(login.resolution(), "1136x640 326 DPI");
        EXPECT_EQ(login.version(), "AND 21,0,0,176");
    }
    Login noKeys;
    // Text without the wanted keys still goes through the resolution format: empty size, space,
    // empty density, " DPI", hence two leading spaces. A login with no text at all gives an empty
    // string instead.
    noKeys.flashInfo = std::string("A=t");
    EXPECT_EQ(noKeys.os(), "");
    EXPECT_EQ(noKeys.resolution(), "  DPI");
    Login none;
    EXPECT_EQ(none.os(), "");
    EXPECT_EQ(none.resolution(), "");
    EXPECT_EQ(none.version(), "");
}

TEST(LoginTest, the_apple_table_names_its_telling_rows) {
    const std::pair<const char*, const char*> rows[] = {
        {"iPhone1,1", "iPhone"},        {"iPhone7,1", "iPhone 6 Plus"},        {"iPhone7,2", "iPhone 6"},
        {"iPhone8,1", "iPhone 6s"},     {"iPhone8,4", "iPhone SE"},            {"iPad6,7", "iPad Pro (Wi-Fi)"},
        {"iPod7,1", "iPod touch (6th gen)"}, {"AppleTV5,3", "Apple TV 4 (2015)"}, {"Watch1,2", "Apple Watch (42mm)"},
    };
    for (const auto& [id, name] : rows) EXPECT_EQ(IOSDeviceTypes::modelName(id), name) << id;
    EXPECT_EQ(IOSDeviceTypes::modelName("iPhone9,1"), std::nullopt);
    // Pins the row count, so adding or removing a device means changing this number too.
    EXPECT_EQ(IOSDeviceTypes::size(), 61u);
}

TEST(LoginTest, a_login_history_holds_its_first_and_last_logins) {
    RecordMapping mapping;
    // The empty object in "lasts" still becomes an entry, which puts the address at index 1.
    auto history = mapping.build<LoginHistory>(
        R"({"firsts": [{"platform": "ANDROID", "clientVersion": "1.2.3"}], "lasts": [{}, {"ipAddress": "10.0.0.1"}]})");
    ASSERT_TRUE(history);
    ASSERT_EQ(history->firsts.size(), 1u);
    ASSERT_TRUE(history->firsts[0]->clientVersion);
    EXPECT_EQ(history->firsts[0]->clientVersion->toString(), "1.2.3");
    ASSERT_EQ(history->lasts.size(), 2u);
    EXPECT_EQ(history->lasts[1]->ipAddress, "10.0.0.1");
}
