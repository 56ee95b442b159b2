/*
 * Turns JSON text into a Value tree and rebuilds typed values from the tagged form. parse() tries
 * the direct reader first and falls back to the checked one when that yields nothing, so errors
 * come from a single place. readTagged() walks a parsed tree depth first, changing containers in
 * place and carrying a stack of those still open, and relies on decodeBase64() for byte arrays.
 */
#include "platform/json/JsonReader.h"

#include <algorithm>
#include <limits>

#include "platform/json/CheckedReader.h"
#include "platform/json/TreeReader.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"

namespace lumi::json {

ParseResult parse(std::string_view text, const ParseOptions& options) {
    // Most texts are well formed: the direct reader builds their tree in one pass. Any other
    // text is read by the checked reader, which says what is wrong and where.
    const bool bom = text.starts_with("\xEF\xBB\xBF");
    if (text.size() <= std::numeric_limits<uint32_t>::max() && !(bom && options.strict)) {
        if (auto value = TreeReader::read(text.substr(bom ? 3 : 0))) return ParseResult{std::move(*value), std::nullopt};
    }
    // The text goes in whole, byte-order mark included, so that error offsets count from its first
    // byte.
    return parseChecked(text, options);
}

ParseResult parse(std::span<const uint8_t> bytes, const ParseOptions& options) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), options);
}

int base64Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts in the last group only; elsewhere '=' has no sextet and fails the decode.
        // "TQ==" has padding 2: n is 0x4D0000 and only the byte 0x4D is kept.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        unsigned n = 0;
        for (int k = 0; k < 4; ++k) {
            const int s = k >= 4 - padding ? 0 : base64Sextet(text[i + static_cast<std::size_t>(k)]);
            if (s < 0) return std::nullopt;
            n = (n << 6) | static_cast<unsigned>(s);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (padding < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

namespace {

Value untag(const Value& value, std::vector<const void*>& open) {
    const void* id = value.identity();
    // A container that is already open closes a cycle and is returned as it is, which ends the
    // recursion; so is one met with maxDepth containers open.
    if (!id || open.size() >= maxDepth || std::find(open.begin(), open.end(), id) != open.end()) return value;
    open.push_back(id);
    if (auto array = value.asArray()) {
        for (Value& element : array->dense) element = untag(element, open);
    } else if (auto object = value.asObject()) {
        for (auto& member : object->members()) member.second = untag(member.second, open);
    }
    open.pop_back();

    auto object = value.asObject();
    if (!object) return value;
    const auto& members = object->members();
    // The members are converted by now. A tag must be the sole member, so {"_date": 0, "x": 1}
    // stays an object, as does a "_bytes" text that fails to decode.
    if (members.size() == 1 && object->className.empty()) {
        const auto& [key, inner] = members.front();
        if (key == "_bytes" && inner.isString()) {
            if (auto bytes = decodeBase64(*inner.asString())) return Value(ByteArray::make(std::move(*bytes)));
        }
        if (key == "_date" && inner.isNumber()) return Value(Date{*inner.asNumber()});
    }
    if (auto type = object->get("_type").asString()) {
        object->className = SharedString(*type);
        object->remove("_type");
    }
    return value;
}

}  // namespace

Value readTagged(const Value& value) {
    std::vector<const void*> open;
    return untag(value, open);
}

}  // namespace lumi::json
