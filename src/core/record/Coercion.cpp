/*
 * Converts values between numbers, 32-bit integers, booleans and text by the scripting rules. Each
 * conversion switches on the value's kind; numbers fall back on text for kinds without a direct
 * numeric form, and the 32-bit conversions build on numbers. Text is written by two functions that
 * call each other, so nested lists flatten into one comma-separated string.
 */
#include "core/record/Coercion.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/HostObject.h"
#include "platform/value/NumberText.h"
#include "platform/value/TypedVector.h"

namespace lumi {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwo32 = 4294967296.0;

// Expects 0 to 99; a larger value would give a character that is not a digit.
void appendTwo(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

// UTC calendar text of a time in milliseconds since the Unix epoch.
std::string dateText(double ms) {
    // The range check also keeps the conversion to int64_t below from overflowing.
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return "Invalid Date";
    const auto total = static_cast<int64_t>(std::floor(ms));
    // Rounds down for negative times too, so the time of day stays non-negative: -1 ms gives day
    // -1 and 86399999 ms, which is 1969-12-31T23:59:59.999Z.
    int64_t days = total >= 0 ? total / 86400000 : -((-total + 86399999) / 86400000);
    int64_t msOfDay = total - days * 86400000;
    // Days to civil date (proleptic Gregorian).
    days += 719468;
    // An era is 400 years or 146097 days. Day 0 becomes 719468 after the shift, which is era 4 and
    // day 135080 within it.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t year = yoe + era * 400;
    // The year is counted from March, which puts the leap day at its end. For day 0, yoe is 369,
    // the year 1969 and doy 306; mp is then 10, which gives day 1 and month 1.
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so the 1969 of day 0 becomes
    // 1970 here.
    if (month <= 2) ++year;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-", static_cast<long long>(year));
    std::string out = buf;
    appendTwo(out, month);
    out += '-';
    appendTwo(out, day);
    out += 'T';
    appendTwo(out, static_cast<int>(msOfDay / 3600000));
    out += ':';
    appendTwo(out, static_cast<int>(msOfDay / 60000 % 60));
    out += ':';
    appendTwo(out, static_cast<int>(msOfDay / 1000 % 60));
    out += '.';
    const int millis = static_cast<int>(msOfDay % 1000);
    out += static_cast<char>('0' + millis / 100);
    appendTwo(out, millis % 100);
    out += 'Z';
    return out;
}

// Declared ahead because appendJoined() and appendText() call each other.
void appendText(std::string& out, const Value& v, std::vector<const void*>& open);

void appendJoined(std::string& out, const Value& list, std::size_t size, const auto& elementAt,
                  std::vector<const void*>& open) {
    const void* id = list.identity();
    for (const void* o : open)
        if (o == id) return;  // a list inside itself reads as empty, as the scripting rules have it
    // Holds just the lists being written at this moment, not all those seen: a list that appears
    // twice side by side is written both times.
    open.push_back(id);
    for (std::size_t i = 0; i < size; ++i) {
        if (i) out += ',';
        const Value e = elementAt(i);
        // A null or undefined element leaves its place empty, so 1, null, 2 reads "1,,2"; outside
        // a list the same values are written as words.
        if (!e.isNullish()) appendText(out, e, open);
    }
    open.pop_back();
}

void appendText(std::string& out, const Value& v, std::vector<const void*>& open) {
    switch (v.kind()) {
        case ValueKind::Undefined: out += "undefined"; return;
        case ValueKind::Null: out += "null"; return;
        case ValueKind::Boolean: out += *v.asBool() ? "true" : "false"; return;
        case ValueKind::Integer: out += std::to_string(*v.asInteger()); return;
        case ValueKind::Double: out += Coercion::numberToText(*v.asNumber()); return;
        case ValueKind::String: out += *v.asString(); return;
        case ValueKind::Xml: out += *v.asXml(); return;
        case ValueKind::Date: out += dateText(v.asDate()->ms); return;
        case ValueKind::ByteArray: out += v.asByteArray()->view(); return;
        case ValueKind::Array: {
            auto a = v.asArray();
            appendJoined(out, v, a->size(), [&](std::size_t i) { return a->at(i); }, open);
            return;
        }
        case ValueKind::Vector: {
            auto vec = v.asVector();
            appendJoined(out, v, vec->size(), [&](std::size_t i) { return vec->at(i); }, open);
            return;
        }
        case ValueKind::Object: out += "[object Object]"; return;
        case ValueKind::Dictionary: out += "[object Dictionary]"; return;
        case ValueKind::Host: out += v.asHost()->describe(); return;
    }
}

}  // namespace

double Coercion::textToNumber(std::string_view text) { return NumberText::parse(text); }

double Coercion::toNumber(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined: return kNaN;
        case ValueKind::Null: return 0;
        case ValueKind::Boolean: return *v.asBool() ? 1 : 0;
        case ValueKind::Integer:
        case ValueKind::Double: return *v.asNumber();
        case ValueKind::String: return textToNumber(*v.asString());
        case ValueKind::Date: return v.asDate()->ms;
        // The remaining kinds go through their text: a list holding just 5 reads "5" and is parsed
        // from that.
        default: return textToNumber(toText(v));
    }
}

// Drops the fraction and wraps modulo 2^32; NaN and the infinities give 0.
uint32_t Coercion::toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    // fmod keeps the sign of its first operand, so a negative remainder is moved up by 2^32: -1
    // becomes 4294967295, while 4294967298 becomes 2.
    double m = std::fmod(std::trunc(d), kTwo32);
    if (m < 0) m += kTwo32;
    // 0 <= m < 2^32 and whole: the conversion is exact.
    return static_cast<uint32_t>(m);
}

int32_t Coercion::toInt32(double d) {
    const uint32_t u = toUint32(d);
    // The upper half of the unsigned range stands for negative numbers: 4294967295 becomes -1 and
    // 2147483648 becomes -2147483648. The subtraction is done in 64 bits, where it cannot
    // overflow.
    return u >= 0x80000000u ? static_cast<int32_t>(static_cast<int64_t>(u) - 4294967296LL) : static_cast<int32_t>(u);
}

uint32_t Coercion::toUint32(const Value& v) {
    // Whole numbers beyond 2^53 wrap exactly instead of after rounding to a double.
    if (v.kind() == ValueKind::Integer) return static_cast<uint32_t>(static_cast<uint64_t>(*v.asInteger()));
    return toUint32(toNumber(v));
}

int32_t Coercion::toInt32(const Value& v) {
    // Integers skip the double here as well: 2^53 + 1 wraps to 1, whereas as a double it would
    // round to 2^53 and give 0.
    if (v.kind() == ValueKind::Integer) {
        const auto u = static_cast<uint32_t>(static_cast<uint64_t>(*v.asInteger()));
        return u >= 0x80000000u ? static_cast<int32_t>(static_cast<int64_t>(u) - 4294967296LL) : static_cast<int32_t>(u);
    }
    return toInt32(toNumber(v));
}

// The comparison is exact, so "False", "0.0" and a single space all count as true.
bool Coercion::textToBoolean(std::string_view text) { return !text.empty() && text != "false" && text != "0"; }

bool Coercion::toBoolean(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return false;
        case ValueKind::Boolean: return *v.asBool();
        case ValueKind::Integer: return *v.asInteger() != 0;
        case ValueKind::Double: {
            const double d = *v.asNumber();
            // NaN differs from 0, so it needs its own test to count as false.
            return d != 0 && !std::isnan(d);
        }
        case ValueKind::String: return textToBoolean(*v.asString());
        // Lists, objects, dates and the other remaining kinds are true whatever they hold, even an
        // empty list.
        default: return true;
    }
}

std::string Coercion::toText(const Value& v) {
    std::string out;
    // Starts empty for each conversion; it guards against lists that contain themselves.
    std::vector<const void*> open;
    appendText(out, v, open);
    return out;
}

std::string Coercion::numberToText(double d) { return NumberText::format(d); }

// Null and undefined are not primitive here, and neither are dates or XML.
bool Coercion::isPrimitiveValue(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Boolean:
        case ValueKind::Integer:
        case ValueKind::Double:
        case ValueKind::String: return true;
        default: return false;
    }
}

}  // namespace lumi
