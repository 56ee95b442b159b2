/*
 * Checks how PackedBundle::read takes apart bundles encoded by hand. The first test gives the same
 * two entries in different member layouts and expects the same result each time; the second gives
 * input that is no bundle and expects an exact error text. Both build their input from inline
 * strings and small byte fragments.
 */
#include "tools/amfpack/PackedBundle.h"

#include <gtest/gtest.h>

#include "platform/amf3/Amf3TestSupport.h"

#include "platform/value/ByteArray.h"

using namespace lumi;
using namespace lumi::tools;

namespace {

using lumi::test::Bytes;
using lumi::test::bytes;
constexpr auto str = lumi::test::inlineString;

// The index {"a.png": <bytes 1 2>, "b.json": "{}"} as an anonymous object.
const Bytes kIndex = bytes({{0x0A, 0x0B, 0x01}, str("a.png"), {0x0C, 0x05, 0x01, 0x02}, str("b.json"), {0x06}, str("{}"), {0x01}});
// The integer 3, although the entries hold 2 + 2 = 4 bytes. The tests thus show that read()
// reports the stored number and does not add up the entries.
const Bytes kSize = {0x04, 0x03};

}  // namespace

TEST(PackedBundle, reads_the_entries_whatever_order_and_kind_of_members_the_traits_use) {
    struct Row { const char* what; Bytes input; };
    // 0x23 is two sealed members, with both names first and then the values in that order. 0x0B is
    // dynamic members only, each name followed by its value up to the closing 0x01, and 0x1B is
    // one sealed member plus dynamic ones. kIndex contains no references, so it can stand at any
    // position. The last row holds 3.0 as a double.
    const Row rows[] = {
        {"sealed index, size", bytes({{0x0A, 0x23}, str("DataBundle"), str("index"), str("size"), kIndex, kSize})},
        {"sealed size, index", bytes({{0x0A, 0x23}, str("DataBundle"), str("size"), str("index"), kSize, kIndex})},
        {"dynamic index, size", bytes({{0x0A, 0x0B}, str("DataBundle"), str("index"), kIndex, str("size"), kSize, {0x01}})},
        {"dynamic size, index", bytes({{0x0A, 0x0B}, str("DataBundle"), str("size"), kSize, str("index"), kIndex, {0x01}})},
        {"sealed size, dynamic index", bytes({{0x0A, 0x1B}, str("DataBundle"), str("size"), kSize, str("index"), kIndex, {0x01}})},
        {"sealed index, size as a double", bytes({{0x0A, 0x23}, str("DataBundle"), str("index"), str("size"), kIndex,
                                                  {0x05, 0x40, 0x08, 0, 0, 0, 0, 0, 0}})},
    };
    for (const auto& row : rows) {
        const PackedBundle bundle = PackedBundle::read(row.input);
        ASSERT_TRUE(bundle.ok()) << row.what << ": " << *bundle.error;
        ASSERT_EQ(bundle.index->size(), 2u) << row.what;
        EXPECT_EQ(bundle.index->get("a.png").asByteArray()->bytes, (Bytes{1, 2})) << row.what;
        EXPECT_EQ(*bundle.index->get("b.json").asString(), "{}") << row.what;
        EXPECT_EQ(bundle.size, 3) << row.what;
    }
}

TEST(PackedBundle, bytes_that_are_no_bundle_fail) {
    struct Row { const char* what; Bytes input; std::string error; };
    // 0x03 is a class with no members at all, so "Other" is complete after its name. In the last
    // row 0x13 declares a single sealed member, index, holding the integer 1.
    const Row rows[] = {
        {"truncated", {0x0A, 0x23}, "truncated class name at offset 2"},
        {"other class", bytes({{0x0A, 0x03}, str("Other")}), "not a data bundle: the value is an object of class \"Other\""},
        {"anonymous object", {0x0A, 0x0B, 0x01, 0x01}, "not a data bundle: the value is an object of class \"\""},
        {"a string", bytes({{0x06}, str("x")}), "not a data bundle: the value is a string"},
        {"index no object", bytes({{0x0A, 0x13}, str("DataBundle"), str("index"), {0x04, 0x01}}), "the bundle's index is not an object"},
    };
    for (const auto& row : rows) {
        const PackedBundle bundle = PackedBundle::read(row.input);
        // Stops the test if a row is accepted, since the next line dereferences the error.
        ASSERT_FALSE(bundle.ok()) << row.what;
        EXPECT_EQ(*bundle.error, row.error) << row.what;
    }
}
