/*
 * Fills messages with number, currency, date and time placeholders and compares the result with
 * the text expected for a fixed locale. The segments get their formatters from LocUtil, where the
 * fixture installs a factory for ICU formatters in UTC. Plain number placeholders share one
 * formatter, whose locale and fraction digits last from one message to the next. The expectations
 * inside a test therefore depend on their order: moving or removing one can change the result of
 * those after it.
 */
#include "core/util/i18n/SubstitutionSegment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/locale/IcuLocaleFormatter.h"

namespace lumi {
namespace {

// Parses the message anew on each call, so whatever carries over between two calls is held outside
// the segments.
std::string fill(std::string_view message, const std::vector<Value>& arguments) {
    std::string out;
    for (const auto& segment : TranslationParser::parse(message)) out += segment->process(arguments);
    return out;
}

// ICU, in UTC, and with a currency symbol that it may call ambiguous.
class UtcFormatter : public IcuLocaleFormatter {
public:
    // The fixed time zone keeps the expected times independent of the machine that runs the test.
    UtcFormatter(const std::string& locale, bool symbolIsSure) : IcuLocaleFormatter(locale, "UTC"), sure_(symbolIsSure) {}
    bool currencySymbolIsUnambiguous(std::string_view currency) const override {
        // With sure_ false each symbol counts as ambiguous; with true the answer is ICU's own.
        return sure_ && IcuLocaleFormatter::currencySymbolIsUnambiguous(currency);
    }

private:
    bool sure_;
};

class SubstitutionSegmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        I18NManager::reset();
        useFormatters(true);
    }
    void TearDown() override {
        // An empty factory takes the test formatter out again, so that it does not reach other
        // tests.
        LocUtil::setFormatterFactory({});
        I18NManager::reset();
    }
    static void useFormatters(bool symbolIsSure) {
        LocUtil::setFormatterFactory(
            [symbolIsSure](const std::string& locale) { return std::make_shared<UtcFormatter>(locale, symbolIsSure); });
    }
};

TEST_F(SubstitutionSegmentTest, number_styles) {
    struct Row {
        const char* message;
        std::vector<Value> arguments;
        const char* expected;
    };
    // A whole number within 32 bits, signed or unsigned, is written as an integer, which leaves
    // the shared formatter at 0 fraction digits for the fraction that follows it; beyond 32 bits,
    // and for a text, the pattern's 2 digits stay.
    const char* const wholeThenFraction = "{0,number,#,##0.00} {1,number}";
    // The rows for short and shortcurrency lie on both sides of a million, those for
    // mediumcurrency on both sides of ten million; below the limit the number is written in full.
    // The last two rows miss the type name "number" by a space and by a capital, so the value is
    // written plainly, without the comma of "1,234.5".
    const Row rows[] = {
        {"{0,number,#,##0.00}", {Value(1.2345)}, "1.23"},
        {"{0,number,#,##0}", {Value(1234.6)}, "1,235"},
        {wholeThenFraction, {Value(1234), Value(1.25)}, "1,234 1"},
        {wholeThenFraction, {Value(2147483647), Value(1.25)}, "2,147,483,647 1"},
        {wholeThenFraction, {Value(4294967295.0), Value(1.25)}, "4,294,967,295 1"},
        {wholeThenFraction, {Value(4294967296.0), Value(1.25)}, "4,294,967,296 1.25"},
        {wholeThenFraction, {Value(-2147483648.0), Value(1.25)}, "-2,147,483,648 1"},
        {wholeThenFraction, {Value(-2147483649.0), Value(1.25)}, "-2,147,483,649 1.25"},
        {wholeThenFraction, {Value(1234.5), Value(1.25)}, "1,234.5 1.25"},
        {wholeThenFraction, {Value("1234"), Value(1.25)}, "1,234 1.25"},
        {"{0,number,short}", {Value(1234567)}, "1.23M"},
        {"{0,number,short}", {Value(999999)}, "999,999"},
        {"{0,number,shortcurrency}", {Value(1234567)}, "$1.23M"},
        {"{0,number,shortcurrency}", {Value(999999)}, "$999,999"},
        {"{0,number,mediumcurrency}", {Value(12345678)}, "$12.346M"},
        {"{0,number,mediumcurrency}", {Value(9999999)}, "$9,999,999"},
        {"{0,number,currency}", {Value(1234.5)}, "$1,234.50"},
        {"{0,number,short}", {Value("1234567")}, "1.23M"},
        {"{0, number}", {Value(1234.5)}, "1234.5"},
        {"{0,Number}", {Value(1234.5)}, "1234.5"},
    };
    // The rows share the number formatter too. Messages built on wholeThenFraction start with a
    // pattern that sets the digits to 2, so their results do not hang on the row before.
    for (const Row& row : rows) EXPECT_EQ(fill(row.message, row.arguments), row.expected) << row.message;
}

TEST_F(SubstitutionSegmentTest, fraction_digits_carry_over_between_placeholders) {
    EXPECT_EQ(fill("{0,number}", {Value(1.23456)}), "1.235") << "the locale's usual digits at first";
    EXPECT_EQ(fill("{0,number,#.00}", {Value(1.23456)}), "1.23");
    EXPECT_EQ(fill("{0,number}", {Value(3.14159)}), "3.14") << "the pattern's digits stay";
    // This style name sets no digits: the 2 from the pattern above still hold, and 2.5 is not
    // rounded.
    EXPECT_EQ(fill("{0,number,integer}", {Value(2.5)}), "2.5");
    EXPECT_EQ(fill("{0,number}", {Value(7)}), "7");
    EXPECT_EQ(fill("{0,number}", {Value(3.14159)}), "3") << "a whole number left 0 digits behind";
    // The one digit of the pattern turns .25 into .3, so halves round up; rounding to the even
    // digit would give .2.
    EXPECT_EQ(fill("{0,number,#.0}", {Value(1e10 + 0.25)}), "10,000,000,000.3") << "beyond 32 bits counts as fractional";
    // A pattern without a fraction part sets 0 digits, and the half rounds up to 1.
    EXPECT_EQ(fill("{0,number,#}", {Value(0.5)}), "1");
    EXPECT_EQ(fill("{0,number,percent}", {Value(0.256)}), "25%");
    EXPECT_EQ(fill("{0,number,percent}", {Value(0.259)}), "25%") << "the product is cut, not rounded";
    // The product -99.9 is cut towards zero; rounding down would give -100%.
    EXPECT_EQ(fill("{0,number,percent}", {Value(-0.999)}), "-99%");
}

TEST_F(SubstitutionSegmentTest, the_shared_formatter_keeps_the_locale_of_its_first_use) {
    I18NManager::setLocale("de_DE");
    // The two digits of the pattern are an upper limit, so no zero is added after the 5.
    EXPECT_EQ(fill("{0,number,#.00}", {Value(1234.5)}), "1.234,5");
    I18NManager::setLocale("en_US");
    // The locale has changed, but the shared formatter was made while it was de_DE and still
    // writes the German separators.
    EXPECT_EQ(fill("{0,number}", {Value(1234.5)}), "1.234,5");
    EXPECT_EQ(fill("{0,number,currency}", {Value(1234.5)}), "$1,234.50") << "made for the call";
}

TEST_F(SubstitutionSegmentTest, currency_names_its_code_when_the_symbol_is_not_sure) {
    I18NManager::setLocale("de_DE");
    EXPECT_EQ(fill("{0,number,currency}", {Value(5)}), "5,00\u00a0\u20ac");
    // Only the factory changes here; the locale stays de_DE, so the next line differs from the one
    // above in the symbol alone.
    useFormatters(false);
    EXPECT_EQ(fill("{0,number,currency}", {Value(5)}), "5,00\u00a0EUR");
    I18NManager::setLocale("ja_JP");
    // The yen has no fraction digits, so 1234.5 rounds up to 1,235, and the code takes the place
    // of the symbol in front.
    EXPECT_EQ(fill("{0,number,currency}", {Value(1234.5)}), "JPY\u00a01,235");
}

TEST_F(SubstitutionSegmentTest, dates_and_times_take_the_short_or_the_long_style) {
    const int64_t ms = 1700000000000;  // 2023-11-14 22:13:20 UTC
    const IcuLocaleFormatter en("en_US", "UTC");
    struct Row {
        const char* message;
        std::string expected;
    };
    // Short and medium both give the short style; any other name, or none, gives the long one. The
    // expected texts come from the same kind of formatter, so these rows check the choice of style
    // and not the wording.
    const Row rows[] = {
        {"{0,date,short}", en.formatDate(ms, DateTimeStyle::Short)},
        {"{0,date,medium}", en.formatDate(ms, DateTimeStyle::Short)},
        {"{0,date,long}", en.formatDate(ms, DateTimeStyle::Long)},
        {"{0,date,full}", en.formatDate(ms, DateTimeStyle::Long)},
        {"{0,date}", en.formatDate(ms, DateTimeStyle::Long)},
        {"{0,time,short}", en.formatTime(ms, DateTimeStyle::Short)},
        {"{0,time,medium}", en.formatTime(ms, DateTimeStyle::Short)},
        {"{0,time,other}", en.formatTime(ms, DateTimeStyle::Long)},
        {"{0,time}", en.formatTime(ms, DateTimeStyle::Long)},
    };
    for (const Row& row : rows) EXPECT_EQ(fill(row.message, {Value(Date{double(ms)})}), row.expected) << row.message;
    // These three literals pin the wording itself, which the rows above cannot do. The time has a
    // narrow no-break space, U+202F, before PM.
    EXPECT_EQ(fill("{0,date,short}", {Value(Date{double(ms)})}), "11/14/23");
    EXPECT_EQ(fill("{0,date,long}", {Value(Date{double(ms)})}), "November 14, 2023");
    EXPECT_EQ(fill("{0,time,short}", {Value(Date{double(ms)})}), "10:13\u202fPM");
    // What is no date is written as it stands.
    EXPECT_EQ(fill("{0,date,short}", {Value("tomorrow")}), "tomorrow");
    // 1e300 milliseconds is far outside the range of a 64-bit count, so the value is written just
    // as a placeholder without a type writes it.
    EXPECT_EQ(fill("{0,date,short}", {Value(Date{1e300})}), fill("{0}", {Value(Date{1e300})}));
}

}  // namespace
}  // namespace lumi
