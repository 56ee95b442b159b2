#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lumi {

// A three-part version, major.minor.patch, as the server writes its own version and the lowest
// client version it accepts.
class Version {
public:
    Version() = default;
    // The first three pieces between dots, each read as an integer; a missing or non-numeric
    // piece gives 0.
    explicit Version(std::string_view text);
    Version(int32_t major, int32_t minor, int32_t patch) : major(major), minor(minor), patch(patch) {}

    // The three numbers joined by ".".
    std::string toString() const;

    bool equals(const Version& other) const {
        return major == other.major && minor == other.minor && patch == other.patch;
    }
    // False when there is no other version.
    bool equals(const std::shared_ptr<const Version>& other) const { return other && equals(*other); }

    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
};

}  // namespace lumi
