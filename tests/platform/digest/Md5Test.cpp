/*
 * Checks the MD5 digest in its hex form against known results, and that text and byte input agree.
 */
#include "platform/digest/Md5.h"

#include <vector>

#include <gtest/gtest.h>

using namespace lumi;

TEST(Md5, matches_the_published_test_suite) {
    struct Row {
        const char* text;
        const char* hex;
    };
    // The 62 and 80 character texts need two 64-byte blocks: 62 bytes leave no room for the
    // padding byte and the 8-byte length.
    const Row rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& row : rows) EXPECT_EQ(digest::md5Hex(row.text), row.hex) << '"' << row.text << '"';
}

TEST(Md5, digests_bytes_including_nul_and_high_bytes) {
    const std::vector<uint8_t> bytes = {'a', 0, 'b', 0xFF};
    // The size is given because the NUL would otherwise end the string after a, the input compared
    // below.
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(digest::md5Hex(bytes), digest::md5Hex(text));
    EXPECT_NE(digest::md5Hex(bytes), digest::md5Hex("a"));
    EXPECT_EQ(digest::md5Hex(bytes).size(), 32u);
}
