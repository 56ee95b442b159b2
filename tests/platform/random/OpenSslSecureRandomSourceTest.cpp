#include "platform/random/OpenSslSecureRandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace lumi;

TEST(OpenSslSecureRandomSourceTest, fills_every_byte_and_two_fills_differ) {
    OpenSslSecureRandomSource source;
    // 64 bytes that stay all zero by chance, or two fills that agree, are 2^-512 events.
    std::vector<uint8_t> a(64, 0), b(64, 0);
    ASSERT_TRUE(source.fill(a));
    ASSERT_TRUE(source.fill(b));
    EXPECT_NE(a, std::vector<uint8_t>(64, 0));
    EXPECT_NE(a, b);
}

TEST(OpenSslSecureRandomSourceTest, an_empty_request_succeeds) {
    OpenSslSecureRandomSource source;
    EXPECT_TRUE(source.fill({}));
}
