/*
 * Checks that a version is parsed from text into three integers, printed back, compared and mapped
 * by the serializer. Parsing does not fail on bad input: a piece that is no number becomes zero.
 * Later cases rely on that parsing to build the versions they compare.
 */
#include "server/dataModel/Version.h"

#include <gtest/gtest.h>

#include "server/serialization/Serialization.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;

TEST(VersionTest, text_is_read_as_three_integers_with_missing_or_bad_pieces_as_zero) {
    struct Case {
        const char* text;
        int32_t major, minor, patch;
    };
    // Each piece between dots is read as a whole number on its own. Spaces around it are ignored,
    // "0x10" is hexadecimal 16 and "1e1" is 10, but "2b" is no number and gives 0. A fourth piece
    // is dropped, and 4294967297, which is 2^32 + 1, wraps to 1 in 32 bits.
    const Case cases[] = {
        {"2", 2, 0, 0},
        {"1.12.33", 1, 12, 33},
        {"1.x.3", 1, 0, 3},
        {"1..3", 1, 0, 3},
        {"", 0, 0, 0},
        {"1.2.3.4", 1, 2, 3},
        {" 4 .5", 4, 5, 0},
        {"-1.2", -1, 2, 0},
        {"1.0x10.2", 1, 16, 2},
        {"1.1e1.2", 1, 10, 2},
        {"1.2.9.5", 1, 2, 9},
        {"1.2b.3", 1, 0, 3},
        {"4294967297.1", 1, 1, 0},
    };
    for (const Case& c : cases) {
        const Version v(c.text);
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.patch, c.patch) << c.text;
    }
    const Version none;
    EXPECT_EQ(none.toString(), "0.0.0");
}

TEST(VersionTest, its_text_is_the_three_numbers_joined_by_dots) {
    EXPECT_EQ(Version("2").toString(), "2.0.0");
    EXPECT_EQ(Version("1.12.33").toString(), "1.12.33");
}

TEST(VersionTest, equal_versions_are_equal_and_a_missing_one_is_not) {
    EXPECT_TRUE(Version("1.12.33").equals(Version("1.12.33")));
    EXPECT_FALSE(Version("1.12.33").equals(Version("1.12.34")));
    EXPECT_TRUE(Version("1.12.33").equals(std::make_shared<const Version>("1.12.33")));
    // The left side is 0.0.0, so this shows that a null pointer is not treated as the zero
    // version.
    EXPECT_FALSE(Version().equals(std::shared_ptr<const Version>()));
}

TEST(VersionTest, the_mapper_builds_it_from_its_text_and_writes_it_back_as_text) {
    lumi::testing::SpecStoreFixture fixture;
    Serialization mapper(fixture.context, false, true, false);
    auto version = mapper.fromObjectAs<Version>(Value("1.12.33"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->toString(), "1.12.33");
    // A number is accepted as well as text and fills the major part; an empty value gives 0.0.0.
    EXPECT_EQ(Version(Value(2)).toString(), "2.0.0");
    EXPECT_EQ(Version(Value()).toString(), "0.0.0");
    EXPECT_EQ(version->jsonValue().asString(), "1.12.33");
}

TEST(VersionTest, is_above_compares_number_by_number) {
    EXPECT_TRUE(Version("1.12.34").isAbove(Version("1.12.33")));
    // The first number that differs decides: 2 is above 1, so the 99s after it do not count.
    EXPECT_TRUE(Version("2").isAbove(Version("1.99.99")));
    EXPECT_FALSE(Version("1.12.33").isAbove(Version("1.12.33")));
    EXPECT_FALSE(Version("1.11.99").isAbove(Version("1.12.0")));
}
