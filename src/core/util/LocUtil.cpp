/*
 * Formats numbers, prices, timers and ordinals for display, and maps between locale codes and
 * language names. Numbers and currency go through two formatters shared by the whole process, so
 * each formatting method sets the digits and grouping it needs just before use. A character limit
 * sends an amount through suffixCurrency() first, and the letter for its exponent is appended
 * after formatting. The timers need no locale: they clamp the time, split it with fmod and join
 * two-digit parts.
 */
#include "core/util/LocUtil.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/util/SharedNumberFormatter.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/locale/IcuLocaleFormatter.h"

namespace lumi {
namespace {

struct State {
    LocUtil::FormatterFactory factory;
    // The player's locale's number formatter, and the currency formatter, which is always
    // made for "en_US" and never writes trailing zeros.
    SharedNumberFormatter number;
    SharedNumberFormatter currency;
};

State& state() {
    static State s;
    return s;
}

// The amount rounded to a whole number (halves away from zero), counted in decimal digits and
// a minus sign.
int characterCount(double amount) {
    const double whole = std::round(amount);
    // Also catches negative zero, which would print as "-0" and count as two. For comparison,
    // -1234.4 counts as five.
    if (whole == 0) return 1;
    // The largest double has 309 digits before the point, so 400 characters are enough.
    char digits[400];
    const int n = std::snprintf(digits, sizeof digits, "%.0f", whole);
    return n > 0 ? n : 1;
}

std::string twoDigits(double part) {
    // Cut first, because "%.0f" rounds: 59.9 seconds must show as "59", not "60". Two digits is a
    // minimum, so 100 stays "100".
    const double whole = std::trunc(part);
    char text[400];
    std::snprintf(text, sizeof text, whole < 10 ? "0%.0f" : "%.0f", whole);
    return text;
}

// Times below 0, and times that are no finite number, count as 0.
double clampTime(double t) { return std::isfinite(t) && t > 0 ? t : 0; }

}  // namespace

std::optional<std::string_view> LocUtil::currencySuffix(int exponent) {
    switch (exponent) {
        case 3: return "K";
        case 6: return "M";
        case 9: return "B";
        case 12: return "T";
        default: return std::nullopt;
    }
}

// The limit only decides whether to shorten; once that starts, the loop goes on until the amount
// fits MAX_CHARS_PER_CURRENCY_SUFFIX. The amount is floored before the divisions but not after, so
// the fraction survives for the decimals: two divisions turn 1234567 into 1.234567 with exponent
// 6.
LocUtil::Shortened LocUtil::suffixCurrency(double amount, int limit) {
    Shortened out{std::floor(amount), 0};
    // Infinity and NaN are never shortened: dividing them gets nowhere.
    if (!std::isfinite(out.amount) || characterCount(out.amount) <= limit) return out;
    while (characterCount(out.amount) > MAX_CHARS_PER_CURRENCY_SUFFIX) {
        out.amount /= 1000;
        out.exponent += 3;
    }
    return out;
}

std::string LocUtil::numberToCurrency(double number, bool showDecimal, bool showCurrency, int charLimit,
                                      int maxDecimalPlaces, bool showGrouping) {
    int decimals = maxDecimalPlaces;
    std::string_view suffix;
    if (charLimit > 0) {
        // From here on the number is floored even if it was short enough to need no suffix: 99.95
        // becomes 99.
        const Shortened shortened = suffixCurrency(number, charLimit);
        number = shortened.amount;
        if (auto letter = currencySuffix(shortened.exponent)) {
            suffix = *letter;
            showDecimal = true;
            // The decimals get what the limit leaves after the whole digits and one more
            // character. With a limit of 5, 12.345 and exponent 3 leave 5 - 2 - 1 = 2 places.
            decimals = std::min(charLimit - characterCount(shortened.amount) - 1, maxDecimalPlaces);
        }
    }
    // The subtraction above can go below zero when the whole digits use up the limit.
    decimals = std::max(decimals, 0);
    if (showCurrency) {
        SharedNumberFormatter& currency = state().currency;
        // Currency is written as US dollars in "en_US" style whatever the player's locale; only
        // the plain branch below follows that locale.
        const ILocaleFormatter& formatter = currency.formatter("en_US");
        currency.fractionDigits = showDecimal ? decimals : 0;
        currency.trailingZeros = false;
        currency.grouping = showGrouping;
        return formatter.formatCurrency(number, "USD", currency.style()) + std::string(suffix);
    }
    SharedNumberFormatter& plain = state().number;
    plain.formatter(I18NManager::getLocale());
    if (showDecimal) {
        plain.fractionDigits = decimals;
    } else {
        plain.fractionDigits = 0;
        plain.trailingZeros = false;
    }
    plain.grouping = showGrouping;
    return plain.format(I18NManager::getLocale(), number) + std::string(suffix);
}

std::string LocUtil::numberWithGrouping(double number) {
    SharedNumberFormatter& plain = state().number;
    plain.formatter(I18NManager::getLocale());
    plain.fractionDigits = 0;
    plain.trailingZeros = false;
    plain.grouping = true;
    return plain.format(I18NManager::getLocale(), number);
}

std::optional<double> LocUtil::parseFormattedNumber(std::string_view text) {
    return state().number.formatter(I18NManager::getLocale()).parseNumber(text);
}

// Hours are not wrapped into days: 3725.9 gives "01:02:05" and 360000 gives "100:00:00".
std::string LocUtil::secondsToTimer(double seconds) {
    seconds = clampTime(seconds);
    return twoDigits(seconds / 3600) + ":" + twoDigits(std::fmod(seconds, 3600) / 60) + ":" +
           twoDigits(std::fmod(seconds, 60));
}

std::string LocUtil::millisToTimer(double milliseconds) { return secondsToTimer(clampTime(milliseconds) / 1000); }

// Whole hours are dropped, so 3725 seconds give "02:05".
std::string LocUtil::secondsToMinuteTimer(double seconds) {
    seconds = clampTime(seconds);
    return twoDigits(std::fmod(seconds, 3600) / 60) + ":" + twoDigits(std::fmod(seconds, 60));
}

// With trunc, leading parts that are zero are left out: 3661 gives "01:01:01" and 59 gives just
// "59". Without it all four parts appear, as in "00:00:00:59". Zero parts after the first one
// shown stay, so 3600 gives "01:00:00".
std::string LocUtil::secondsToDaysTimer(double seconds, bool trunc) {
    seconds = clampTime(seconds);
    const double days = std::trunc(seconds / 86400);
    const double hours = std::trunc(std::fmod(seconds, 86400) / 3600);
    const double minutes = std::trunc(std::fmod(seconds, 3600) / 60);
    const std::string rest = twoDigits(minutes) + ":" + twoDigits(std::fmod(seconds, 60));
    if (!trunc || days > 0) return twoDigits(days) + ":" + twoDigits(hours) + ":" + rest;
    if (hours > 0) return twoDigits(hours) + ":" + rest;
    if (minutes > 0) return rest;
    return twoDigits(std::fmod(seconds, 60));
}

// The match is exact, including case and separator, which is why Chinese is listed in several
// spellings; "ja_JP" does not match "ja".
bool LocUtil::LocaleUsesSystemFont(std::string_view locale) {
    static constexpr std::array<std::string_view, 9> kSystemFontLocales = {
        "ar", "ja", "ko", "zh-CN", "zh-TW", "zh_CN", "zh_TW", "zh__#Hans", "zh__#Hant"};
    for (std::string_view code : kSystemFontLocales) {
        if (code == locale) return true;
    }
    return false;
}

std::string LocUtil::numberToOrdinal(int64_t number) {
    const int64_t lastTwo = number % 100;
    const char* ending = "th";
    // 11 to 19 take "th" whatever their last digit: 112 gives "112th", but 121 gives "121st". A
    // negative number has a negative remainder, matches no case and also gets "th".
    if (lastTwo < 11 || lastTwo > 19) {
        switch (number % 10) {
            case 1: ending = "st"; break;
            case 2: ending = "nd"; break;
            case 3: ending = "rd"; break;
            default: break;
        }
    }
    return std::to_string(number) + ending;
}

std::string LocUtil::buildUSDPriceFromCredits(int64_t credits) {
    // Ten cents a credit; the sign goes before the dollars, and cents below a dollar get a
    // leading "0." (so 0 credits cost "$0.00 USD").
    const bool negative = credits < 0;
    // Negated as unsigned, because the smallest int64_t has no positive counterpart.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(credits) : static_cast<uint64_t>(credits);
    std::string cents = std::to_string(magnitude * 10);
    // Padding to three digits leaves at least one for the dollars: 5 credits are "50", then "050",
    // then "$0.50 USD". -25 credits give "$-2.50 USD".
    if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
    return std::string("$") + (negative ? "-" : "") + cents.substr(0, cents.size() - 2) + "." +
           cents.substr(cents.size() - 2) + " USD";
}

// Region keys join language and region with no separator, as findLanguageForLocaleId() builds
// them. Each language name here must also be a key of languageToLocaleMap() to be turned back into
// a code.
const std::map<std::string, std::string, std::less<>>& LocUtil::localeToLanguageMap() {
    static const std::map<std::string, std::string, std::less<>> map = {
        {"en", "English"},         {"enUK", "English"},
        {"ar", "Arabic"},          {"zh__#Hans", "SimplifiedChinese"},
        {"zhCN", "SimplifiedChinese"}, {"zh__#Hant", "TraditionalChinese"},
        {"zhTW", "TraditionalChinese"}, {"da", "Danish"},
        {"fi", "Finnish"},         {"fr", "French"},
        {"de", "German"},          {"el", "Greek"},
        {"hi", "Hindi"},           {"it", "Italian"},
        {"ja", "Japanese"},        {"ko", "Korean"},
        {"pt", "Portuguese"},      {"ptBR", "Portuguese"},
        {"ru", "Russian"},         {"es", "Spanish"},
        {"sv", "Swedish"},         {"tr", "Turkish"},
        {"nl", "Nederlands"},      {"nn", "Norsk"},
        {"xx", "PSEUDO"},
    };
    return map;
}

const std::map<std::string, std::string, std::less<>>& LocUtil::languageToLocaleMap() {
    static const std::map<std::string, std::string, std::less<>> map = {
        {"English", "en"},       {"French", "fr"},     {"Italian", "it"},
        {"German", "de"},        {"Spanish", "es"},    {"Turkish", "tr"},
        {"Japanese", "ja"},      {"Korean", "ko"},     {"Danish", "da"},
        {"Swedish", "sv"},       {"Arabic", "ar"},     {"SimplifiedChinese", "zh_CN"},
        {"TraditionalChinese", "zh_TW"}, {"Portuguese", "pt_BR"}, {"Russian", "ru"},
        {"Finnish", "fi"},       {"Greek", "el"},      {"Hindi", "hi"},
        {"Nederlands", "nl"},    {"Norsk", "nn"},      {"PSEUDO", "xx"},
    };
    return map;
}

std::string LocUtil::findLanguageForLocaleId(std::optional<std::string_view> localeId) {
    std::string code(localeId.value_or("en"));
    // Script forms of Chinese are turned into region forms first, so that the lookup below can use
    // "zhTW" and "zhCN".
    if (code == "zh__#Hant") code = "zh_TW";
    if (code == "zh__#Hans") code = "zh_CN";
    const LocaleParts parts = IcuLocaleFormatter::partsOf(code);
    const auto& names = localeToLanguageMap();
    // The most specific key wins: language with region, then language alone, then English. Parts
    // "fr" and "CA" miss as "frCA" and are found as "fr".
    if (auto found = names.find(parts.language + parts.region); found != names.end()) return found->second;
    if (auto found = names.find(parts.language); found != names.end()) return found->second;
    return "English";
}

std::string LocUtil::findLocaleIdForLanguage(std::string_view language) {
    const auto& codes = languageToLocaleMap();
    const auto found = codes.find(language);
    return found == codes.end() ? std::string("en") : found->second;
}

// A locale that is rejected with invalid_argument, or for which the factory returns null, falls
// back to "en_US". The second attempt is outside the try, so its failure reaches the caller, as
// does any other exception type from the first.
std::shared_ptr<ILocaleFormatter> LocUtil::makeFormatter(const std::string& locale) {
    const FormatterFactory& factory = state().factory;
    try {
        if (auto made = factory ? factory(locale) : std::make_shared<IcuLocaleFormatter>(locale)) return made;
    } catch (const std::invalid_argument&) {
    }
    return factory ? factory("en_US") : std::make_shared<IcuLocaleFormatter>("en_US");
}

void LocUtil::setFormatterFactory(FormatterFactory factory) { state().factory = std::move(factory); }

// Replaces both shared formatters with fresh ones but keeps the installed factory.
void LocUtil::reset() {
    state().number = SharedNumberFormatter();
    state().currency = SharedNumberFormatter();
}

}  // namespace lumi
