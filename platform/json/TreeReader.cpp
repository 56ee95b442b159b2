#include "platform/json/TreeReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/json/CheckedReader.h"
#include "platform/json/JsonReader.h"
#include "platform/json/NumberLiteral.h"
#include "platform/value/Array.h"
#include "platform/value/MemberIndex.h"
#include "platform/value/Object.h"
#include "platform/value/SharedStringPool.h"

namespace lumi::json {
namespace {

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

class Reader {
public:
    explicit Reader(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()), pool_(std::min<std::size_t>(text.size() / 64, 256)) {}

    std::optional<Value> document() {
        Value root;
        skipSpace();
        if (!value([&](auto&&... made) { root = Value(std::forward<decltype(made)>(made)...); })) return std::nullopt;
        skipSpace();
        if (p_ != end_) return std::nullopt;
        return root;
    }

private:
    // Objects this large get an index of their member names, as looking for a duplicate
    // member by member would cost too much.
    static constexpr std::size_t indexFrom = 16;

    void skipSpace() {
        // Compact documents have none: one look at the byte decides.
        if (p_ == end_ || static_cast<unsigned char>(*p_) > ' ') return;
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // The byte after the value, past any space: a comma or a closing bracket.
    char next() {
        skipSpace();
        return p_ != end_ ? *p_++ : '\0';
    }

    // Reads the value at p_ and hands what makes it to `put`, which constructs the Value in
    // its place on a stack: no temporary is made and moved.
    template <typename Put>
    bool value(Put&& put) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': {
                ++p_;
                Ref<Object> object;
                if (!readObject(object)) return false;
                put(std::move(object));
                return true;
            }
            case '[': {
                ++p_;
                Ref<Array> array;
                if (!readArray(array)) return false;
                put(std::move(array));
                return true;
            }
            case '"': {
                ++p_;
                std::string_view text;
                if (!string(text)) return false;
                if (text.size() <= pooledStringLength) put(pool_.intern(text));
                else put(SharedString(text));
                return true;
            }
            case 't':
                if (!word("true", 4)) return false;
                put(true);
                return true;
            case 'f':
                if (!word("false", 5)) return false;
                put(false);
                return true;
            case 'n':
                if (!word("null", 4)) return false;
                put(nullptr);
                return true;
            default: return number(put);
        }
    }

    bool word(const char* text, std::size_t length) {
        if (static_cast<std::size_t>(end_ - p_) < length || std::memcmp(p_, text, length) != 0) return false;
        p_ += length;
        return true;
    }

    // -? (0 | [1-9] digits) (. digits)? ([eE] [+-]? digits)?, then whatever follows is the
    // caller's to judge ("01" ends after the 0 and fails there).
    template <typename Put>
    bool number(Put& put) {
        const char* start = p_;
        const char* p = p_;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (p == end_ || !isDigit(*p)) return false;
        const char* digits = p;
        uint64_t magnitude = 0;
        if (*p == '0') {
            ++p;
        } else {
            while (p != end_ && isDigit(*p)) magnitude = magnitude * 10 + static_cast<uint64_t>(*p++ - '0');
        }
        bool integer = true;
        if (p != end_ && *p == '.') {
            integer = false;
            if (++p == end_ || !isDigit(*p)) return false;
            while (p != end_ && isDigit(*p)) ++p;
        }
        if (p != end_ && (*p == 'e' || *p == 'E')) {
            integer = false;
            if (++p != end_ && (*p == '+' || *p == '-')) ++p;
            if (p == end_ || !isDigit(*p)) return false;
            while (p != end_ && isDigit(*p)) ++p;
        }
        p_ = p;
        // Up to 18 digits cannot overflow 64 bits.
        if (integer && p - digits <= 18) {
            const auto m = static_cast<int64_t>(magnitude);
            if (negative && m == 0) put(-0.0);
            else put(negative ? -m : m);
            return true;
        }
        Value v;
        if (readNumberLiteral({start, static_cast<std::size_t>(p - start)}, v) != NumberLiteralStatus::Ok) return false;
        put(std::move(v));
        return true;
    }

    // The first byte from `p` on that a plain run of a string cannot hold: a quote, a
    // backslash, a control character or the start of a multi-byte sequence (or the end).
    const char* special(const char* p) const {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i space = _mm_set1_epi8(' ');
        while (end_ - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // Compared as signed bytes, those below a space include every byte from 0x80 up.
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                              _mm_cmplt_epi8(bytes, space));
            if (const int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(static_cast<unsigned>(mask));
            p += 16;
        }
#endif
        for (; p != end_; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return p;
        }
        return p;
    }

    // The string whose opening quote was just passed: a view into the text when it has no
    // escapes, else its decoded form in scratch_.
    bool string(std::string_view& out) {
        const char* begin = p_;
        for (;;) {
            p_ = special(p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = {begin, static_cast<std::size_t>(p_ - begin)};
                ++p_;
                return true;
            }
            if (c == '\\') {
                scratch_.assign(begin, p_);
                return escaped(out);
            }
            if (c < 0x20 || !multiByte()) return false;
        }
    }

    // The rest of a string from its first backslash, decoded into scratch_.
    bool escaped(std::string_view& out) {
        for (;;) {
            const char* run = p_;
            p_ = special(p_);
            scratch_.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                out = scratch_;
                return true;
            }
            if (c == '\\') {
                if (!escape()) return false;
            } else {
                const char* sequence = p_;
                if (c < 0x20 || !multiByte()) return false;
                scratch_.append(sequence, p_);
            }
        }
    }

    // One escape, the backslash at p_.
    bool escape() {
        if (end_ - p_ < 2) return false;
        const char e = p_[1];
        p_ += 2;
        switch (e) {
            case '"': scratch_ += '"'; return true;
            case '\\': scratch_ += '\\'; return true;
            case '/': scratch_ += '/'; return true;
            case 'b': scratch_ += '\b'; return true;
            case 'f': scratch_ += '\f'; return true;
            case 'n': scratch_ += '\n'; return true;
            case 'r': scratch_ += '\r'; return true;
            case 't': scratch_ += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xD800 && code <= 0xDFFF) {
            // Only a high half followed by an escaped low half makes a character.
            uint32_t low = 0;
            if (code > 0xDBFF || end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        encode(code);
        return true;
    }

    bool hex4(uint32_t& code) {
        if (end_ - p_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            uint32_t digit;
            if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
            else return false;
            code = code << 4 | digit;
        }
        return true;
    }

    void encode(uint32_t code) {
        if (code < 0x80) {
            scratch_ += static_cast<char>(code);
        } else if (code < 0x800) {
            scratch_ += static_cast<char>(0xC0 | code >> 6);
            scratch_ += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            scratch_ += static_cast<char>(0xE0 | code >> 12);
            scratch_ += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            scratch_ += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            scratch_ += static_cast<char>(0xF0 | code >> 18);
            scratch_ += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            scratch_ += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            scratch_ += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Steps over the well-formed UTF-8 sequence at p_ (no overlong forms, no surrogates,
    // nothing above U+10FFFF), or fails.
    bool multiByte() {
        const auto* p = reinterpret_cast<const unsigned char*>(p_);
        const std::ptrdiff_t left = end_ - p_;
        auto tail = [&](std::ptrdiff_t i, unsigned char low, unsigned char high) { return left > i && p[i] >= low && p[i] <= high; };
        const unsigned char b = p[0];
        if (b >= 0xC2 && b <= 0xDF) {
            if (!tail(1, 0x80, 0xBF)) return false;
            p_ += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = b == 0xED ? 0x9F : 0xBF;
            if (!tail(1, low, high) || !tail(2, 0x80, 0xBF)) return false;
            p_ += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
            if (!tail(1, low, high) || !tail(2, 0x80, 0xBF) || !tail(3, 0x80, 0xBF)) return false;
            p_ += 4;
        } else {
            return false;
        }
        return true;
    }

    bool readArray(Ref<Array>& out) {
        if (depth_ >= maxDepth) return false;
        ++depth_;
        const std::size_t start = elements_.size();
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            auto put = [&](auto&&... made) { elements_.emplace_back(std::forward<decltype(made)>(made)...); };
            for (;;) {
                if (!value(put)) return false;
                const char c = next();
                if (c == ']') break;
                if (c != ',') return false;
                skipSpace();
            }
        }
        --depth_;
        // The elements waited on a stack that every open array shares, so the array is made
        // once, at its size, with its elements in its own block.
        out = Array::withCapacity(elements_.size() - start);
        for (std::size_t i = start; i < elements_.size(); ++i) out->dense.emplace_back(std::move(elements_[i]));
        elements_.resize(start);
        return true;
    }

    bool readObject(Ref<Object>& out) {
        if (depth_ >= maxDepth) return false;
        ++depth_;
        const std::size_t start = members_.size();
        Names names;
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                if (p_ == end_ || *p_ != '"') return false;
                ++p_;
                std::string_view text;
                if (!string(text)) return false;
                // Every name goes through the pool, so the records of a document share
                // their names.
                SharedString name = pool_.intern(text);
                if (names.index) names.index->prefetch(name);
                if (next() != ':') return false;
                skipSpace();
                const std::size_t at = members_.size();
                if (!value([&](auto&&... made) { members_.emplace_back(std::move(name), Value(std::forward<decltype(made)>(made)...)); }))
                    return false;
                keepFirstOfName(start, at, names);
                const char c = next();
                if (c == '}') break;
                if (c != ',') return false;
                skipSpace();
            }
        }
        --depth_;
        out = Object::withCapacity(members_.size() - start);
        auto& members = out->members();
        for (std::size_t i = start; i < members_.size(); ++i) members.emplace_back(std::move(members_[i]));
        members_.resize(start);
        return true;
    }

    // What an open object knows of the names it has: a bit per name hash, which tells most new
    // names from the ones already there without a search, and past indexFrom names an index.
    struct Names {
        uint64_t bits = 0;
        std::unique_ptr<MemberIndex> index;
    };

    // The member just added at `at`: a repeated name replaces the value of its first
    // occurrence and keeps that place, so the object reads as JavaScript would read it: the
    // last value wins.
    void keepFirstOfName(std::size_t start, std::size_t at, Names& names) {
        const SharedString& name = members_[at].first;
        std::size_t earlier = MemberIndex::none;
        if (!names.index) {
            const uint64_t bit = uint64_t{1} << (name.hash() & 63);
            if (names.bits & bit) {
                for (std::size_t i = start; i < at; ++i) {
                    if (members_[i].first == name) {
                        earlier = i;
                        break;
                    }
                }
            }
            names.bits |= bit;
            if (earlier == MemberIndex::none && members_.size() - start >= indexFrom) {
                names.index = std::make_unique<MemberIndex>();
                for (std::size_t i = start; i < members_.size(); ++i) names.index->insert(members_, i);
            }
        } else {
            earlier = names.index->insert(members_, at);
        }
        if (earlier != MemberIndex::none) {
            members_[earlier].second = std::move(members_[at].second);
            members_.pop_back();
        }
    }

    const char* p_;
    const char* end_;
    std::size_t depth_ = 0;
    SharedStringPool pool_;
    std::vector<Value> elements_;
    std::vector<Object::Member> members_;
    std::string scratch_;
};

}  // namespace

std::optional<Value> TreeReader::read(std::string_view text) { return Reader(text).document(); }

}  // namespace lumi::json
