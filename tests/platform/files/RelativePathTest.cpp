/*
 * Checks the two validators for names and text that come from outside with lists of good and bad
 * input, printing the entry that breaks a rule.
 */
#include "platform/files/RelativePath.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(RelativePathTest, names_from_outside_stay_inside_their_folder) {
    for (const char* name : {"Splash.png", "Amf/Phone/Manifest.json", "Amf/Uploaded/7/Phone/Lobby.amf", "a..b", ".hidden",
                             "x/..y/z"}) {
        EXPECT_TRUE(checkRelativePath(name).ok()) << name;
    }
    // These are std::string so that the last entry can hold a zero byte; its explicit length of 3
    // keeps the "b" that a C string would lose.
    const std::string refused[] = {"", "/etc/passwd", "..", "../x", "a/../../b", "a/..", "./a", "a/./b", "a//b", "a/",
                                   "a\\..\\b", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        const auto checked = checkRelativePath(name);
        ASSERT_FALSE(checked.ok()) << name;
        EXPECT_EQ(checked.error().kind, FileError::Kind::BadName);
    }
}

TEST(RelativePathTest, utf8_validation_refuses_malformed_sequences) {
    for (const char* good : {"", "plain", "\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB0", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(isValidUtf8(good)) << good;
    }
    // Pairs with the limits above: F4 8F BF BF is U+10FFFF, the last code point, and F4 90 80 80
    // lies just past it. C0 AF is an overlong slash, ED A0 80 a surrogate.
    for (const char* bad : {"\xC3", "\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF",
                            "\xE2\x82"}) {
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
    }
}
