/*
 * Pins how a number becomes text. The abbreviation level decides how far the amount is divided and
 * which suffix it gets, the fraction digits cut what remains, and a locale formatter writes
 * digits, separators and signs. Tests that pass in a formatter fix its locale, while the Default
 * number formatter picks up the manager's current locale when it is built. Ordinals and currencies
 * are separate classes checked at the end.
 */
#include "controls/layout/extensions/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "controls/layout/extensions/CurrencyFormatter.h"
#include "controls/layout/extensions/DefaultCurrencyFormatter.h"
#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "controls/layout/extensions/OrdinalFormatter.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/locale/IcuLocaleFormatter.h"

namespace lumi {
namespace {

// English groups by threes with "," and writes "-" for negatives.
std::shared_ptr<const ILocaleFormatter> english() { return std::make_shared<IcuLocaleFormatter>("en_US", "UTC"); }

// An empty optional and an empty string are different levels: the first leaves rounding to the
// locale formatter, so 1234.9 gives 1,235, while the second is level 0 and cuts it to 1,234.
TEST(NumberFormatterTest, amounts_are_written_by_level_digits_and_suffix_list) {
    struct Row {
        std::optional<std::string> level;
        int digits;
        bool longSuffix;
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Traced: 1999 is divided to 1.999 and cut to 1K. At level Billion, 1234567890 is divided by
    // 1000 only once, which leaves 1,234,567K. 1e15 is counted one digit short, so it stays with T
    // and reads 1e15 / 1e12 = 1,000. 1e27 lies past the last suffix and is written in full. A
    // fraction of 0.256 becomes 0.257 with the added 0.001 and is cut to 0.25. Negative amounts
    // are cut towards zero, so -2500 gives -2K.
    const Row rows[] = {
        // The preset's level.
        {"Thousand", 0, false, 0, "0"},
        {"Thousand", 0, false, 999, "999"},
        {"Thousand", 0, false, 1000, "1K"},
        {"Thousand", 0, false, 1999, "1K"},
        {"Thousand", 0, false, 999999, "999K"},
        {"Thousand", 0, false, 1000000, "1M"},
        {"Thousand", 0, false, 1234567890, "1B"},
        {"Thousand", 0, false, -2500, "-2K"},
        {"Thousand", 0, false, -0.0, "0"},
        {"Thousand", 0, false, 0.5, "0"},
        {"Thousand", 0, true, 2000000, "2Million"},
        {"Thousand", 0, false, 1e27, "1,000,000,000,000,000,000,000,000,000"},
        {"Thousand", 0, false, 9.99e26, "999Y"},
        // The digit count comes from the natural logarithm, which falls just short here.
        {"Thousand", 0, false, 1e15, "1,000T"},
        // Wider levels keep more digits before the suffix.
        {"Billion", 0, false, 999999999, "999,999,999"},
        {"Billion", 0, false, 1234567890, "1,234,567K"},
        {"Billion", 0, false, 1234567890123, "1,234,567M"},
        {"Million", 0, false, 1234567, "1,234K"},
        {"Million", 0, false, 1000000, "1,000K"},
        {"Million", 0, false, 999999, "999,999"},
        {"Septillion", 0, false, 1e24, "1,000,000,000,000,000,000,000K"},
        // Level 0: in full, truncated.
        {"", 0, false, 1234.9, "1,234"},
        {"", 0, false, 1e12, "1,000,000,000,000"},
        {"", 2, false, 1234.567, "1,234.56"},
        // Each count of digits cuts at its own place (0.123456789 + 0.001).
        {"", 1, false, 0.123456789, "0.1"},
        {"", 3, false, 0.123456789, "0.124"},
        {"", 4, false, 0.123456789, "0.1244"},
        {"", 5, false, 0.123456789, "0.12445"},
        {"", 6, false, 0.123456789, "0.124456"},
        {"", 7, false, 0.123456789, "0.1244567"},
        {"", 8, false, 0.123456789, "0.12445678"},
        // Fractions are cut, never rounded up.
        {"Thousand", 2, false, 1500, "1.5K"},
        {"Thousand", 2, false, 1000, "1K"},
        {"Thousand", 2, false, 1999999, "1.99M"},
        {"Thousand", 2, false, 0.256, "0.25"},
        // Beyond the powers table the cut stops at 8 digits (after the 0.001 that every
        // abbreviated amount is given).
        {"", 12, false, 1.123456789123, "1.12445678"},
        {"", -3, false, 1234.9, "1,234"},
        // Not numbers: no suffix, handed on as they are.
        {"Thousand", 0, false, inf, "\u221e"},
        {"Thousand", 0, false, -inf, "-\u221e"},
        {"Thousand", 0, false, std::nan(""), "NaN"},
        // Unset: the locale formatter's own rounding.
        {std::nullopt, 0, false, 1234.9, "1,235"},
        {"None", 0, false, 1999999.5, "2,000,000"},
        {"Lots", 0, false, 1500, "1,500"},
    };
    for (const Row& row : rows) {
        // A new formatter for each row, so that no setting carries over from the row before.
        NumberFormatter f(english());
        f.setFractionalDigits(row.digits);
        f.setAbbreviation(row.level);
        f.setUseLongSuffix(row.longSuffix);
        EXPECT_EQ(f.format(row.value), row.text) << row.level.value_or("(none)") << " " << row.digits << " " << row.value;
    }
}

TEST(NumberFormatterTest, every_level_abbreviates_from_a_thousand_to_its_power_on) {
    // Row L: amounts below 1000^L in full; from there the suffix keeps 3L-2 to 3L digits.
    const char* names[] = {"", "Thousand", "Million", "Billion", "Trillion", "Quadrillion", "Quintillion", "Sextillion",
                           "Septillion"};
    // The index is the number of times the amount was divided by 1000: 1 is K, 8 is Y.
    const char* letters[] = {"", "K", "M", "B", "T", "P", "E", "Z", "Y"};
    for (int level = 0; level <= 8; ++level) {
        NumberFormatter f(english());
        f.setAbbreviation(std::string(names[level]));
        EXPECT_EQ(f.level(), level);
        EXPECT_EQ(f.abbreviation(), names[level]);
        for (int d = 0; d <= 26; ++d) {
            // The factor 1.5 keeps the amounts away from exact powers of ten, where the logarithm
            // can miscount the digits, as with 1e15 above.
            const auto [scaled, suffix] = f.split(std::pow(10.0, d) * 1.5);
            int g = 0;
            // Each level beyond the first holds back one division. At level 3, d = 10 gives 10 / 3
            // - 2 = 1, so 1.5e10 is split into 1.5e7 and K. The largest result is 26 / 3 - 0 = 8,
            // the last entry of letters.
            if (level > 0 && d >= 3 * level) g = d / 3 - (level - 1);
            EXPECT_EQ(suffix, letters[g]) << "level " << level << " d " << d;
            EXPECT_DOUBLE_EQ(scaled, std::pow(10.0, d) * 1.5 / std::pow(1000.0, g)) << "level " << level << " d " << d;
        }
    }
}

TEST(NumberFormatterTest, the_level_reads_back_and_split_adds_and_cuts_nothing) {
    NumberFormatter f(english());
    EXPECT_EQ(f.abbreviation(), "None");
    f.setAbbreviation(std::string("Million"));
    // Clearing must undo an earlier level and not just leave it in force. Level -1 is the unset
    // state and reads back as "None".
    f.setAbbreviation(std::nullopt);
    EXPECT_EQ(f.abbreviation(), "None");
    EXPECT_EQ(f.level(), -1);
    // The empty name is level 0, not unset, and so reads back as itself.
    f.setAbbreviation(std::string(""));
    EXPECT_EQ(f.abbreviation(), "");
    f.setAbbreviation(std::string("thousand"));
    EXPECT_EQ(f.abbreviation(), "None") << "names are matched exactly";

    f.setAbbreviation(std::string("Thousand"));
    EXPECT_EQ(f.split(1999.9), (std::pair<double, std::string>{1.9999, "K"}));
    // Adding 0.001 before the split would lift this amount over 1000 and give it a K.
    EXPECT_EQ(f.split(999.9999), (std::pair<double, std::string>{999.9999, ""})) << "no 0.001 added";
    // The size without its sign selects the suffix, and the sign stays on the scaled amount.
    EXPECT_EQ(f.split(-2500), (std::pair<double, std::string>{-2.5, "K"}));
    EXPECT_EQ(f.split(0.5), (std::pair<double, std::string>{0.5, ""}));
    f.setUseLongSuffix(true);
    EXPECT_TRUE(f.useLongSuffix());
    EXPECT_EQ(f.split(3e9).second, "Billion");

    // Defaults: the locale's digits, a leading zero, no trailing zeros.
    NumberFormatter plain(english());
    EXPECT_TRUE(plain.leadingZero());
    EXPECT_FALSE(plain.trailingZeros());
    // No level and no digit count are set, so the locale formatter rounds to three places by
    // itself.
    EXPECT_EQ(plain.format(1234.5678), "1,234.568");
    plain.setTrailingZeros(true);
    plain.setFractionalDigits(2);
    EXPECT_EQ(plain.format(7), "7.00");
}

TEST(NumberFormatterTest, the_settings_reach_the_locale_formatter) {
    // The super wheel's settings.
    NumberFormatter f(english());
    f.setAbbreviation(std::string(""));
    f.setFractionalDigits(2);
    // The pattern lists group sizes from the right, and the star repeats the last one. With
    // "3;2;*" the number 1234567 splits into 567, 34 and 12, as checked further down.
    f.setGroupingPattern("3;*");
    f.setGroupingSeparator(",");
    f.setUseGrouping(true);
    f.setLeadingZero(false);
    f.setTrailingZeros(false);
    EXPECT_EQ(f.format(1234567.891), "1,234,567.89");
    EXPECT_EQ(f.format(0.5), ".5");
    f.setGroupingSeparator(" ");
    f.setGroupingPattern("3;2;*");
    EXPECT_EQ(f.format(1234567), "12 34 567");
    // Switching grouping off wins over the pattern and separator, which are still set.
    f.setUseGrouping(false);
    EXPECT_EQ(f.format(1234567), "1234567");
}

TEST(NumberFormatterTest, the_locale_is_the_one_current_when_the_formatter_is_made) {
    // The locale is global, so the order matters: each formatter is built straight after its
    // setLocale call. The reset comes before any formatting, which shows that both have kept their
    // locale.
    I18NManager::setLocale("de_DE");
    DefaultNumberFormatter german;
    I18NManager::setLocale("en_US");
    DefaultNumberFormatter english;
    I18NManager::reset();
    german.setAbbreviation(std::string("Million"));
    english.setAbbreviation(std::string("Million"));
    EXPECT_EQ(german.format(1234567), "1.234K");
    EXPECT_EQ(english.format(1234567), "1,234K");
    EXPECT_EQ(english.fractionalDigits(), 0);
    EXPECT_FALSE(english.leadingZero());
    // The fraction is cut to nothing and the leading zero is off, yet a zero is still written in
    // place of an empty text.
    EXPECT_EQ(english.format(0.5), "0");
}

// The last two digits decide first, so 11 to 13 take "th" although 1, 2 and 3 would not. The
// negative rows all take "th". Fractions are cut, so 2.9 counts as 2, and NaN counts as 0. An
// amount beyond 32 bits wraps: 4294967297 is 2^32 + 1 and is written as 1st.
TEST(NumberFormatterTest, ordinals_take_english_suffixes) {
    const struct {
        double value;
        const char* text;
    } rows[] = {{0, "0th"},      {1, "1st"},     {2, "2nd"},      {3, "3rd"},      {4, "4th"},      {11, "11th"},
                {12, "12th"},    {13, "13th"},   {21, "21st"},    {22, "22nd"},    {23, "23rd"},    {102, "102nd"},
                {111, "111th"},  {112, "112th"}, {113, "113th"},  {1001, "1001st"}, {-1, "-1th"},   {-22, "-22th"},
                {-11, "-11th"},  {2.9, "2nd"},   {std::nan(""), "0th"}, {4294967297.0, "1st"}};
    OrdinalFormatter f;
    EXPECT_TRUE(f.useLowerCase());
    for (const auto& row : rows) EXPECT_EQ(f.format(row.value), row.text) << row.value;
    f.setUseLowerCase(false);
    EXPECT_FALSE(f.useLowerCase());
    EXPECT_EQ(f.format(1), "1ST");
    EXPECT_EQ(f.format(12), "12TH");
}

TEST(NumberFormatterTest, currency_amounts_by_code_or_by_symbol_in_the_locales_layout) {
    CurrencyFormatter code(english());
    DefaultCurrencyFormatter symbol(english());
    EXPECT_FALSE(code.useCurrencySymbol());
    EXPECT_TRUE(symbol.useCurrencySymbol());
    EXPECT_EQ(code.format(1234.5), "USD\u00a01,234.5");
    EXPECT_EQ(symbol.format(1234.5), "$1,234.5");
    symbol.setTrailingZeros(true);
    EXPECT_EQ(symbol.format(5), "$5.00");
    // Trailing zeros are still on, but with no fraction digits there is nothing to pad.
    symbol.setFractionalDigits(0);
    EXPECT_EQ(symbol.format(5.4), "$5");

    DefaultCurrencyFormatter german(std::make_shared<IcuLocaleFormatter>("de_DE", "UTC"));
    EXPECT_EQ(german.currencyCode(), "EUR");
    EXPECT_EQ(german.format(1234.5), "1.234,5\u00a0\u20ac");
}

}  // namespace
}  // namespace lumi
