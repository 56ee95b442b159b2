/*
 * Converts between doubles and text without keeping state between calls. Reading trims both ends,
 * settles the empty text, the infinities and hexadecimal itself, and hands the rest to from_chars
 * only after a grammar check, because from_chars also takes words such as "inf" and "nan". Writing
 * gets the digits from to_chars in scientific form, then lays them out again around the decimal
 * point.
 */
#include "platform/value/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lumi {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Length of the white-space character at the start of s (ASCII white space, no-break space,
// byte-order mark, line and paragraph separators), or 0.
std::size_t spaceAt(std::string_view s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (s.substr(0, 2) == "\xC2\xA0") return 2;
    if (s.substr(0, 3) == "\xEF\xBB\xBF" || s.substr(0, 3) == "\xE2\x80\xA8" || s.substr(0, 3) == "\xE2\x80\xA9") return 3;
    return 0;
}

// The counterpart of spaceAt for the end of s. It compares whole sequences because a last byte
// proves nothing alone: 0xA0 also ends the two-byte letter "à".
std::size_t spaceBefore(std::string_view s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s.back());
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (std::string_view tail : {std::string_view("\xC2\xA0"), std::string_view("\xEF\xBB\xBF"),
                                  std::string_view("\xE2\x80\xA8"), std::string_view("\xE2\x80\xA9")})
        if (s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail) return tail.size();
    return 0;
}

// Each pass drops one character; both helpers return 0 for an empty view, so text of white space
// alone ends the loops as empty.
std::string_view trim(std::string_view s) {
    while (std::size_t n = spaceAt(s)) s.remove_prefix(n);
    while (std::size_t n = spaceBefore(s)) s.remove_suffix(n);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether s is a decimal number: sign, digits with an optional fraction (or a fraction
// alone), optional exponent.
bool isDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    // "5." and ".5" pass, while "." or a lone sign has no digits and fails.
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        // Rejects "1e" and "1e+", where from_chars would read the 1 and stop.
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// Needs text that passed isDecimal, so s[0] exists. The sign comes off first because from_chars
// refuses a leading '+', and goes back on at the end, so "-0" gives negative zero.
double parseDecimal(std::string_view s) {
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the exponent's sign tells which.
        const auto e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        // from_chars leaves d unchanged when out of range, so it is set here: "1e400" gives
        // infinity, "1e-400" gives 0.
        d = tiny ? 0.0 : kInfinity;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return kNaN;
    }
    return negative ? -d : d;
}

}  // namespace

double NumberText::parse(std::string_view text) {
    const std::string_view s = trim(text);
    if (s.empty()) return 0;
    if (s == "Infinity" || s == "+Infinity") return kInfinity;
    if (s == "-Infinity") return -kInfinity;
    // A bare "0x" or a signed "-0x10" falls through to isDecimal, which stops at the x, and gives
    // NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double d = 0;
        for (char c : s.substr(2)) {
            const int digit = hexDigit(c);
            if (digit < 0) return kNaN;
            // "0x1F" runs 1, then 1 * 16 + 15 = 31. Summing in a double means long inputs lose
            // precision rather than wrap.
            d = d * 16 + digit;
        }
        return d;
    }
    return isDecimal(s) ? parseDecimal(s) : kNaN;
}

std::string NumberText::format(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";
    char buf[64];
    // Without a precision argument, to_chars writes the fewest digits that read back as d.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    if (ec != std::errc()) return "NaN";
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    std::string out;
    if (sci[0] == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars takes a '-' but not a '+', so the plus is stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    const int k = static_cast<int>(digits.size());
    // n is the decimal point's place counted from the first digit: 123.45 arrives as 1.2345e+02,
    // so k = 5 and n = 3.
    const int n = exponent + 1;
    // Whole numbers: 1200 has digits "12" and n = 4, so two zeros follow.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.00015 has n = -3, giving three zeros before "15".
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // The exponent is n - 1, written without padding: 1.5e-07 has n = -6 and becomes "1.5e-7".
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(n - 1 >= 0 ? n - 1 : 1 - n);
    }
    return out;
}

}  // namespace lumi
