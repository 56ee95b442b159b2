#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumi {

class ILocaleFormatter;

// Numbers and times as the short texts the game shows: chip amounts shortened with K, M, B
// and T to fit a number of characters, grouped numbers, countdown timers; and the locale
// rules for texts. Amounts are written by one number formatter made for the player's locale
// at its first use, and by one "en_US" currency formatter; both keep the settings of one call
// for the next, except what each call sets itself.
class LocUtil {
public:
    // The largest number of characters a shortened amount keeps before the next suffix.
    static constexpr int MAX_CHARS_PER_CURRENCY_SUFFIX = 3;
    // The suffix of a power of ten: 3 "K", 6 "M", 9 "B", 12 "T"; none for any other.
    static std::optional<std::string_view> currencySuffix(int exponent);

    struct Shortened {
        double amount = 0;
        int exponent = 0;
    };
    // The amount rounded down, then divided by 1000 as long as it has more characters than
    // the limit and then more than three; each division adds 3 to the exponent. Characters
    // are counted on the amount rounded to a whole number, a minus sign included.
    static Shortened suffixCurrency(double amount, int limit);

    // An amount as text, with "$" when `showCurrency`. A positive `charLimit` shortens the
    // amount (suffixCurrency) and shows as many decimals as still fit, at most
    // `maxDecimalPlaces`; group separators and the symbol do not count against the limit.
    static std::string numberToCurrency(double number, bool showDecimal = false, bool showCurrency = true,
                                        int charLimit = -1, int maxDecimalPlaces = 2, bool showGrouping = true);
    // A whole number with group separators.
    static std::string numberWithGrouping(double number);
    // The number a text written by the locale's number formatter stands for; none otherwise.
    static std::optional<double> parseFormattedNumber(std::string_view text);

    // Countdowns: each part cut to a whole number, written with at least two digits.
    // "hh:mm:ss"; hours may take more digits.
    static std::string secondsToTimer(double seconds);
    static std::string millisToTimer(double milliseconds);
    // "mm:ss", whole hours dropped.
    static std::string secondsToMinuteTimer(double seconds);
    // "dd:hh:mm:ss"; with `trunc`, leading parts that are 0 are dropped while there are no
    // days, down to the seconds alone.
    static std::string secondsToDaysTimer(double seconds, bool trunc = false);

    // Whether texts in the locale are drawn with the device's own fonts rather than the
    // embedded ones, which lack the script: true for exactly "ar", "ja", "ko", "zh-CN",
    // "zh-TW", "zh_CN", "zh_TW", "zh__#Hans" and "zh__#Hant", compared as whole texts.
    static bool LocaleUsesSystemFont(std::string_view locale);

    // "1st", "2nd", "3rd", "4th", "11th", "21st"; negative numbers end in "th".
    static std::string numberToOrdinal(int64_t number);
    // The price of credits at ten cents each: "$" + dollars "." cents + " USD".
    static std::string buildUSDPriceFromCredits(int64_t credits);
    // The language name of a locale code ("English" for "en_GB", "Portuguese" for "pt_BR");
    // "English" for a language the game has no name for, and for no code.
    static std::string findLanguageForLocaleId(std::optional<std::string_view> localeId);
    // The locale code of a language name; "en" for an unknown name.
    static std::string findLocaleIdForLanguage(std::string_view language);
    static const std::map<std::string, std::string, std::less<>>& languageToLocaleMap();
    static const std::map<std::string, std::string, std::less<>>& localeToLanguageMap();

    // A formatter for the locale: the factory's, or ICU's; one for "en_US" when the locale is
    // not one the formatter can be made for.
    using FormatterFactory = std::function<std::shared_ptr<ILocaleFormatter>(const std::string& locale)>;
    static std::shared_ptr<ILocaleFormatter> makeFormatter(const std::string& locale);
    // Replaces how formatters are made (an empty factory puts ICU back), for tests.
    static void setFormatterFactory(FormatterFactory factory);
    // The shared formatters are made again at their next use, with their usual settings.
    static void reset();
};

}  // namespace lumi
