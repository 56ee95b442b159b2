/*
 * Builds hand-written AMF3 byte sequences and compares two value graphs in step. The byte helpers
 * return plain vectors that nest: a length header and the raw characters become pieces, and
 * joining them in order gives the input for a reader. The comparison starts at the two roots and
 * recurses through their contents, remembering which container of the first graph was paired with
 * which of the second. The first difference ends the walk and comes back as a test failure that
 * names the path to it.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "platform/value/Value.h"

namespace lumi::test {

using Bytes = std::vector<uint8_t>;

// Concatenates byte pieces written out as another encoder would produce them.
inline Bytes bytes(std::initializer_list<Bytes> pieces) {
    Bytes out;
    for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

// The bytes of text, for names inside hand-made sequences.
inline Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// An inline string of fewer than 64 bytes: its one-byte U29 length header, then its bytes.
inline Bytes inlineString(std::string_view s) { return bytes({{static_cast<uint8_t>(s.size() << 1 | 1)}, text(s)}); }

// A U29 as the standard encodes it (v below 2^29).
inline Bytes u29(uint32_t v) {
    // Seven bits go in each byte, highest first, and a set top bit says another byte follows. 128
    // gives 0x81 0x00.
    if (v < 0x80) return {static_cast<uint8_t>(v)};
    if (v < 0x4000) return {static_cast<uint8_t>(v >> 7 | 0x80), static_cast<uint8_t>(v & 0x7F)};
    if (v < 0x200000)
        return {static_cast<uint8_t>(v >> 14 | 0x80), static_cast<uint8_t>((v >> 7 & 0x7F) | 0x80), static_cast<uint8_t>(v & 0x7F)};
    // The fourth byte has no continuation flag and carries eight bits, so the shifts are 22, 15
    // and 8 rather than multiples of 7. 0x200000 gives 0x80 0xC0 0x80 0x00.
    return {static_cast<uint8_t>(v >> 22 | 0x80), static_cast<uint8_t>((v >> 15 & 0x7F) | 0x80),
            static_cast<uint8_t>((v >> 8 & 0x7F) | 0x80), static_cast<uint8_t>(v & 0xFF)};
}

// Deep structural equality: kinds, scalars, class names, sealed counts, flags and contents,
// and the same shape of sharing (a container met twice in one graph is one container in the
// other, so cycles compare as cycles).
class SameGraph {
public:
    ::testing::AssertionResult operator()(const Value& a, const Value& b) {
        std::string why;
        if (equal(a, b, "value", why)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << why;
    }

private:
    // Returns false so a caller can report and fail in one statement. Outer levels pass that false
    // on without calling this again, so the text keeps the innermost path, such as "value.list[0]:
    // sharing differs".
    bool differ(std::string& why, const std::string& path, const std::string& what) {
        why = path + ": " + what;
        return false;
    }

    bool equal(const Value& a, const Value& b, const std::string& path, std::string& why) {
        // Kinds must match before anything is unpacked: the branches below test only the pointer
        // taken from a and then use b's as the same type. An Integer 1 and a Double 1 therefore
        // differ.
        if (a.kind() != b.kind()) return differ(why, path, std::string(a.kindName()) + " vs " + b.kindName());
        switch (a.kind()) {
            case ValueKind::Undefined:
            case ValueKind::Null: return true;
            case ValueKind::Double:
                // NaN is unequal to itself in floating-point comparison, so a pair of NaNs is
                // accepted here; other doubles go on to sameAs.
                if (std::isnan(*a.asNumber()) && std::isnan(*b.asNumber())) return true;
                [[fallthrough]];
            case ValueKind::Boolean:
            case ValueKind::Integer:
            case ValueKind::String:
            case ValueKind::Date:
                return a.sameAs(b) ? true : differ(why, path, "scalars differ");
            case ValueKind::Xml:
                // Both XML markers decode to the one kind Xml, so the kind check above can't tell
                // them apart and this flag has to.
                if (a.isLegacyXmlDocument() != b.isLegacyXmlDocument()) return differ(why, path, "xml kinds differ");
                return a.sameAs(b) ? true : differ(why, path, "xml differs");
            default: break;
        }
        // The pair is recorded before its contents are visited, which is what ends a cycle. With
        // a.self = a and b.self = b, the inner visit finds a already paired with b and returns
        // true; if b.self were another object, it would report a sharing difference.
        auto [it, added] = seen_.try_emplace(a.identity(), b.identity());
        if (!added) return it->second == b.identity() ? true : differ(why, path, "sharing differs");
        if (auto x = a.asByteArray()) return x->bytes == b.asByteArray()->bytes ? true : differ(why, path, "bytes differ");
        if (auto x = a.asArray()) {
            auto y = b.asArray();
            // Equal sizes are required first because the loops index y by x's bounds.
            if (x->dense.size() != y->dense.size() || x->associative.size() != y->associative.size())
                return differ(why, path, "array sizes differ");
            for (std::size_t i = 0; i < x->dense.size(); ++i)
                if (!equal(x->dense[i], y->dense[i], path + "[" + std::to_string(i) + "]", why)) return false;
            for (std::size_t i = 0; i < x->associative.size(); ++i) {
                if (x->associative[i].first != y->associative[i].first) return differ(why, path, "associative keys differ");
                if (!equal(x->associative[i].second, y->associative[i].second, path + "." + x->associative[i].first, why))
                    return false;
            }
            return true;
        }
        if (auto x = a.asObject()) {
            auto y = b.asObject();
            if (x->className != y->className) return differ(why, path, "class " + x->className + " vs " + y->className);
            if (x->sealedCount != y->sealedCount) return differ(why, path, "sealed counts differ");
            if (x->externalizable != y->externalizable) return differ(why, path, "externalizable differs");
            if (x->size() != y->size()) return differ(why, path, "member counts differ");
            for (std::size_t i = 0; i < x->size(); ++i) {
                // Members are compared by position, so the same names and values in another order
                // count as different.
                const auto& [k, v] = x->members()[i];
                if (k != y->members()[i].first) return differ(why, path, "member " + k + " vs " + y->members()[i].first);
                if (!equal(v, y->members()[i].second, path + "." + k, why)) return false;
            }
            return true;
        }
        if (auto x = a.asDictionary()) {
            auto y = b.asDictionary();
            if (x->size() != y->size() || x->weakKeys != y->weakKeys) return differ(why, path, "dictionaries differ");
            for (std::size_t i = 0; i < x->size(); ++i) {
                // Keys may be containers themselves, so they get the same deep comparison as
                // values, and entries must come in the same order.
                if (!equal(x->entries()[i].first, y->entries()[i].first, path + "{key}", why)) return false;
                if (!equal(x->entries()[i].second, y->entries()[i].second, path + "{value}", why)) return false;
            }
            return true;
        }
        // The kinds handled above have all returned, so the value is treated as a vector from
        // here.
        auto x = a.asVector();
        auto y = b.asVector();
        if (x->elementType() != y->elementType() || x->fixed != y->fixed || x->objectTypeName != y->objectTypeName ||
            x->size() != y->size())
            return differ(why, path, "vectors differ");
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!equal(x->at(i), y->at(i), path + "[" + std::to_string(i) + "]", why)) return false;
        return true;
    }

    // Maps a container of the first graph to its partner in the second. The pointers own nothing,
    // so both graphs must outlive the comparison.
    std::map<const void*, const void*> seen_;
};

// Each call uses a new SameGraph, so pairs from an earlier comparison can't match a new container
// at a reused address.
inline ::testing::AssertionResult sameGraph(const Value& a, const Value& b) { return SameGraph()(a, b); }

}  // namespace lumi::test
