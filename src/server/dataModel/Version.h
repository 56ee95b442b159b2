#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/record/JsonCreator.h"
#include "core/record/JsonWriter.h"
#include "core/record/Record.h"

namespace lumi {

// A three-part version, major.minor.patch, as the server writes its own version and the lowest
// client version it accepts. The mapper builds it from the raw value and writes it as its text.
class Version : public Record, public JsonCreator, public JsonWriter {
    LUMI_RECORD(Version)

    Version() = default;
    // The first three pieces between dots, each read as an integer; a missing or non-numeric
    // piece gives 0.
    explicit Version(std::string_view text);
    explicit Version(const char* text) : Version(std::string_view(text)) {}
    explicit Version(const std::string& text) : Version(std::string_view(text)) {}
    // The raw value's text form, read as above.
    explicit Version(const Value& raw);
    Version(int32_t major, int32_t minor, int32_t patch) : major(major), minor(minor), patch(patch) {}

    // The three numbers joined by ".".
    std::string toString() const;
    Value jsonValue() const override { return Value(toString()); }

    bool equals(const Version& other) const {
        return major == other.major && minor == other.minor && patch == other.patch;
    }
    // False when there is no other version.
    bool equals(const std::shared_ptr<const Version>& other) const { return other && equals(*other); }
    // Whether this version comes after the other, number by number.
    bool isAbove(const Version& other) const;

    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
};

}  // namespace lumi
