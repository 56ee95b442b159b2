/*
 * Splits version text into three numbers, turns them back into text and orders versions number by
 * number. The constructor from a raw value reduces it to text first and hands that on, so the
 * parsing is done in one place.
 */
#include "server/dataModel/Version.h"

#include <vector>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Version::classInfo() {
    static const ClassInfo info = RecordClass<Version>("dataModel.Version")
                                      .field("major", &Version::major)
                                      .field("minor", &Version::minor)
                                      .field("patch", &Version::patch)
                                      .build();
    return info;
}

Version::Version(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (pieces.size() < 3) {
        const std::size_t dot = text.find('.', start);
        pieces.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    const auto piece = [&](std::size_t i) {
        return i < pieces.size() ? Coercion::toInt32(Coercion::textToNumber(pieces[i])) : 0;
    };
    major = piece(0);
    minor = piece(1);
    patch = piece(2);
}

Version::Version(const Value& raw) : Version(raw.isNullish() ? std::string() : Coercion::toText(raw)) {}

std::string Version::toString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// The first number that differs decides, so 2.0.0 is above 1.9.9; equal versions give false.
bool Version::isAbove(const Version& other) const {
    if (major != other.major) return major > other.major;
    if (minor != other.minor) return minor > other.minor;
    return patch > other.patch;
}

}  // namespace lumi
