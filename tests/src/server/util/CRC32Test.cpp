/*
 * Checks CRC32 over text and over byte arrays, against known values and against each other. The
 * second argument limits how much is read and the third carries on from an earlier checksum. Text
 * and bytes must agree wherever their units have the same low bytes.
 */
#include "server/util/CRC32.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(CRC32, standard_check_values) {
    EXPECT_EQ(CRC32::checkSum("123456789"), 0xCBF43926u);
    EXPECT_EQ(CRC32::checkSum("abc"), 0x352441C2u);
    EXPECT_EQ(CRC32::checkSum(""), 0u);
    EXPECT_EQ(CRC32::checkSumBytes(*ByteArray::fromText("123456789")), 0xCBF43926u);
}

TEST(CRC32, a_prefix_of_the_text_and_continuation_over_the_rest) {
    EXPECT_EQ(CRC32::checkSum("abc", 2), CRC32::checkSum("ab"));
    // A length past the end is cut to the text, so 99 reads three characters.
    EXPECT_EQ(CRC32::checkSum("abc", 99), CRC32::checkSum("abc"));
    // Length 0 means the whole text, not none of it.
    EXPECT_EQ(CRC32::checkSum("c", 0, CRC32::checkSum("ab")), CRC32::checkSum("abc"));
    EXPECT_EQ(CRC32::checkSumBytes(*ByteArray::fromText("abc"), 2), CRC32::checkSum("ab"));
    EXPECT_EQ(CRC32::checkSumBytes(*ByteArray::fromText("c"), 0, CRC32::checkSumBytes(*ByteArray::fromText("ab"))),
              CRC32::checkSum("abc"));
}

TEST(CRC32, each_utf16_unit_counts_with_its_low_eight_bits) {
    // U+0161 has low byte 0x61, "a"; U+20AC (euro sign) has 0xAC.
    EXPECT_EQ(CRC32::checkSum("\xC5\xA1" "bc"), CRC32::checkSum("abc"));
    EXPECT_EQ(CRC32::checkSum("\xE2\x82\xAC"), CRC32::checkSumBytes(*ByteArray::make({0xAC})));
    // A character above U+FFFF is two units.
    EXPECT_EQ(CRC32::checkSum("\xF0\x9F\x8E\xB0", 1), CRC32::checkSumBytes(*ByteArray::make({0x3C})));
}
