#include "platform/json/CheckedReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

// RapidJSON is used without its SSE2 scans: they let the raw control bytes 0x1A..0x1F through
// inside a string, and this reader only reads the texts that the tree reader refused.
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include "platform/json/NumberLiteral.h"
#include "platform/value/Array.h"
#include "platform/value/MemberIndex.h"
#include "platform/value/Object.h"
#include "platform/value/SharedStringPool.h"

namespace lumi::json {
namespace {

// RapidJSON's input stream over the reader's own copy of the text, which it decodes strings
// into in place. Reading at the end yields NUL without moving, so a truncated UTF-8 sequence
// cannot read past the text; the copy keeps a few spare bytes after it for the writes that
// follow such reads. A NUL inside the text also reads as the end to RapidJSON, so parse()
// checks that the whole text was consumed.
//
// Parsing in place, recursively, with numbers handed over as text, RapidJSON needs no stack
// of its own (the depth is bounded by the Builder).
class Input {
public:
    using Ch = char;
    // Also covers the sixteen-byte aligned loads of RapidJSON's vector scans, which may read
    // up to fifteen bytes past the terminating NUL.
    static constexpr std::size_t spare = 32;

    Input(char* begin, std::size_t size, std::size_t skip) : begin_(begin), cur_(begin + skip), end_(begin + size) {}

    Ch Peek() const { return cur_ != end_ ? *cur_ : '\0'; }
    Ch Take() { return cur_ != end_ ? *cur_++ : '\0'; }
    std::size_t Tell() const { return static_cast<std::size_t>(cur_ - begin_); }

    Ch* PutBegin() { return dst_ = cur_; }
    void Put(Ch c) { *dst_++ = c; }
    std::size_t PutEnd(Ch* begin) { return static_cast<std::size_t>(dst_ - begin); }
    void Flush() {}

private:
    char* begin_;
    char* cur_;
    char* end_;
    char* dst_ = nullptr;
};

}  // namespace
}  // namespace lumi::json

// RapidJSON reads strings and numbers through a local copy of the stream and stores it back
// afterwards, so while a String, Key or RawNumber event runs the stream the Builder holds still
// stands at the start of that token: the Builder relies on this to place its errors.
template <>
struct rapidjson::StreamTraits<lumi::json::Input> {
    enum { copyOptimization = 1 };
};

namespace lumi::json {
namespace {

// Builds the Value tree from RapidJSON's events, with its own stack of open containers.
template <typename Stream>
class Builder {
public:
    // A text without a backslash has no escapes, so its strings need no look for surrogates.
    Builder(std::string_view text, Stream& input)
        : text_(text), input_(input), escapes_(!text.empty() && std::memchr(text.data(), '\\', text.size()) != nullptr) {}

    bool Null() { return add(Value::null()); }
    bool Bool(bool b) { return add(Value(b)); }
    // Where RapidJSON reads the numbers itself: integers that fit 64 bits are exact; "-0",
    // which it reads as the integer 0, is the Double -0.0; an unsigned integer beyond 2^63 is
    // a Double. Any other number is read again from its text, correctly rounded, as RawNumber
    // reads it (RapidJSON's own doubles are not always the nearest).
    bool Int(int i) { return add(i == 0 && atMinus() ? Value(-0.0) : Value(i)); }
    bool Uint(unsigned i) { return add(Value(i)); }
    bool Int64(int64_t i) { return add(Value(i)); }
    bool Uint64(uint64_t i) {
        if (i > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return add(Value(static_cast<double>(i)));
        return add(Value(static_cast<int64_t>(i)));
    }
    bool Double(double) {
        const std::size_t start = input_.Tell();
        const std::size_t end = numberEnd(start);
        return RawNumber(text_.data() + start, static_cast<rapidjson::SizeType>(end - start), false);
    }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        Value v;
        switch (readNumberLiteral({text, length}, v)) {
            case NumberLiteralStatus::Ok: return add(std::move(v));
            case NumberLiteralStatus::OutOfRange: return fail("number out of the range of a double", numberStart());
            case NumberLiteralStatus::Malformed: break;
        }
        return fail("malformed number", numberStart());
    }

    // Short strings repeat across records (kinds, labels, file names) and are held once;
    // longer ones rarely do and are not worth the lookup.
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (!checkSurrogates(text, length)) return false;
        const std::string_view s(text, length);
        return add(length <= pooledStringLength ? Value(pool_.intern(s)) : Value(s));
    }

    // Every member name goes through the pool, so the records of a document share their names.
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (!checkSurrogates(text, length)) return false;
        frames_.back().key = pool_.intern({text, length});
        return true;
    }

    bool StartObject() {
        if (!deeper()) return false;
        frames_.push_back(Frame{true, members_.size(), SharedString(), nullptr});
        return true;
    }

    // A container's members and elements wait on a stack shared by all open containers until
    // it closes, so each container is allocated once at its final size.
    bool EndObject(rapidjson::SizeType) {
        const std::size_t start = frames_.back().start;
        auto object = Object::withCapacity(members_.size() - start);
        auto& members = object->members();
        for (std::size_t i = start; i < members_.size(); ++i) members.emplace_back(std::move(members_[i]));
        members_.resize(start);
        frames_.pop_back();
        return add(Value(std::move(object)));
    }

    bool StartArray() {
        if (!deeper()) return false;
        frames_.push_back(Frame{false, elements_.size(), SharedString(), nullptr});
        return true;
    }

    bool EndArray(rapidjson::SizeType) {
        const std::size_t start = frames_.back().start;
        auto array = Array::withCapacity(elements_.size() - start);
        for (std::size_t i = start; i < elements_.size(); ++i) array->dense.emplace_back(std::move(elements_[i]));
        elements_.resize(start);
        frames_.pop_back();
        return add(Value(std::move(array)));
    }

    Value takeRoot() { return std::move(root_); }
    const std::optional<ParseError>& error() const { return error_; }

private:
    using Members = std::vector<Object::Member>;

    // Objects this large get an index of their member names, as looking for a duplicate
    // member by member would cost too much.
    static constexpr std::size_t indexFrom = 16;

    struct Frame {
        bool object;
        std::size_t start;  // where its members or elements begin on their stack
        SharedString key;   // of the member being read
        std::unique_ptr<MemberIndex> index;
    };

    bool add(Value v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Frame& top = frames_.back();
        if (top.object) addMember(top, std::move(v));
        else elements_.push_back(std::move(v));
        return true;
    }

    // A repeated key replaces the value of the first occurrence and keeps its place, so that
    // the object reads as JavaScript would read it: the last value wins.
    void addMember(Frame& frame, Value v) {
        if (!frame.index) {
            for (std::size_t i = frame.start; i < members_.size(); ++i) {
                if (members_[i].first == frame.key) {
                    members_[i].second = std::move(v);
                    return;
                }
            }
            members_.emplace_back(std::move(frame.key), std::move(v));
            if (members_.size() - frame.start >= indexFrom) {
                frame.index = std::make_unique<MemberIndex>();
                for (std::size_t i = frame.start; i < members_.size(); ++i) frame.index->insert(members_, i);
            }
            return;
        }
        members_.emplace_back(std::move(frame.key), std::move(v));
        const std::size_t earlier = frame.index->insert(members_, members_.size() - 1);
        if (earlier != MemberIndex::none) {
            members_[earlier].second = std::move(members_.back().second);
            members_.pop_back();
        }
    }

    bool deeper() {
        if (frames_.size() < maxDepth) return true;
        // Called after the bracket is consumed.
        return fail("containers nested deeper than " + std::to_string(maxDepth), input_.Tell() - 1);
    }

    bool fail(std::string message, std::size_t offset) {
        error_ = ParseError{std::move(message), offset, 1, 1};
        return false;
    }

    std::size_t numberStart() const { return input_.Tell(); }
    // Whether the number being read starts with a minus sign (the input stands at its start).
    bool atMinus() const {
        const std::size_t at = input_.Tell();
        return at < text_.size() && text_[at] == '-';
    }
    // The end of the number that starts at `at`, by JSON's grammar (which RapidJSON has checked):
    // -? digits (. digits)? ([eE] [+-]? digits)?
    std::size_t numberEnd(std::size_t at) const {
        auto digits = [&] {
            while (at < text_.size() && text_[at] >= '0' && text_[at] <= '9') ++at;
        };
        if (at < text_.size() && text_[at] == '-') ++at;
        digits();
        if (at < text_.size() && text_[at] == '.') {
            ++at;
            digits();
        }
        if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
            ++at;
            if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) ++at;
            digits();
        }
        return at;
    }

    // RapidJSON rejects a high surrogate escape without its low half but encodes a lone low
    // surrogate (\udc00) as three bytes that are not UTF-8. The input itself was validated,
    // so such bytes (ED A0..BF) in a decoded string can only come from an escape.
    bool checkSurrogates(const char* text, std::size_t length) {
        if (!escapes_) return true;
        for (std::size_t i = 0; i + 1 < length; ++i) {
            if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0) {
                return fail("unpaired UTF-16 surrogate in a \\u escape", loneSurrogateOffset());
            }
        }
        return true;
    }

    // The position of the first unpaired low surrogate escape in the string being read, whose
    // opening quote is where the input stands. The copy has been decoded over, so this reads
    // the caller's text.
    std::size_t loneSurrogateOffset() const {
        const std::size_t open = input_.Tell();
        auto hex4 = [&](std::size_t at) {
            unsigned u = 0;
            std::from_chars(text_.data() + at, text_.data() + std::min(at + 4, text_.size()), u, 16);
            return u;
        };
        for (std::size_t i = open + 1; i + 1 < text_.size() && text_[i] != '"'; ++i) {
            if (text_[i] != '\\') continue;
            if (text_[i + 1] != 'u') {
                ++i;
                continue;
            }
            const unsigned u = hex4(i + 2);
            if (u >= 0xDC00 && u <= 0xDFFF) return i;
            i += u >= 0xD800 && u <= 0xDBFF ? 11 : 5;  // a high half is followed by its low half
        }
        return open;
    }

    std::string_view text_;
    Stream& input_;  // RapidJSON's Tell() is not const
    bool escapes_;
    SharedStringPool pool_;
    std::vector<Frame> frames_;
    Members members_;
    std::vector<Value> elements_;
    Value root_;
    std::optional<ParseError> error_;
};

std::string describeByte(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return "the end of the text";
    const auto b = static_cast<unsigned char>(text[offset]);
    if (b > 0x20 && b < 0x7F) return std::string("'") + static_cast<char>(b) + "'";
    static const char* digits = "0123456789abcdef";
    return std::string("byte 0x") + digits[b >> 4] + digits[b & 15];
}

std::string describe(rapidjson::ParseErrorCode code, std::string_view text, std::size_t offset) {
    const std::string found = ", found " + describeByte(text, offset);
    switch (code) {
        case rapidjson::kParseErrorDocumentEmpty: return "expected a value" + found;
        case rapidjson::kParseErrorDocumentRootNotSingular: return "expected the end of the text after the value" + found;
        case rapidjson::kParseErrorValueInvalid: return "expected a value" + found;
        case rapidjson::kParseErrorObjectMissName: return "expected a member name in double quotes" + found;
        case rapidjson::kParseErrorObjectMissColon: return "expected ':' after a member name" + found;
        case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket: return "expected ',' or '}' after a member" + found;
        case rapidjson::kParseErrorArrayMissCommaOrSquareBracket: return "expected ',' or ']' after an element" + found;
        case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex: return "expected four hex digits after \\u";
        case rapidjson::kParseErrorStringUnicodeSurrogateInvalid: return "unpaired UTF-16 surrogate in a \\u escape";
        case rapidjson::kParseErrorStringEscapeInvalid:
            if (offset < text.size() && text[offset] != '\\') return "unescaped control character in a string" + found;
            return "invalid escape in a string";
        case rapidjson::kParseErrorStringMissQuotationMark: return "string without its closing quote" + found;
        case rapidjson::kParseErrorStringInvalidEncoding: return "invalid UTF-8 in a string" + found;
        case rapidjson::kParseErrorNumberTooBig: return "number out of the range of a double";
        case rapidjson::kParseErrorNumberMissFraction: return "expected a digit after the decimal point" + found;
        case rapidjson::kParseErrorNumberMissExponent: return "expected a digit in the exponent" + found;
        default: return "malformed JSON" + found;
    }
}

void locate(ParseError& error, std::string_view text) {
    const std::size_t end = std::min(error.offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < end; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    }
    error.line = line;
    error.column = column;
}

ParseResult failure(ParseError error, std::string_view text) {
    locate(error, text);
    return ParseResult{Value(), std::move(error)};
}

constexpr unsigned parseFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
constexpr unsigned validTextFlags = rapidjson::kParseInsituFlag;

// Whether the text is well-formed UTF-8 throughout (no overlong forms, no surrogates, nothing
// above U+10FFFF), eight bytes at a time while they are ASCII.
bool wellFormedUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        auto tail = [&](std::ptrdiff_t i, unsigned char low, unsigned char high) {
            return end - p > i && p[i] >= low && p[i] <= high;
        };
        if (b >= 0xC2 && b <= 0xDF) {
            if (!tail(1, 0x80, 0xBF)) return false;
            p += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = b == 0xED ? 0x9F : 0xBF;
            if (!tail(1, low, high) || !tail(2, 0x80, 0xBF)) return false;
            p += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
            if (!tail(1, low, high) || !tail(2, 0x80, 0xBF) || !tail(3, 0x80, 0xBF)) return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

template <unsigned Flags, typename Stream>
ParseResult parseWith(std::string_view text, Stream& input, rapidjson::ParseErrorCode* code = nullptr) {
    Builder<Stream> builder(text, input);
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>> reader;
    const rapidjson::ParseResult result = reader.Parse<Flags>(input, builder);
    if (code) *code = result.Code();
    if (result.IsError()) {
        if (result.Code() == rapidjson::kParseErrorTermination && builder.error()) {
            return failure(*builder.error(), text);
        }
        return failure(ParseError{describe(result.Code(), text, result.Offset()), result.Offset(), 1, 1}, text);
    }
    // A NUL byte after the value reads as the end to RapidJSON.
    if (input.Tell() != text.size()) {
        return failure(ParseError{describe(rapidjson::kParseErrorDocumentRootNotSingular, text, input.Tell()),
                                  input.Tell(), 1, 1},
                       text);
    }
    return ParseResult{builder.takeRoot(), std::nullopt};
}

}  // namespace

ParseResult parseChecked(std::string_view text, const ParseOptions& options) {
    // RapidJSON measures strings in 32 bits.
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        return failure(ParseError{"text larger than 4 GiB", 0, 1, 1}, {});
    }
    const bool bom = text.starts_with("\xEF\xBB\xBF");
    if (bom && options.strict) {
        return failure(ParseError{"byte-order mark before the value", 0, 1, 1}, text);
    }
    std::unique_ptr<char[]> copy(new char[text.size() + Input::spare]);
    if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
    std::memset(copy.get() + text.size(), 0, Input::spare);
    const std::size_t skip = bom ? 3 : 0;
    if (wellFormedUtf8(text.substr(skip))) {
        // Nothing in the text can fail the encoding check, so RapidJSON's own stream over the
        // NUL-terminated copy reads it without one: every read of a character is preceded by
        // a look at it, so the terminator stops it.
        rapidjson::InsituStringStream input(copy.get());
        input.src_ += skip;
        rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
        ParseResult result = parseWith<validTextFlags>(text, input, &code);
        // RapidJSON refuses some numbers that are in range ("0e400"): those texts are read
        // again with every number handed over as text.
        if (code != rapidjson::kParseErrorNumberTooBig) return result;
        std::memcpy(copy.get(), text.data(), text.size());
    }
    // Bytes that are not UTF-8 are an error where the reading meets them; the checked stream
    // never reads past the text even inside a truncated sequence.
    Input input(copy.get(), text.size(), skip);
    return parseWith<parseFlags>(text, input);
}

}  // namespace lumi::json
