/*
 * Pins how a double becomes grouped whole-number text, both for a locale that is passed in and for
 * the one current at construction.
 */
#include "screen/util/WholeNumberFormatter.h"

#include <gtest/gtest.h>

#include "core/util/i18n/I18NManager.h"

namespace lumi {
namespace {

TEST(WholeNumberFormatterTest, whole_numbers_rounded_down_and_grouped_by_the_locale) {
    const struct {
        const char* locale;
        double value;
        const char* text;
    } cases[] = {
        {"en_US", 250000, "250,000"},
        {"en_US", 5000000, "5,000,000"},
        {"en_US", 10000000000, "10,000,000,000"},
        {"en_US", 1999.99, "1,999"},
        {"en_US", 0.5, "0"},
        {"en_US", 999, "999"},
        {"de_DE", 250000, "250.000"},
    };
    for (const auto& c : cases) {
        WholeNumberFormatter formatter(c.locale);
        EXPECT_EQ(formatter.format(c.value), c.text) << c.locale << " " << c.value;
    }
}

TEST(WholeNumberFormatterTest, made_for_the_locale_current_at_construction) {
    I18NManager::setLocale("de_DE");
    WholeNumberFormatter german;
    // The locale changes only after german exists, so the dots it still prints show that format()
    // keeps to the locale taken at construction and does not look up the current one again.
    I18NManager::setLocale("en_US");
    WholeNumberFormatter english;
    EXPECT_EQ(german.format(5000000), "5.000.000");
    EXPECT_EQ(english.format(5000000), "5,000,000");
    I18NManager::reset();
}

}  // namespace
}  // namespace lumi
