/*
 * Covers how AssetUrlBuilder turns a path, optional parameters and a retry count into a full
 * address. The builder holds a list of bases split at spaces; a number derived from the path, or
 * from a hash parameter, selects one by its remainder, and the retry count shifts the choice. That
 * number is remembered per path within a builder, so tests that need an unaffected choice use
 * fresh paths or a fresh builder.
 */
#include "server/service/AssetUrlBuilder.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [name, value] : members) o->set(name, value);
    return Value(o);
}

}  // namespace

TEST(AssetUrlBuilderTest, the_path_hash_picks_the_base_and_a_retry_moves_to_the_next) {
    EXPECT_EQ(AssetUrlBuilder::hashPath("Amf/Data/1/Data.amf"), 1478611292u);
    AssetUrlBuilder builder("A B C");
    // 1478611292 leaves remainder 2 when divided by the three bases, which selects C; retry 1
    // wraps round to A and retry 2 goes on to B.
    EXPECT_EQ(builder.buildUrl("Amf/Data/1/Data.amf"), "CAmf/Data/1/Data.amf");
    EXPECT_EQ(builder.buildUrl("Amf/Data/1/Data.amf", {}, 1), "AAmf/Data/1/Data.amf");
    EXPECT_EQ(builder.buildUrl("Amf/Data/1/Data.amf", {}, 2), "BAmf/Data/1/Data.amf");
}

TEST(AssetUrlBuilderTest, the_hash_of_a_path_is_the_absolute_value_of_the_wrapped_signed_hash) {
    EXPECT_EQ(AssetUrlBuilder::hashPath(""), 0u);
    EXPECT_EQ(AssetUrlBuilder::hashPath("a"), 97u);
    EXPECT_EQ(AssetUrlBuilder::hashPath("ab"), 97u * 31 + 98);
    // UTF-16 units count, not bytes: U+00E9 is one unit.
    EXPECT_EQ(AssetUrlBuilder::hashPath("\xc3\xa9"), 0xe9u);
    // A path whose signed hash is the smallest 32-bit value gives 2^31.
    EXPECT_EQ(AssetUrlBuilder::hashPath("polygenelubricants"), 2147483648u);
}

TEST(AssetUrlBuilderTest, a_hash_parameter_picks_the_base_by_its_leading_hexadecimal_digits) {
    struct Case {
        const char* hash;
        uint32_t value;
    };
    // At most four leading digits are read, in either letter case, and reading stops at the first
    // character that is not hexadecimal; with none at the front the value is 0.
    const Case cases[] = {{"1a2b3c", 0x1a2b}, {"1A2B", 0x1a2b}, {"12zz", 0x12}, {"z123", 0}, {"f", 0xf}};
    for (const Case& c : cases) EXPECT_EQ(AssetUrlBuilder::hashParameterValue(c.hash), c.value) << c.hash;

    // A fresh path each, whose own hash would pick another base (C, B, A and C).
    const struct {
        const char* path;
        const char* hash;
        const char* url;
    } picks[] = {
        {"Amf/Data/1/Data.amf", "1a2b9999", "AAmf/Data/1/Data.amf?hash=1a2b9999"},
        {"Amf/Data/2/Data.amf", "1A2D", "CAmf/Data/2/Data.amf?hash=1A2D"},
        {"Amf/Data/3/Data.amf", "1a2c", "BAmf/Data/3/Data.amf?hash=1a2c"},
        {"Amf/Data/4/Data.amf", "0001", "BAmf/Data/4/Data.amf?hash=0001"},
    };
    AssetUrlBuilder builder("A B C");
    // 0x1a2b is 6699, which divides by 3 without remainder and selects A; 6700 selects B and 6701
    // selects C.
    for (const auto& p : picks) EXPECT_EQ(builder.buildUrl(p.path, object({{"hash", p.hash}})), p.url) << p.hash;
}

TEST(AssetUrlBuilderTest, the_first_value_computed_for_a_path_sticks) {
    AssetUrlBuilder builder("A B C");
    EXPECT_EQ(builder.buildUrl("x.png", object({{"hash", "0001"}})), "Bx.png?hash=0001");
    // 0002 alone would select C, but the value 1 stored by the first call keeps B; the query still
    // shows the new hash.
    EXPECT_EQ(builder.buildUrl("x.png", object({{"hash", "0002"}})), "Bx.png?hash=0002");
    EXPECT_EQ(builder.buildUrl("x.png"), "Bx.png");
}

TEST(AssetUrlBuilderTest, empty_parameters_are_left_out_and_values_are_escaped) {
    AssetUrlBuilder builder("A");
    EXPECT_EQ(builder.buildUrl("p", object({{"orig", ""}, {"x", Value::null()}})), "Ap");
    // A blank becomes + and a slash becomes %2F; a path that already holds a question mark is
    // continued with & as in the next check.
    EXPECT_EQ(builder.buildUrl("p", object({{"orig", "a b/c.png"}, {"e", ""}})), "Ap?orig=a+b%2Fc.png");
    EXPECT_EQ(builder.buildUrl("p?v=1", object({{"orig", "o"}})), "Ap?v=1&orig=o");
}

TEST(AssetUrlBuilderTest, a_single_base_serves_every_path_whatever_the_hash_or_retry) {
    AssetUrlBuilder builder("https://cdn.example/");
    // With one base the retry count, even a negative one, must still give a valid index.
    for (int retry : {0, 1, 5, -3}) {
        EXPECT_EQ(builder.buildUrl("Amf/Phone/a.amf", {}, retry), "https://cdn.example/Amf/Phone/a.amf");
    }
    EXPECT_EQ(builder.assetUrls(), "https://cdn.example/");
}

TEST(AssetUrlBuilderTest, the_bases_are_split_at_single_spaces_and_read_back_joined) {
    AssetUrlBuilder builder;
    builder.setAssetUrls("A B  C");
    // Two spaces in a row yield an empty base between them, so that joining gives back the same
    // text.
    EXPECT_EQ(builder.bases(), (std::vector<std::string>{"A", "B", "", "C"}));
    EXPECT_EQ(builder.assetUrls(), "A B  C");
}

TEST(AssetUrlBuilderTest, building_a_request_is_not_supported) {
    AssetUrlBuilder builder("A");
    try {
        builder.buildUrlRequest("p");
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unimplemented");
    }
}
