/*
 * Pins down the exact text and values IcuLocaleFormatter yields for given locales, zones,
 * currencies and styles. Dates are formatted with a named zone, so the machine's own zone does not
 * matter, but the expected text rests on ICU's locale data. Malformed currency codes, unknown
 * zones and an empty locale throw std::invalid_argument; text that is not a number and a locale
 * without a currency give nullopt; an unreadable grouping pattern falls back to the locale's.
 * Styles are passed with each call, and nothing of one call may carry over to the next.
 */
#include "platform/locale/IcuLocaleFormatter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace lumi;

TEST(IcuLocaleFormatterTest, numbers_group_and_round_as_the_locale_writes_them) {
    const IcuLocaleFormatter en("en_US", "UTC");
    const IcuLocaleFormatter de("de-DE", "UTC");
    struct Row {
        double value;
        NumberStyle style;
        std::string english;
        std::string german;
    };
    // The style braces hold the fewest fraction digits, the most, and grouping. 1.25 is exact in
    // binary and so a true tie: half to even, ICU's default, would give 1.2. 999.5 rounds up into
    // a new group, so separators have to be placed after rounding.
    const Row rows[] = {
        {1234567.891, {0, 0, true}, "1,234,568", "1.234.568"},
        {1234567.891, {0, 2, false}, "1234567.89", "1234567,89"},
        {999.5, {0, 0, true}, "1,000", "1.000"},
        {1.25, {0, 1, true}, "1.3", "1,3"},  // half up
        {1000, {2, 2, true}, "1,000.00", "1.000,00"},
        {-1234.5, {0, 2, true}, "-1,234.5", "-1.234,5"},
        {12.346, {0, 3, true}, "12.346", "12,346"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(en.formatNumber(row.value, row.style), row.english) << row.value;
        EXPECT_EQ(de.formatNumber(row.value, row.style), row.german) << row.value;
    }
}

TEST(IcuLocaleFormatterTest, currency_amounts_carry_their_symbol) {
    const IcuLocaleFormatter en("en_US", "UTC");
    // The style's digits win over the two that dollars usually have.
    EXPECT_EQ(en.formatCurrency(12.346, "USD", {0, 3, true}), "$12.346");
    EXPECT_EQ(en.formatCurrency(1234567, "USD", {0, 0, true}), "$1,234,567");
    EXPECT_EQ(en.formatCurrency(-5, "USD", {2, 2, true}), "-$5.00");
    // German puts the sign last, after a no-break space (U+00A0); a plain space would not compare
    // equal.
    EXPECT_EQ(IcuLocaleFormatter("de_DE", "UTC").formatCurrency(1234.5, "EUR", {2, 2, true}), "1.234,50\u00a0\u20ac");
    // A code must be three capital letters; lower case is refused, not converted.
    EXPECT_THROW(en.formatCurrency(1, "usd", {}), std::invalid_argument);
    EXPECT_THROW(en.formatCurrency(1, "DOLLARS", {}), std::invalid_argument);
}

TEST(IcuLocaleFormatterTest, parsing_takes_only_whole_numbers_of_the_locale) {
    EXPECT_EQ(IcuLocaleFormatter("en_US").parseNumber("1,234.5"), 1234.5);
    EXPECT_EQ(IcuLocaleFormatter("de_DE").parseNumber("1.234,5"), 1234.5);
    // ICU's own parsing stops at the first character it cannot use and keeps what it has, which
    // would turn 12abc into 12. The formatter therefore has to check that the whole text was
    // consumed.
    for (const char* bad : {"", "abc", "12abc", "1,234.5 chips"}) {
        EXPECT_EQ(IcuLocaleFormatter("en_US").parseNumber(bad), std::nullopt) << bad;
    }
}

TEST(IcuLocaleFormatterTest, dates_and_times_in_the_given_zone) {
    const int64_t moment = 1700000000000LL;  // 2023-11-14 22:13:20 UTC
    const IcuLocaleFormatter en("en_US", "UTC");
    EXPECT_EQ(en.formatDate(moment, DateTimeStyle::Medium), "Nov 14, 2023");
    EXPECT_EQ(en.formatDate(moment, DateTimeStyle::Short), "11/14/23");
    // Berlin is one hour ahead of UTC in November, so 22:13 becomes 23:13 on the same day; one
    // hour more would roll the date over to the 15th.
    EXPECT_EQ(IcuLocaleFormatter("de_DE", "Europe/Berlin").formatDate(moment, DateTimeStyle::Medium), "14.11.2023");
    EXPECT_EQ(IcuLocaleFormatter("de_DE", "Europe/Berlin").formatTime(moment, DateTimeStyle::Short), "23:13");
    const std::string both = en.formatDateTime(moment, DateTimeStyle::Short, DateTimeStyle::Short);
    // Only the parts are looked for, because the text joining them and the space before PM differ
    // between ICU releases.
    EXPECT_NE(both.find("11/14/23"), std::string::npos) << both;
    EXPECT_NE(both.find("10:13"), std::string::npos) << both;
}

TEST(IcuLocaleFormatterTest, comparison_follows_the_locale) {
    const IcuLocaleFormatter en("en_US");
    // By bytes, B (0x42) comes before a (0x61), which would reverse the sign.
    EXPECT_LT(en.compare("apple", "Banana"), 0);  // not by byte value
    EXPECT_EQ(en.compare("same", "same"), 0);
    // German sorts ä with a, ahead of z. Its UTF-8 bytes lie above z, so a byte comparison would
    // fail here too.
    EXPECT_LT(IcuLocaleFormatter("de_DE").compare("\u00e4", "z"), 0);
    EXPECT_GT(IcuLocaleFormatter("sv_SE").compare("\u00e4", "z"), 0);  // Swedish sorts ä after z
}

TEST(IcuLocaleFormatterTest, unknown_zones_and_empty_locales_are_refused) {
    // ICU answers an unknown zone name with a zone that behaves like GMT instead of failing, so
    // the constructor has to detect the case itself, or times would be silently shifted.
    EXPECT_THROW(IcuLocaleFormatter("en_US", "Mars/Olympus"), std::invalid_argument);
    // partsOf is more lenient: it takes the same empty name and returns three empty parts.
    EXPECT_THROW(IcuLocaleFormatter(""), std::invalid_argument);
}

TEST(IcuLocaleFormatterTest, locale_parts_are_read_from_either_spelling) {
    struct Row {
        const char* name;
        LocaleParts parts;
    };
    // Both separators work and case is normalized: en-us gives en and US, ES gives es. Parts that
    // are missing come back as empty strings, not as errors.
    const Row rows[] = {
        {"en_US", {"en", "US", ""}},    {"en-us", {"en", "US", ""}},          {"es", {"es", "", ""}},
        {"ES", {"es", "", ""}},         {"en_US_POSIX", {"en", "US", "POSIX"}}, {"", {"", "", ""}},
    };
    for (const Row& row : rows) {
        const LocaleParts parts = IcuLocaleFormatter::partsOf(row.name);
        EXPECT_EQ(parts.language, row.parts.language) << row.name;
        EXPECT_EQ(parts.region, row.parts.region) << row.name;
        EXPECT_EQ(parts.variant, row.parts.variant) << row.name;
    }
    EXPECT_EQ(IcuLocaleFormatter("de-DE").localeParts().list(), (std::vector<std::string>{"de", "DE"}));
    // list() leaves empty parts out, so a bare language gives one entry, not three.
    EXPECT_EQ(IcuLocaleFormatter::partsOf("fr").list(), (std::vector<std::string>{"fr"}));
    EXPECT_EQ(IcuLocaleFormatter::partsOf("en_US_POSIX").list(), (std::vector<std::string>{"en", "US", "POSIX"}));
}

TEST(IcuLocaleFormatterTest, the_locale_knows_its_currency_and_its_usual_digits) {
    EXPECT_EQ(IcuLocaleFormatter("en_US").currencyCode(), "USD");
    EXPECT_EQ(IcuLocaleFormatter("fr").currencyCode(), "EUR") << "a bare language stands for its likely region";
    EXPECT_EQ(IcuLocaleFormatter("es_MX").currencyCode(), "MXN");
    EXPECT_EQ(IcuLocaleFormatter("xx").currencyCode(), std::nullopt);

    const IcuLocaleFormatter en("en_US", "UTC");
    const NumberStyle usd = en.defaultCurrencyStyle("USD");
    EXPECT_EQ(usd.minFractionDigits, 2);
    EXPECT_EQ(usd.maxFractionDigits, 2);
    // The digits follow the currency, not the locale: the same en_US formatter gives 2 for dollars
    // and 0 for yen.
    EXPECT_EQ(en.defaultCurrencyStyle("JPY").maxFractionDigits, 0);
    // With none required and at most three, 5 stays 5 while 1234.5678 becomes 1,234.568.
    const NumberStyle plain = en.defaultNumberStyle();
    EXPECT_EQ(plain.minFractionDigits, 0);
    EXPECT_EQ(plain.maxFractionDigits, 3);
    EXPECT_TRUE(plain.grouping);
}

TEST(IcuLocaleFormatterTest, a_currency_is_named_by_symbol_or_code_and_only_a_sure_symbol_counts) {
    const IcuLocaleFormatter en("en_US", "UTC");
    EXPECT_EQ(en.formatCurrency(5, "USD", {2, 2, true}, CurrencyDisplay::Symbol), "$5.00");
    // The code is set off by a no-break space, whereas the symbol touches the amount.
    EXPECT_EQ(en.formatCurrency(1234.5, "USD", {2, 2, true}, CurrencyDisplay::IsoCode), "USD\u00a01,234.50");
    EXPECT_TRUE(en.currencySymbolIsUnambiguous("USD"));
    EXPECT_TRUE(en.currencySymbolIsUnambiguous("CAD")) << "written CA$ here";
    // The answer depends on the locale: a bare $ means pesos in es_MX but US dollars in en_US.
    EXPECT_TRUE(IcuLocaleFormatter("es_MX").currencySymbolIsUnambiguous("MXN"));
    EXPECT_FALSE(en.currencySymbolIsUnambiguous("XXX")) << "the sign for no currency names none";
    // A malformed code throws; false is for well-formed codes such as XXX.
    EXPECT_THROW(en.currencySymbolIsUnambiguous("usd"), std::invalid_argument);
    EXPECT_THROW(en.defaultCurrencyStyle("DOLLARS"), std::invalid_argument);
}

TEST(IcuLocaleFormatterTest, one_formatter_switches_between_styles_and_currencies) {
    const IcuLocaleFormatter en("en_US", "UTC");
    // The second round repeats each call after all the others have run, so a setting left behind
    // by one of them, such as two forced decimals or grouping turned off, would show. 1,235 also
    // depends on half up, as half to even would give 1,234.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(en.formatNumber(1234.5, {0, 2, true}), "1,234.5");
        EXPECT_EQ(en.formatNumber(1234.5, {2, 2, true}), "1,234.50");
        EXPECT_EQ(en.formatNumber(1234.5, {0, 2, false}), "1234.5");
        EXPECT_EQ(en.formatNumber(1234.5, {0, 0, true}), "1,235");
        EXPECT_EQ(en.formatCurrency(5, "USD", {2, 2, true}), "$5.00");
        EXPECT_EQ(en.formatCurrency(5, "USD", {2, 2, true}, CurrencyDisplay::IsoCode), "USD\u00a05.00");
        EXPECT_EQ(en.formatCurrency(5, "EUR", {2, 2, true}), "\u20ac5.00");
    }
}

TEST(IcuLocaleFormatterTest, group_sizes_separator_and_leading_zero_are_per_call) {
    const IcuLocaleFormatter en("en_US", "UTC");
    // An empty optional keeps the locale's own grouping or separator.
    auto style = [](std::optional<std::string> pattern, std::optional<std::string> separator, bool leadingZero,
                    int digits = 0) {
        NumberStyle s{0, digits, true};
        s.groupingPattern = std::move(pattern);
        s.groupingSeparator = std::move(separator);
        // False drops the zero only when the whole part is zero: .5, but still 1.5.
        s.leadingZero = leadingZero;
        return s;
    };
    struct Row {
        double value;
        NumberStyle style;
        std::string text;
    };
    // Group sizes are read from the decimal point leftwards, and * repeats the size before it.
    // 3;2;* takes 890, then 67, 45 and 23, leaving 1; a bare 3 cuts once and leaves 1234567 whole.
    // As a double, 1.005 lies slightly below its written value, so 1.01 needs rounding on the
    // decimal digits, not on the exact binary value.
    const Row rows[] = {
        {1234567890, style("3;*", std::nullopt, true), "1,234,567,890"},
        {1234567890, style("3;2;*", std::nullopt, true), "1,23,45,67,890"},
        {1234567890, style("3", std::nullopt, true), "1234567,890"},
        {1234567890, style("4;*", " ", true), "12 3456 7890"},
        {1234567890, style("three", std::nullopt, true), "1,234,567,890"},  // unreadable: the locale's
        {1234567, style(std::nullopt, "'", true), "1'234'567"},
        {0.5, style(std::nullopt, std::nullopt, false, 2), ".5"},
        {0.5, style(std::nullopt, std::nullopt, true, 2), "0.5"},
        {1.5, style(std::nullopt, std::nullopt, false, 2), "1.5"},
        {1.005, style(std::nullopt, ",", true, 2), "1.01"},  // half up, as the plain style
    };
    for (const Row& row : rows) EXPECT_EQ(en.formatNumber(row.value, row.style), row.text) << row.value;
    // The same settings reach currency amounts.
    EXPECT_EQ(en.formatCurrency(1234567, "USD", style("3;2;*", std::nullopt, true)), "$12,34,567");
    // The given separator replaces the group marks only; the no-break space after the code stays.
    EXPECT_EQ(en.formatCurrency(1234567, "USD", style(std::nullopt, " ", true), CurrencyDisplay::IsoCode),
              "USD\u00a01 234 567");
    EXPECT_EQ(en.negativeSymbol(), "-");
    // Swedish writes the minus sign U+2212, so code that looks for a hyphen to spot a negative
    // amount would miss it.
    EXPECT_EQ(IcuLocaleFormatter("sv_SE").negativeSymbol(), "\u2212");
}
