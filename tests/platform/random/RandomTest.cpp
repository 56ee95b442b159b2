/*
 * Draws numbers and bytes through the static Random functions and checks which source they come
 * from. ScopedRandomSources puts substitutes in place and restores the earlier ones when its scope
 * ends, so scopes must end in reverse order, as nested blocks do.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "platform/random/SequenceSecureRandomSource.h"

using namespace lumi;

TEST(RandomTest, the_default_sources_give_numbers_in_the_unit_interval_and_strong_bytes) {
    for (int i = 0; i < 1000; ++i) {
        const double x = Random::uniform();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
    const std::vector<uint8_t> a = Random::secureBytes(32), b = Random::secureBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Random::secureBytes(0).empty());
}

TEST(RandomTest, scoped_sources_nest_and_each_puts_back_the_one_before) {
    {
        ScopedRandomSources outer(std::make_shared<SequenceRandomSource>(std::vector<double>{0.25}));
        EXPECT_EQ(Random::uniform(), 0.25);
        {
            ScopedRandomSources inner(std::make_shared<SequenceRandomSource>(std::vector<double>{0.75}),
                                      std::make_shared<SequenceSecureRandomSource>(std::vector<uint8_t>{9}));
            EXPECT_EQ(Random::uniform(), 0.75);
            EXPECT_EQ(Random::secureBytes(2), (std::vector<uint8_t>{9, 9}));
        }
        EXPECT_EQ(Random::uniform(), 0.25);
        // The outer scope was given no secure source, so these bytes come from the default again;
        // sixteen nines would mean that the inner source was still in place.
        EXPECT_NE(Random::secureBytes(16), std::vector<uint8_t>(16, 9));
    }
    // The setter returns the source it replaces, so null shows that no substitute outlived the
    // scopes.
    EXPECT_EQ(Random::setSource(nullptr), nullptr);
    EXPECT_EQ(Random::setSecureSource(nullptr), nullptr);
}

TEST(RandomTest, a_secure_source_that_has_no_bytes_is_an_error_not_weak_bytes) {
    ScopedRandomSources failing(std::make_shared<SequenceSecureRandomSource>(SequenceSecureRandomSource::failing()));
    std::vector<uint8_t> out(4);
    EXPECT_FALSE(Random::fillSecure(out));
    // secureBytes returns only the bytes and has no flag for failure, so it throws where
    // fillSecure returns false.
    EXPECT_THROW(Random::secureBytes(4), std::runtime_error);
}
