/*
 * Runs BundleName::isSafe over accepted names and over refused ones, among them path separators,
 * dots, a space and non-ASCII bytes.
 */
#include "core/util/BundleName.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(BundleNameTest, only_letters_digits_underscores_and_dashes_make_a_bundle_name) {
    struct Row {
        const char* name;
        bool safe;
    };
    const Row rows[] = {
        {"BlackjackClassic", true}, {"VpJacks_2", true},   {"Promo-Summer", true}, {"Z9", true},
        {"", false},                {"Blackjack../x", false}, {"Blackjack/Classic", false}, {"a\\b", false},
        {"High Roller", false},     {"Classic.amf", false}, {"caf\xc3\xa9", false},   {"Blackjack%2e%2e", false},
    };
    for (const Row& row : rows) EXPECT_EQ(BundleName::isSafe(row.name), row.safe) << row.name;
    // The explicit length keeps the NUL and the "x" in the view; from the literal alone it would
    // stop at "Bj".
    EXPECT_FALSE(BundleName::isSafe(std::string_view("Bj\0x", 4)));
}

}  // namespace
}  // namespace lumi
