#include "server/dataModel/Version.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace lumi {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A piece as a 32-bit integer: a decimal number (sign, fraction and exponent allowed) loses its
// fraction and wraps to 32 bits; anything that is not wholly a number gives 0.
int32_t pieceValue(std::string_view piece) {
    const std::string text(trimmed(piece));
    if (text.empty()) return 0;
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        if (!allowed) return 0;  // also keeps out the hexadecimal and "inf" forms of strtod
    }
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(number)) return 0;
    const double whole = std::trunc(number);
    const double wrapped = std::fmod(whole, 4294967296.0);
    const int64_t bits = static_cast<int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

}  // namespace

Version::Version(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (pieces.size() < 3) {
        const std::size_t dot = text.find('.', start);
        pieces.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (pieces.size() > 0) major = pieceValue(pieces[0]);
    if (pieces.size() > 1) minor = pieceValue(pieces[1]);
    if (pieces.size() > 2) patch = pieceValue(pieces[2]);
}

std::string Version::toString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace lumi
