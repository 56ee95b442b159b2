/*
 * Tests the number, currency, timer, ordinal and language helpers of LocUtil. An amount too long
 * for its limit is first shortened to a smaller number and an exponent, then formatted with a
 * suffix up to "T". Number formatting goes through a formatter that is kept after its first use,
 * so the order of calls within a test can change the results. The fixture therefore resets the
 * locale and the formatter factory around the tests.
 */
#include "core/util/LocUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "core/util/i18n/I18NManager.h"
#include "platform/locale/IcuLocaleFormatter.h"

namespace lumi {
namespace {

// An ICU formatter whose locale writes every number with two fraction digits by default.
class TwoDigitsByDefault : public IcuLocaleFormatter {
public:
    using IcuLocaleFormatter::IcuLocaleFormatter;
    // This default is what makes trailing zeros such as "1.00M" visible in the test that installs
    // this formatter.
    NumberStyle defaultNumberStyle() const override { return {2, 2, true}; }
};

class LocUtilTest : public ::testing::Test {
protected:
    void SetUp() override { I18NManager::reset(); }
    // The factory and the locale outlive a test, so one that replaces them would otherwise change
    // the output of those after it.
    void TearDown() override {
        LocUtil::setFormatterFactory({});
        I18NManager::reset();
    }
};

TEST_F(LocUtilTest, amounts_are_shortened_to_fit_the_limit) {
    struct Row {
        double number;
        bool showCurrency;
        int limit;
        int maxDecimals;
        const char* expected;
    };
    // The limit counts the places of the whole number: 999999 fits into six and 1000000 does not.
    // A minus sign takes a place too, so -123456 is shortened at six and becomes -0.12M. Under a
    // limit the amount is first rounded down, giving 25,000 for 25000.7, while a limit of 0 or -1
    // turns shortening off and 1234567.891 is rounded to 1,234,568. At limit 5, 999499 shows one
    // decimal although two are allowed.
    const Row rows[] = {
        {999999, false, 6, 2, "999,999"},
        {1000000, false, 6, 2, "1M"},
        {1234567, false, 6, 2, "1.23M"},
        {99999, false, 5, 2, "99,999"},
        {100000, false, 5, 2, "100K"},
        {250000, false, 5, 1, "250K"},
        {999499, false, 5, 2, "999.5K"},
        {999999.6, false, 5, 2, "1M"},
        {25000.7, false, 5, 2, "25,000"},
        {12345678, true, 7, 3, "$12.346M"},
        {12345678, false, 7, 2, "12.35M"},
        {-1234567, false, 6, 2, "-1.23M"},
        {-123456, false, 6, 2, "-0.12M"},
        {1234567.891, false, -1, 0, "1,234,568"},
        {1234567.891, false, 0, 0, "1,234,568"},
        {999.4e12, false, 6, 2, "999.4T"},
        // Past "T" there is no suffix left: the divided number stands alone.
        {999.5e12, false, 6, 2, "1"},
        {2e18, false, 6, 2, "2"},
        {1234567, true, 6, 2, "$1.23M"},
        {999999, true, 6, 2, "$999,999"},
    };
    for (const Row& row : rows) {
        // The second argument turns decimals off, but that affects only amounts left at full
        // length: 1234567 still shows as 1.23M.
        EXPECT_EQ(LocUtil::numberToCurrency(row.number, false, row.showCurrency, row.limit, row.maxDecimals), row.expected)
            << row.number << " limit " << row.limit;
    }
}

// By default the currency is shown, there is no limit and decimals are off, so 1234.567 rounds to
// $1,235. Turning grouping off removes the separators but does not stop shortening.
TEST_F(LocUtilTest, decimals_grouping_and_the_currency_without_a_limit) {
    EXPECT_EQ(LocUtil::numberToCurrency(1234.567), "$1,235");
    EXPECT_EQ(LocUtil::numberToCurrency(1234.567, true), "$1,234.57");
    EXPECT_EQ(LocUtil::numberToCurrency(1234.5, true, true, -1, 2), "$1,234.5") << "no trailing zeros with the currency";
    EXPECT_EQ(LocUtil::numberToCurrency(1234567, false, true, -1, 2, false), "$1234567");
    EXPECT_EQ(LocUtil::numberToCurrency(1234567, false, false, 6, 2, false), "1.23M");
    EXPECT_EQ(LocUtil::numberToCurrency(1234.5678, true, false, -1, 3), "1,234.568");
    EXPECT_EQ(LocUtil::numberWithGrouping(1234567.4), "1,234,567");
}

TEST_F(LocUtilTest, trailing_zeros_on_the_number_path_last_until_the_first_call_without_decimals) {
    // The factory has to be in place before the first number is formatted, because the formatter
    // made then is kept.
    LocUtil::setFormatterFactory([](const std::string& locale) { return std::make_shared<TwoDigitsByDefault>(locale); });
    EXPECT_EQ(LocUtil::numberToCurrency(1000000, false, false, 6), "1.00M");
    EXPECT_EQ(LocUtil::numberToCurrency(1000000, false, true, 6), "$1M") << "the currency path never shows them";
    EXPECT_EQ(LocUtil::numberToCurrency(100000, false, false, 5), "100.0K");
    // This is the first unshortened call with decimals off. It changes the kept formatter for
    // good, so the same amount that read "1.00M" above reads "1M" below.
    EXPECT_EQ(LocUtil::numberToCurrency(5, false, false), "5");
    EXPECT_EQ(LocUtil::numberToCurrency(1000000, false, false, 6), "1M");
    EXPECT_EQ(LocUtil::numberToCurrency(1.5, true, false, -1, 2), "1.5");
}

// The German formatter made by the first call stays in use after the switch to en_US, for writing
// and for parsing alike. Currency is not affected by the locale and keeps its English form.
TEST_F(LocUtilTest, the_number_formatter_keeps_the_locale_of_its_first_use_and_currency_stays_english) {
    I18NManager::setLocale("de_DE");
    EXPECT_EQ(LocUtil::numberWithGrouping(1234567), "1.234.567");
    EXPECT_EQ(LocUtil::numberToCurrency(1234.5, true, true, -1, 2), "$1,234.5");
    I18NManager::setLocale("en_US");
    EXPECT_EQ(LocUtil::numberToCurrency(1234567, false, false), "1.234.567");
    EXPECT_EQ(LocUtil::parseFormattedNumber("1.234,5"), 1234.5);
}

// Text that is no number gives nullopt, so it cannot be mistaken for a parsed 0.
TEST_F(LocUtilTest, formatted_numbers_read_back) {
    EXPECT_EQ(LocUtil::parseFormattedNumber("1,234.5"), 1234.5);
    EXPECT_EQ(LocUtil::parseFormattedNumber("-7"), -7);
    EXPECT_EQ(LocUtil::parseFormattedNumber("seven"), std::nullopt);
    EXPECT_EQ(LocUtil::parseFormattedNumber(""), std::nullopt);
}

// The amount is rounded down before it is divided, which turns 25000.7 into 25000 and -0.5 into
// -1. 999999.6 becomes 999999 and goes straight to millions, as 0.999999 with exponent 6. 1e15
// gives exponent 15, for which there is no suffix.
TEST_F(LocUtilTest, shortening_gives_the_amount_and_its_exponent) {
    struct Row {
        double amount;
        int limit;
        double shortened;
        int exponent;
    };
    const Row rows[] = {
        {999999.6, 5, 0.999999, 6}, {25000.7, 5, 25000, 0}, {-0.5, 5, -1, 0},
        {1234567, 6, 1.234567, 6},  {-123456, 6, -0.123456, 6}, {1e15, 6, 1, 15},
    };
    for (const Row& row : rows) {
        const LocUtil::Shortened out = LocUtil::suffixCurrency(row.amount, row.limit);
        EXPECT_DOUBLE_EQ(out.amount, row.shortened) << row.amount;
        EXPECT_EQ(out.exponent, row.exponent) << row.amount;
    }
    // Dividing infinity never makes it shorter, so it has to be let through with exponent 0
    // instead of being divided again and again.
    const LocUtil::Shortened endless = LocUtil::suffixCurrency(INFINITY, 6);
    EXPECT_EQ(endless.exponent, 0) << "infinity is never divided";
}

// Fractions of a second are cut, not rounded, so 59,999 ms shows 59 seconds. The leading unit may
// grow past two digits, as 100 hours does. For the day timer, 90061 is 86400 + 3600 + 60 + 1, one
// of each unit.
TEST_F(LocUtilTest, timers) {
    EXPECT_EQ(LocUtil::millisToTimer(3'600'000), "01:00:00");
    EXPECT_EQ(LocUtil::millisToTimer(360'000'000), "100:00:00");
    EXPECT_EQ(LocUtil::millisToTimer(59'999), "00:00:59");
    EXPECT_EQ(LocUtil::secondsToTimer(3725.9), "01:02:05");
    EXPECT_EQ(LocUtil::secondsToTimer(36610), "10:10:10") << "only a part below 10 gets a leading 0";
    EXPECT_EQ(LocUtil::secondsToMinuteTimer(3725), "02:05");
    EXPECT_EQ(LocUtil::secondsToMinuteTimer(3600), "00:00") << "whole hours are dropped";
    EXPECT_EQ(LocUtil::secondsToMinuteTimer(59.9), "00:59");
    EXPECT_EQ(LocUtil::secondsToDaysTimer(90061), "01:01:01:01");
    EXPECT_EQ(LocUtil::secondsToDaysTimer(61), "00:00:01:01");
    EXPECT_EQ(LocUtil::secondsToDaysTimer(100 * 86400), "100:00:00:00");
    struct Row {
        double seconds;
        const char* expected;
    };
    for (const Row& row : {Row{90061, "01:01:01:01"}, Row{3661, "01:01:01"}, Row{3600, "01:00:00"}, Row{61, "01:01"},
                           Row{60, "01:00"}, Row{5, "05"}, Row{0, "00"}}) {
        // With true, leading units that are zero are left out, but zeros after the first unit
        // shown stay: 3600 gives "01:00:00". The seconds always remain, so 0 gives "00".
        EXPECT_EQ(LocUtil::secondsToDaysTimer(row.seconds, true), row.expected) << row.seconds;
    }
    EXPECT_EQ(LocUtil::secondsToTimer(-5), "00:00:00") << "a time already past counts as none";
    EXPECT_EQ(LocUtil::secondsToTimer(NAN), "00:00:00");
}

// The code is compared as a whole and with its case. "ja" matches but "ja-JP" does not, and
// Chinese needs one of the listed regional or script forms, with hyphen and underscore spelled out
// separately.
TEST_F(LocUtilTest, only_the_listed_locales_use_the_system_font) {
    for (const char* code : {"ar", "ja", "ko", "zh-CN", "zh-TW", "zh_CN", "zh_TW", "zh__#Hans", "zh__#Hant"}) {
        EXPECT_TRUE(LocUtil::LocaleUsesSystemFont(code)) << code;
    }
    for (const char* code : {"zh", "ja-JP", "en", "AR", "zh-cn", "", "de"}) {
        EXPECT_FALSE(LocUtil::LocaleUsesSystemFont(code)) << code;
    }
}

// The last two digits decide before the last one: 111 ends in 11 and takes "th", while 122 ends in
// 22 and takes "nd". The negative numbers take "th" whatever their last digit.
TEST_F(LocUtilTest, ordinals_and_prices) {
    struct Row {
        int64_t number;
        const char* expected;
    };
    for (const Row& row : {Row{1, "1st"}, Row{2, "2nd"}, Row{3, "3rd"}, Row{4, "4th"}, Row{11, "11th"}, Row{12, "12th"},
                           Row{13, "13th"}, Row{19, "19th"}, Row{21, "21st"}, Row{111, "111th"}, Row{122, "122nd"},
                           Row{0, "0th"}, Row{-1, "-1th"}, Row{-23, "-23th"}}) {
        EXPECT_EQ(LocUtil::numberToOrdinal(row.number), row.expected);
    }
    // Ten credits make one dollar, so 1234 becomes 123.40. A minus sign comes after the dollar
    // sign.
    EXPECT_EQ(LocUtil::buildUSDPriceFromCredits(1234), "$123.40 USD");
    EXPECT_EQ(LocUtil::buildUSDPriceFromCredits(10), "$1.00 USD");
    EXPECT_EQ(LocUtil::buildUSDPriceFromCredits(5), "$0.50 USD");
    EXPECT_EQ(LocUtil::buildUSDPriceFromCredits(0), "$0.00 USD");
    EXPECT_EQ(LocUtil::buildUSDPriceFromCredits(-5), "$-0.50 USD");
}

// A missing, empty or unknown code falls back to English, and plain "zh" does so too because it
// names neither script. Several codes can share a language, so the way back picks one: "zh_TW" and
// "zh__#Hant" both give TraditionalChinese, which returns "zh_TW". An unknown language returns
// "en".
TEST_F(LocUtilTest, languages_and_locale_codes) {
    struct Row {
        std::optional<std::string_view> code;
        const char* language;
    };
    const Row rows[] = {
        {std::nullopt, "English"},      {"en_GB", "English"},           {"pt_BR", "Portuguese"},
        {"zh__#Hant", "TraditionalChinese"}, {"zh__#Hans", "SimplifiedChinese"}, {"zh_TW", "TraditionalChinese"},
        {"zh", "English"},              {"fr_CA", "French"},            {"xx", "PSEUDO"},
        {"nn", "Norsk"},                {"tlh", "English"},             {"", "English"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LocUtil::findLanguageForLocaleId(row.code), row.language) << row.code.value_or("(none)");
    }
    EXPECT_EQ(LocUtil::findLocaleIdForLanguage("Portuguese"), "pt_BR");
    EXPECT_EQ(LocUtil::findLocaleIdForLanguage("TraditionalChinese"), "zh_TW");
    EXPECT_EQ(LocUtil::findLocaleIdForLanguage("Klingon"), "en");
    EXPECT_EQ(LocUtil::languageToLocaleMap().size(), 21u);
    EXPECT_EQ(LocUtil::localeToLanguageMap().size(), 25u);
}

}  // namespace
}  // namespace lumi
