#include "platform/json/NumberLiteral.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace lumi::json {
namespace {

// Decimal exponent of the leading digit of a JSON number, saturated: tells an overflow from
// an underflow when the number does not fit a double.
long long decimalMagnitude(std::string_view number) {
    std::size_t i = number[0] == '-' ? 1 : 0;
    long long leadingIntegerDigits = 0;
    long long zerosAfterPoint = 0;
    bool nonZeroSeen = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        if (number[i] != '0') nonZeroSeen = true;
        if (nonZeroSeen && leadingIntegerDigits < (1LL << 40)) ++leadingIntegerDigits;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
            if (!nonZeroSeen && number[i] == '0' && zerosAfterPoint < (1LL << 40)) ++zerosAfterPoint;
            else nonZeroSeen = true;
        }
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1LL << 40);
        if (negative) exponent = -exponent;
    }
    return leadingIntegerDigits > 0 ? exponent + leadingIntegerDigits - 1 : exponent - zerosAfterPoint - 1;
}

// Most prices and rates have a few significant digits and a small exponent: then the digits
// as an integer and the power of ten are both exact doubles, and one multiplication or
// division, correctly rounded, gives the nearest double to the number. Returns false for
// every other number, which from_chars reads.
bool exactSmallDecimal(std::string_view text, double& out) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) ++i;
    uint64_t digits = 0;
    int significant = 0;  // digits counted from the first non-zero one
    int exponent = 0;
    auto take = [&](char c) {
        if (significant > 0 || c != '0') ++significant;
        digits = digits * 10 + static_cast<uint64_t>(c - '0');
    };
    const std::size_t integerStart = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) take(text[i]);
    if (i == integerStart) return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            take(text[i]);
            --exponent;
        }
        if (i == fractionStart) return false;
    }
    if (significant > 15) return false;  // below 10^15 < 2^53, so the digits are exact
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        const std::size_t exponentStart = i;
        int written = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            written = written * 10 + (text[i] - '0');
            if (written > 1000) return false;
        }
        if (i == exponentStart) return false;
        exponent += negativeExponent ? -written : written;
    }
    if (i != text.size() || exponent < -22 || exponent > 22) return false;
    double d = static_cast<double>(digits);
    d = exponent < 0 ? d / powers[-exponent] : d * powers[exponent];
    out = negative ? -d : d;
    return true;
}

}  // namespace

NumberLiteralStatus readNumberLiteral(std::string_view literal, Value& out) {
    const char* text = literal.data();
    const std::size_t length = literal.size();
    if (length == 0) return NumberLiteralStatus::Malformed;
    // Most numbers are short integers: up to 18 digits cannot overflow 64 bits.
    {
        const bool negative = text[0] == '-';
        const std::size_t digits = length - (negative ? 1 : 0);
        if (digits > 0 && digits <= 18) {
            int64_t magnitude = 0;
            std::size_t i = negative ? 1 : 0;
            for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) magnitude = magnitude * 10 + (text[i] - '0');
            if (i == length) {
                out = negative && magnitude == 0 ? Value(-0.0) : Value(negative ? -magnitude : magnitude);
                return NumberLiteralStatus::Ok;
            }
        }
    }
    const char* end = text + length;
    const bool integral = std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
    if (integral) {
        if (length == 2 && text[0] == '-' && text[1] == '0') {
            out = Value(-0.0);
            return NumberLiteralStatus::Ok;
        }
        int64_t i = 0;
        auto [ptr, ec] = std::from_chars(text, end, i);
        if (ec == std::errc() && ptr == end) {
            out = Value(i);
            return NumberLiteralStatus::Ok;
        }
    } else if (double d = 0; exactSmallDecimal(literal, d)) {
        out = Value(d);
        return NumberLiteralStatus::Ok;
    }
    double d = 0;
    auto [ptr, ec] = std::from_chars(text, end, d);
    if (ec == std::errc::result_out_of_range) {
        if (decimalMagnitude(literal) > 0) return NumberLiteralStatus::OutOfRange;
        d = text[0] == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc() || ptr != end) {
        return NumberLiteralStatus::Malformed;
    }
    out = Value(d);
    return NumberLiteralStatus::Ok;
}

}  // namespace lumi::json
