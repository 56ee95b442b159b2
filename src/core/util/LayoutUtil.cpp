/*
 * Orders the screen's sides for an orientation and fills "{name}" tokens in a text from a context
 * object. The substitution is a single pass from left to right that copies ordinary characters and
 * looks up each complete token.
 */
#include "core/util/LayoutUtil.h"

#include <algorithm>

#include "platform/value/NumberText.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// Plain ASCII ranges, so the result does not depend on the C locale and bytes of multi-byte
// characters are never part of a token.
bool isTokenCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The text a context value stands for in a token's place; none for a value that has no
// plain text form.
std::optional<std::string> tokenText(const Value& value) {
    switch (value.kind()) {
        case ValueKind::String: return std::string(*value.asString());
        case ValueKind::Integer: return std::to_string(*value.asInteger());
        case ValueKind::Double: return NumberText::format(*value.asNumber());
        case ValueKind::Boolean: return std::string(*value.asBool() ? "true" : "false");
        default: return std::nullopt;
    }
}

}  // namespace

void LayoutUtil::getDeviceDimensions(Point& point, std::string_view orientation) {
    const ScreenResolution& screen = state().screen;
    const double larger = std::max(screen.width, screen.height);
    const double smaller = std::min(screen.width, screen.height);
    if (orientation == ORIENT_LANDSCAPE) {
        point = {larger, smaller};
    } else if (orientation == ORIENT_PORTRAIT) {
        point = {smaller, larger};
    }
}

std::optional<std::string> LayoutUtil::contextSubstitution(const std::optional<std::string>& text, const Object& context) {
    if (!text || text->find('{') == std::string::npos) return text;
    const std::string& in = *text;
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        if (in[i] != '{') {
            out.push_back(in[i++]);
            continue;
        }
        // In "Hi {name}!" the brace is at 3 and end stops at 8, so the token is the six characters
        // "{name}" and scanning resumes at 9. An empty "{}" and an unclosed "{name" fail the test
        // below.
        std::size_t end = i + 1;
        while (end < in.size() && isTokenCharacter(in[end])) ++end;
        if (end == i + 1 || end >= in.size() || in[end] != '}') {
            // Not a token: the brace stays, and scanning goes on after it, so "{{a}" still
            // finds "{a}".
            out.push_back(in[i++]);
            continue;
        }
        const std::string_view token(in.data() + i, end + 1 - i);
        const Value* value = context.find(token);
        const std::optional<std::string> replacement = value ? tokenText(*value) : std::nullopt;
        // The inserted text is not scanned again, so a value that itself contains "{a}" appears
        // literally and cannot cause endless replacement.
        out += replacement ? *replacement : std::string(token);
        i = end + 1;
    }
    return out;
}

}  // namespace lumi
