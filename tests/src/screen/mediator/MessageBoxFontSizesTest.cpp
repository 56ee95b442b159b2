/*
 * Checks the font size picked for a message and for a chip amount through tables whose inputs sit
 * on both sides of the points where the size changes. A message past the last such point gets no
 * size, written here as nullopt.
 */
#include "screen/mediator/MessageBoxFontSizes.h"

#include <gtest/gtest.h>

#include <string>

namespace lumi {
namespace {

// Repeats a whole string because one character here can take several bytes, which the count
// constructor of std::string cannot repeat.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(MessageBoxFontSizesTest, a_message_shrinks_with_its_length_in_utf16_units_until_the_layout_takes_over) {
    const struct {
        std::string message;
        std::optional<double> size;
    } cases[] = {
        {"OK", 50},
        {std::string(50, 'a'), 50},
        {std::string(51, 'a'), 32},
        {std::string(250, 'a'), 32},
        {std::string(251, 'a'), std::nullopt},
        // Characters outside the basic plane count two units, accented letters one.
        {repeat("\U0001F3B0", 25), 50},
        {repeat("\U0001F3B0", 26), 32},
        {repeat("\u00e9", 50), 50},
        {repeat("\u00e9", 51), 32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageBoxFontSizes::forMessage(c.message), c.size) << c.message.size() << " bytes";
    }
}

// Separators count towards the length: "2,500,000" has 9 characters and gets 90, while
// "1234567890" has 10 and gets 80.
TEST(MessageBoxFontSizesTest, a_chips_text_shrinks_by_its_length) {
    const struct {
        const char* text;
        double size;
    } cases[] = {
        {"250,000", 100}, {"1", 100}, {"2,500,000", 90}, {"12,500,00", 90}, {"1234567890", 80},
        {"10,000,000,000", 70}, {"12,345,678,9", 70},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageBoxFontSizes::forChips(c.text), c.size) << c.text;
}

}  // namespace
}  // namespace lumi
