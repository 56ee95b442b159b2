/*
 * Formats numbers, currency amounts, dates and times, and compares texts, by way of ICU. The
 * constructor settles the locale and time zone and makes the parser and collator, throwing
 * std::invalid_argument when one of them cannot be had, so the methods use them without checking.
 * Number formatters are made on first use and kept in one of two maps: isCustom() picks the map,
 * and a string key built from the style, and the currency if there is one, picks the entry. The
 * formatting methods are const but add to these maps. Date formatters are made anew for each call.
 */
#include "platform/locale/IcuLocaleFormatter.h"

#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <stdexcept>

namespace lumi {

// The ICU state of one formatter, made in the constructor; the two maps start empty and fill as
// styles are asked for.
struct IcuLocaleFormatter::Icu {
    icu::Locale locale;
    std::unique_ptr<icu::TimeZone> zone;
    // Also the source of the locale's usual digits and grouping, so its settings must stay as ICU
    // made them.
    std::unique_ptr<icu::NumberFormat> parser;
    std::unique_ptr<icu::Collator> collator;
    // Number formatters by style (and currency), made once: ICU loads a locale's number data
    // when a formatter is first used, which costs far more than the formatting itself.
    std::map<std::string, icu::number::LocalizedNumberFormatter> numbers;
    // The classic formatter for styles that set group sizes, the separator or the leading
    // zero, which the newer one takes only as a whole set of symbols and no sizes.
    std::map<std::string, std::unique_ptr<icu::DecimalFormat>> custom;
};

namespace {

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

icu::DateFormat::EStyle icuStyle(DateTimeStyle style) {
    switch (style) {
        case DateTimeStyle::Short: return icu::DateFormat::kShort;
        case DateTimeStyle::Medium: return icu::DateFormat::kMedium;
        case DateTimeStyle::Long: return icu::DateFormat::kLong;
        case DateTimeStyle::Full: return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kMedium;
}

icu::number::LocalizedNumberFormatter numberFormatter(const icu::Locale& locale, const NumberStyle& style) {
    // The upper bound is fixed first and then caps the lower one: a minimum of 4 with a maximum of
    // 2 gives 2 and 2. styleKey() and customFormatter() clamp in the same way; if they differed, a
    // cached formatter could be handed to a style it was not made for.
    const int most = std::clamp(style.maxFractionDigits, 0, 15);
    const int least = std::clamp(style.minFractionDigits, 0, most);
    // Rounding is set because ICU's own default is half-even, which writes 2.5 without fraction
    // digits as 2, not 3.
    return icu::number::NumberFormatter::withLocale(locale)
        .precision(icu::number::Precision::minMaxFraction(least, most))
        .roundingMode(UNUM_ROUND_HALFUP)
        .grouping(style.grouping ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF);
}

std::string format(const icu::number::LocalizedNumberFormatter& formatter, double value) {
    // ICU calls do nothing once status holds an error, so one check after both is enough.
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("number formatting failed: ") + u_errorName(status));
    return utf8(text);
}

icu::Locale readLocale(const std::string& name, UErrorCode& status) {
    // A hyphen marks a language tag such as en-US; anything else is read as an ICU name such as
    // en_US, which leaves status as it was.
    return name.find('-') != std::string::npos ? icu::Locale::forLanguageTag(name, status) : icu::Locale(name.c_str());
}

// A currency code as ICU takes it; throws for anything but three capital letters.
icu::UnicodeString currencyName(std::string_view currency) {
    // Checks the form, not that the currency exists: "usd" and "US" throw, while any three
    // capitals pass.
    if (currency.size() != 3 || !std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        throw std::invalid_argument("a currency is three capital letters, as USD");
    }
    return icu::UnicodeString::fromUTF8(std::string(currency));
}

// The symbol the locale writes for a currency; empty when ICU has none.
icu::UnicodeString symbolOf(const UChar* code, const icu::Locale& locale) {
    UBool isChoiceFormat = false;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UChar* name = ucurr_getName(code, locale.getName(), UCURR_SYMBOL_NAME, &isChoiceFormat, &length, &status);
    if (U_FAILURE(status) || !name) return {};
    return icu::UnicodeString(name, length);
}

std::string formatWith(icu::DateFormat* raw, const icu::TimeZone& zone, int64_t wallMs) {
    // Takes ownership first, so that the formatter is freed on each way out. ICU's create
    // functions return null when they have no format.
    std::unique_ptr<icu::DateFormat> formatter(raw);
    if (!formatter) throw std::runtime_error("no date format for this locale");
    formatter->setTimeZone(zone);
    icu::UnicodeString text;
    // UDate is a double of milliseconds since 1970 in UTC; the zone set above turns it into local
    // time.
    formatter->format(static_cast<UDate>(wallMs), text);
    return utf8(text);
}

}  // namespace

IcuLocaleFormatter::IcuLocaleFormatter(std::string locale, std::string timeZone)
    : locale_(std::move(locale)), icu_(std::make_unique<Icu>()) {
    UErrorCode status = U_ZERO_ERROR;
    icu_->locale = readLocale(locale_, status);
    // A name without a hyphen leaves status untouched, so the empty name needs its own test.
    if (U_FAILURE(status) || icu_->locale.isBogus() || locale_.empty()) {
        throw std::invalid_argument("unknown locale \"" + locale_ + "\"");
    }
    if (timeZone.empty()) {
        icu_->zone.reset(icu::TimeZone::createDefault());
    } else {
        icu_->zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
        // For an id it does not know ICU returns a zone called unknown, not null, so both are
        // tested.
        if (!icu_->zone || *icu_->zone == icu::TimeZone::getUnknown()) {
            throw std::invalid_argument("unknown time zone \"" + timeZone + "\"");
        }
    }
    icu_->parser.reset(icu::NumberFormat::createInstance(icu_->locale, status));
    // Shares status with the parser, so a failure of either is caught below. Falling back to ICU's
    // root data is a warning, which U_FAILURE does not count.
    icu_->collator.reset(icu::Collator::createInstance(icu_->locale, status));
    if (U_FAILURE(status) || !icu_->parser || !icu_->collator) {
        throw std::invalid_argument("no formatting data for locale \"" + locale_ + "\"");
    }
}

// Defined where Icu is complete, because unique_ptr needs the full type to delete it.
IcuLocaleFormatter::~IcuLocaleFormatter() = default;

namespace {

// The style as the formatter applies it, so that styles ICU writes alike share one formatter
// and the cache stays small.
std::string styleKey(const NumberStyle& style) {
    const int most = std::clamp(style.maxFractionDigits, 0, 15);
    const int least = std::clamp(style.minFractionDigits, 0, most);
    // A grouped style with a minimum of 5 and a maximum of 2 gives "2,2,g", the same key as 2 and
    // 2.
    return std::to_string(least) + "," + std::to_string(most) + (style.grouping ? ",g" : ",-");
}

bool isCustom(const NumberStyle& style) {
    return style.groupingPattern || style.groupingSeparator || !style.leadingZero;
}

std::string customKey(const NumberStyle& style) {
    // The pattern and separator are length-prefixed so that no two settings share a key.
    auto part = [](const std::optional<std::string>& text) {
        return text ? std::to_string(text->size()) + ":" + *text : std::string("-");
    };
    // With 0 to 2 digits, grouping and the pattern "3;*" the key is "0,2,g|3:3;*|-|0", where the
    // dash stands for a separator not given; a separator of "-" would be "1:-".
    return styleKey(style) + "|" + part(style.groupingPattern) + "|" + part(style.groupingSeparator) +
           (style.leadingZero ? "|0" : "|.");
}

// Group sizes of a pattern such as "3;*" or "3;2;*": the first group and the ones after it
// (0: the same as the first; -1: no further groups). None when the text is no such pattern.
std::optional<std::pair<int, int>> groupSizes(std::string_view pattern) {
    std::vector<int> sizes;
    bool repeats = false;
    std::size_t start = 0;
    // The end itself is still a part: "3;" has an empty last part and is refused, as is an empty
    // pattern.
    while (start <= pattern.size()) {
        const std::size_t end = std::min(pattern.find(';', start), pattern.size());
        const std::string_view part = pattern.substr(start, end - start);
        // A star is taken only as the last part and after a size; elsewhere it fails the digit
        // test below.
        if (part == "*" && end == pattern.size() && !sizes.empty()) {
            repeats = true;
        } else {
            // Two digits at most keep std::stoi in range; sizes run from 1 to 99.
            if (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            const int size = std::stoi(std::string(part));
            if (size < 1) return std::nullopt;
            sizes.push_back(size);
        }
        start = end + 1;
    }
    if (sizes.empty() || sizes.size() > 2) return std::nullopt;
    // Two sizes need the star: "3;2;*" gives 3 and 2, "3;2" gives none. A single size gives 3 and
    // 0 for "3;*", or 3 and -1 for "3".
    if (sizes.size() == 2) return repeats ? std::optional(std::pair{sizes[0], sizes[1]}) : std::nullopt;
    return std::pair{sizes[0], repeats ? 0 : -1};
}

// A currency of none: a plain number.
std::unique_ptr<icu::DecimalFormat> customFormatter(const icu::Locale& locale, const NumberStyle& style,
                                                    const UChar* currency = nullptr,
                                                    CurrencyDisplay display = CurrencyDisplay::Symbol) {
    UErrorCode status = U_ZERO_ERROR;
    const UNumberFormatStyle kind =
        !currency ? UNUM_DECIMAL : (display == CurrencyDisplay::IsoCode ? UNUM_CURRENCY_ISO : UNUM_CURRENCY);
    std::unique_ptr<icu::NumberFormat> made(icu::NumberFormat::createInstance(locale, kind, status));
    if (currency && made) made->setCurrency(currency, status);
    // The setters below belong to DecimalFormat, and ICU may return another kind of NumberFormat;
    // the cast also gives null when nothing was made.
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(made.get());
    if (U_FAILURE(status) || !decimal) throw std::runtime_error("no decimal format for this locale");
    // Released after the checks, so that made still frees the object if they throw.
    made.release();
    std::unique_ptr<icu::DecimalFormat> out(decimal);
    const int most = std::clamp(style.maxFractionDigits, 0, 15);
    out->setMaximumFractionDigits(most);
    out->setMinimumFractionDigits(std::clamp(style.minFractionDigits, 0, most));
    out->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    out->setGroupingUsed(style.grouping);
    if (style.groupingPattern) {
        if (const auto sizes = groupSizes(*style.groupingPattern)) {
            // With a comma, 1234567 becomes 12,34,567 for 3 and 2, 1,234,567 for 3 and 0, and
            // 1234,567 for 3 and -1.
            out->setGroupingSize(sizes->first);
            // A secondary size longer than any number stands for "no further groups".
            out->setSecondaryGroupingSize(sizes->second < 0 ? 99 : sizes->second);
        }
    }
    if (style.groupingSeparator) {
        icu::DecimalFormatSymbols symbols(*out->getDecimalFormatSymbols());
        const icu::UnicodeString separator = icu::UnicodeString::fromUTF8(*style.groupingSeparator);
        symbols.setSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, separator);
        // Currency amounts group with a symbol of their own.
        symbols.setSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol, separator);
        out->setDecimalFormatSymbols(symbols);
    }
    if (!style.leadingZero) out->setMinimumIntegerDigits(0);
    return out;
}

}  // namespace

std::string IcuLocaleFormatter::negativeSymbol() const {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu_->locale, status);
    if (U_FAILURE(status)) return "-";
    // Not a plain hyphen everywhere: Swedish uses U+2212.
    return utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
}

std::string IcuLocaleFormatter::formatNumber(double value, const NumberStyle& style) const {
    if (isCustom(style)) {
        const std::string key = customKey(style);
        auto found = icu_->custom.find(key);
        if (found == icu_->custom.end()) found = icu_->custom.emplace(key, customFormatter(icu_->locale, style)).first;
        icu::UnicodeString text;
        found->second->format(value, text);
        return utf8(text);
    }
    const std::string key = styleKey(style);
    auto found = icu_->numbers.find(key);
    if (found == icu_->numbers.end()) found = icu_->numbers.emplace(key, numberFormatter(icu_->locale, style)).first;
    return format(found->second, value);
}

LocaleParts IcuLocaleFormatter::partsOf(std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale read = readLocale(std::string(locale), status);
    if (U_FAILURE(status) || read.isBogus()) return {};
    return {read.getLanguage(), read.getCountry(), read.getVariant()};
}

LocaleParts IcuLocaleFormatter::localeParts() const {
    return {icu_->locale.getLanguage(), icu_->locale.getCountry(), icu_->locale.getVariant()};
}

NumberStyle IcuLocaleFormatter::defaultNumberStyle() const {
    return {icu_->parser->getMinimumFractionDigits(), icu_->parser->getMaximumFractionDigits(),
            icu_->parser->isGroupingUsed() != 0};
}

std::string IcuLocaleFormatter::formatCurrency(double value, std::string_view currency, const NumberStyle& style,
                                               CurrencyDisplay display) const {
    icu::UnicodeString code = currencyName(currency);
    UErrorCode status = U_ZERO_ERROR;
    icu::CurrencyUnit unit(code.getTerminatedBuffer(), status);
    if (U_FAILURE(status)) throw std::invalid_argument("unknown currency " + std::string(currency));
    // Keeps currencies and displays apart from each other and from plain numbers in the same maps:
    // 2 digits of USD by symbol give "2,2,g,USD,s".
    const std::string suffix = "," + std::string(currency) + (display == CurrencyDisplay::IsoCode ? ",c" : ",s");
    if (isCustom(style)) {
        const std::string key = customKey(style) + suffix;
        auto found = icu_->custom.find(key);
        if (found == icu_->custom.end())
            found = icu_->custom.emplace(key, customFormatter(icu_->locale, style, code.getTerminatedBuffer(), display)).first;
        icu::UnicodeString text;
        found->second->format(value, text);
        return utf8(text);
    }
    const UNumberUnitWidth width = display == CurrencyDisplay::IsoCode ? UNUM_UNIT_WIDTH_ISO_CODE : UNUM_UNIT_WIDTH_SHORT;
    const std::string key = styleKey(style) + suffix;
    auto found = icu_->numbers.find(key);
    if (found == icu_->numbers.end()) {
        found = icu_->numbers.emplace(key, numberFormatter(icu_->locale, style).unit(unit).unitWidth(width)).first;
    }
    return format(found->second, value);
}

std::optional<std::string> IcuLocaleFormatter::currencyCode() const {
    // A bare language stands for its most likely region ("fr" for France).
    icu::Locale full = icu_->locale;
    UErrorCode status = U_ZERO_ERROR;
    full.addLikelySubtags(status);
    // On failure the locale is used as given. status is then cleared, or ucurr_forLocale() would
    // return without doing anything.
    if (U_FAILURE(status)) full = icu_->locale;
    status = U_ZERO_ERROR;
    UChar code[4] = {};
    const int32_t length = ucurr_forLocale(full.getName(), code, 4, &status);
    if (U_FAILURE(status) || length != 3) return std::nullopt;
    return utf8(icu::UnicodeString(code, length));
}

NumberStyle IcuLocaleFormatter::defaultCurrencyStyle(std::string_view currency) const {
    icu::UnicodeString code = currencyName(currency);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t digits = ucurr_getDefaultFractionDigits(code.getTerminatedBuffer(), &status);
    // Two digits stand in when ICU reports an error. The same number serves as minimum and
    // maximum, so an amount keeps its zeros: 5 in USD is 5.00.
    const int32_t fraction = U_FAILURE(status) ? 2 : std::max(digits, 0);
    return {fraction, fraction, icu_->parser->isGroupingUsed() != 0};
}

bool IcuLocaleFormatter::currencySymbolIsUnambiguous(std::string_view currency) const {
    icu::UnicodeString code = currencyName(currency);
    const icu::UnicodeString symbol = symbolOf(code.getTerminatedBuffer(), icu_->locale);
    // ICU's sign for "some currency" names none.
    if (symbol.isEmpty() || symbol == icu::UnicodeString(u"\u00a4")) return false;
    UErrorCode status = U_ZERO_ERROR;
    // Leaves out withdrawn and uncommon currencies, so a symbol shared with one of those does not
    // count.
    UEnumeration* all = ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status);
    if (U_FAILURE(status) || !all) return false;
    bool unique = true;
    int32_t length = 0;
    while (const UChar* other = uenum_unext(all, &length, &status)) {
        if (U_FAILURE(status)) break;
        // Copied because the text belongs to the enumeration and the symbol lookup wants a
        // null-terminated code.
        icu::UnicodeString otherCode(other, length);
        if (otherCode == code) continue;
        if (symbolOf(otherCode.getTerminatedBuffer(), icu_->locale) == symbol) {
            unique = false;
            // Leaves the loop and not the function, so that the enumeration is closed below.
            break;
        }
    }
    uenum_close(all);
    return unique;
}

std::optional<double> IcuLocaleFormatter::parseNumber(std::string_view text) const {
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(std::string(text));
    icu::Formattable result;
    icu::ParsePosition position(0);
    icu_->parser->parse(input, result, position);
    // The parser stops at the first character it cannot read without calling that an error:
    // "12abc" stops at 2 of 5, so the position must reach the end.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status) || std::isnan(value)) return std::nullopt;
    return value;
}

std::string IcuLocaleFormatter::formatDate(int64_t wallMs, DateTimeStyle style) const {
    return formatWith(icu::DateFormat::createDateInstance(icuStyle(style), icu_->locale), *icu_->zone, wallMs);
}

std::string IcuLocaleFormatter::formatTime(int64_t wallMs, DateTimeStyle style) const {
    return formatWith(icu::DateFormat::createTimeInstance(icuStyle(style), icu_->locale), *icu_->zone, wallMs);
}

std::string IcuLocaleFormatter::formatDateTime(int64_t wallMs, DateTimeStyle date, DateTimeStyle time) const {
    return formatWith(icu::DateFormat::createDateTimeInstance(icuStyle(date), icuStyle(time), icu_->locale), *icu_->zone,
                      wallMs);
}

int IcuLocaleFormatter::compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = icu_->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                                icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // Falls back to byte order, so that the caller still gets an answer when the collator fails.
    if (U_FAILURE(status)) return a < b ? -1 : (a == b ? 0 : 1);
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

}  // namespace lumi
