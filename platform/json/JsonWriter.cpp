/*
 * Serialises a Value tree to JSON text by appending to one string. write() starts a Writer, which
 * switches on the kind of each value: scalars go to the number and quoting helpers, containers
 * recurse through value(). A stack of the containers still open stops cycles, and it is shared
 * with the nested writers that render dictionary keys. With the tagged option, class names, dates,
 * byte arrays and closed cycles are written as marker members, which readTagged() understands
 * except for the cycle marker.
 */
#include "platform/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "platform/value/Utf16.h"

namespace lumi::json {
namespace {

void appendHex4(std::string& out, unsigned u) {
    static const char* digits = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(u >> shift) & 0xF]);
}

// Numbers print as JavaScript prints them: the shortest digits that read back as the same
// double, laid out plainly from 1e-6 up to 1e21 (a date's milliseconds read 1500000000000,
// not 1.5e+12) and with an exponent outside that range.
void appendNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    if (d == 0) {
        out += std::signbit(d) ? "-0" : "0";  // unlike JavaScript, keep the sign of -0
        return;
    }
    char buf[40];
    // Without a precision, to_chars gives the shortest digits that read back as the same double;
    // at most 17 of them, so the buffer has room to spare.
    auto result = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    if (result.ec != std::errc()) return;
    const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
    // sci is "[-]d[.ddd]e[+-]xx".
    const std::size_t e = sci.find('e');
    // The digits without sign and point: -12.5 is "-1.25e+01" here and leaves "125".
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    if (d < 0) out += '-';
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // digits before the decimal point
    // A whole number, filled up with zeros: 1500000000000 has the digits "15", so k is 2, n is 13
    // and eleven zeros follow.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls among the digits: "125" with n = 2 gives 12.5.
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Below one, -n zeros follow the point: 0.00015 has n = -3 and the digits "15". 1e-6 has n
        // = -5 and still lands here; 1e-7 does not.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // n - 1 is the scientific exponent again, printed without padding: 1e21 gives 1e+21 and
        // 1.5e-7 gives 1.5e-7.
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += n - 1 < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(n - 1));
    }
}

// Integers keep their own path because a double would lose digits beyond 2^53. The longest int64_t
// takes 20 characters, so the buffer suffices.
void appendInteger(std::string& out, int64_t i) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, ec == std::errc() ? end : buf);
}

class Writer {
public:
    // The outermost writer tracks open containers in its own vector. open_ is a reference so that
    // both constructors lead to the same code in value().
    Writer(std::string& out, const WriteOptions& options) : out_(out), options_(options), open_(ownOpen_) {}
    // A writer of a dictionary key: it shares the containers still open around it, so a key
    // that leads back to one of them closes the cycle instead of recursing without end.
    Writer(std::string& out, const WriteOptions& options, std::vector<const void*>& open)
        : out_(out), options_(options), open_(open) {}

    void value(const Value& v) {
        switch (v.kind()) {
            case ValueKind::Undefined:
            case ValueKind::Null: out_ += "null"; return;
            case ValueKind::Boolean: out_ += *v.asBool() ? "true" : "false"; return;
            case ValueKind::Integer: appendInteger(out_, *v.asInteger()); return;
            case ValueKind::Double: appendNumber(out_, *v.asNumber()); return;
            case ValueKind::String: appendQuoted(out_, *v.asString(), options_.escapeNonAscii); return;
            case ValueKind::Xml: appendQuoted(out_, *v.asXml(), options_.escapeNonAscii); return;
            // Untagged, a date is just its milliseconds and reads back as a plain number.
            case ValueKind::Date:
                if (options_.tagged) {
                    out_ += "{\"_date\":";
                    appendNumber(out_, v.asDate()->ms);
                    out_ += '}';
                } else {
                    appendNumber(out_, v.asDate()->ms);
                }
                return;
            case ValueKind::ByteArray: {
                auto bytes = v.asByteArray();
                if (options_.tagged) out_ += "{\"_bytes\":";
                // Base64 text is ASCII, so there is nothing for escapeNonAscii to do.
                appendQuoted(out_, base64(bytes->view()), false);
                if (options_.tagged) out_ += '}';
                return;
            }
            case ValueKind::Host: out_ += "null"; return;  // application objects have no JSON form
            default: break;
        }
        const void* id = v.identity();
        // Only containers on the path from the root are compared, so one that appears twice side
        // by side is written in full both times. The pop after the recursion keeps it so.
        for (const void* open : open_) {
            if (open == id) {
                out_ += options_.tagged ? "{\"_ref\":true}" : "null";
                return;
            }
        }
        open_.push_back(id);
        if (const Object* o = v.borrowObject()) object(*o);
        else if (const Array* a = v.borrowArray()) array(*a);
        else if (auto d = v.asDictionary()) dictionary(*d);
        else if (auto vec = v.asVector()) vector(*vec);
        open_.pop_back();
    }

private:
    void key(bool& first, std::string_view k) {
        if (!first) out_ += ',';
        first = false;
        appendQuoted(out_, k, options_.escapeNonAscii);
        out_ += ':';
    }

    void object(const Object& o) {
        out_ += '{';
        bool first = true;
        // The class name goes first, under the member name that readTagged() removes again.
        if (options_.tagged && !o.className.empty()) {
            key(first, "_type");
            appendQuoted(out_, o.className, options_.escapeNonAscii);
        }
        for (const auto& [k, v] : o.members()) {
            // Untagged output drops undefined members, as JSON.stringify does; tagged output keeps
            // the name, with null as its value.
            if (v.isUndefined() && !options_.tagged) continue;
            key(first, k);
            value(v);
        }
        out_ += '}';
    }

    void array(const Array& a) {
        if (a.associative.empty()) {
            out_ += '[';
            for (std::size_t i = 0; i < a.dense.size(); ++i) {
                if (i) out_ += ',';
                value(a.dense[i]);
            }
            out_ += ']';
            return;
        }
        // A JSON array cannot hold named members, so the indices become names too: dense 7, 8 with
        // x = 9 gives {"0":7,"1":8,"x":9}. Undefined dense elements are written as null in either
        // form, which keeps the positions.
        out_ += '{';
        bool first = true;
        for (std::size_t i = 0; i < a.dense.size(); ++i) {
            key(first, std::to_string(i));
            value(a.dense[i]);
        }
        for (const auto& [k, v] : a.associative) {
            if (v.isUndefined() && !options_.tagged) continue;
            key(first, k);
            value(v);
        }
        out_ += '}';
    }

    // Keys that are not text are written as their JSON text, which is as close as an object
    // key can get to an identity.
    void dictionary(const Dictionary& d) {
        out_ += '{';
        bool first = true;
        for (const auto& [k, v] : d.entries()) {
            if (auto s = k.asString()) {
                key(first, *s);
            } else {
                // The key is rendered into a separate string and then quoted as a whole, so the
                // number 5 becomes "5" and any quotes inside a container's text are escaped.
                std::string keyText;
                Writer(keyText, options_, open_).value(k);
                key(first, keyText);
            }
            // Unlike objects, dictionaries keep undefined values in both modes, as null.
            value(v);
        }
        out_ += '}';
    }

    void vector(const TypedVector& vec) {
        out_ += '[';
        for (std::size_t i = 0; i < vec.size(); ++i) {
            if (i) out_ += ',';
            value(vec.at(i));
        }
        out_ += ']';
    }

    std::string& out_;
    const WriteOptions& options_;
    std::vector<const void*> ownOpen_;
    std::vector<const void*>& open_;
};

}  // namespace

// Bytes that stand for themselves inside a quoted string: printable ASCII but the quote and
// the backslash, and with escapeNonAscii off every byte from 0x80 on.
bool plainByte(unsigned char b, bool escapeNonAscii) {
    // This must stay in step with the escapes in appendQuoted(), since a text made up of such
    // bytes is copied unescaped.
    if (b >= 0x80) return !escapeNonAscii;
    return b >= 0x20 && b != '"' && b != '\\' && b != 0x7F;
}

void appendQuoted(std::string& out, std::string_view text, bool escapeNonAscii) {
    // Most texts need no escape at all: copied at once.
    std::size_t run = 0;
    while (run < text.size() && plainByte(static_cast<unsigned char>(text[run]), escapeNonAscii)) ++run;
    if (run == text.size()) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += '"';
    // Takes ASCII units only: the cast to char would cut off anything larger, so both callers test
    // for 0x80 first.
    auto plain = [&](char16_t u) {
        switch (u) {
            case '"': out += "\\\""; return;
            case '\\': out += "\\\\"; return;
            case '\b': out += "\\b"; return;
            case '\f': out += "\\f"; return;
            case '\n': out += "\\n"; return;
            case '\r': out += "\\r"; return;
            case '\t': out += "\\t"; return;
            default:
                if (u < 0x20 || u == 0x7F) appendHex4(out, u);
                else out.push_back(static_cast<char>(u));
        }
    };
    if (escapeNonAscii) {
        forEachUtf16Unit(text, [&](char16_t u) {
            if (u < 0x80) plain(u);
            else appendHex4(out, u);
        });
    } else {
        for (char c : text) {
            const auto b = static_cast<unsigned char>(c);
            // Bytes of multi-byte characters pass through one by one, unchanged and unchecked.
            if (b < 0x80) plain(b);
            else out.push_back(c);
        }
    }
    out += '"';
}

std::string base64(std::string_view bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for an empty or one-byte input.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += table[(n >> 6) & 63];
        out += table[n & 63];
    }
    // One or two bytes are left over, and the missing ones count as zero bits: 0x4D gives "TQ==",
    // 0x4D 0x61 gives "TWE=".
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string write(const Value& value, const WriteOptions& options) {
    std::string out;
    // The writer keeps references to out and options, so both must outlive it, as they do within
    // this statement.
    Writer(out, options).value(value);
    return out;
}

}  // namespace lumi::json
