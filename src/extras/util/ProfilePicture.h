#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// Where another player's profile picture may be fetched from. The address comes from other
// players' records, so only an absolute web address is loaded (the loader's policy then
// decides on the host); a device path, a relative path or anything else gives the default
// picture instead of reading the device's or the asset server's files.
class ProfilePicture {
public:
    static constexpr std::string_view PREFIX = "ProfilePic_";
    static constexpr std::string_view FACEBOOK = "FACEBOOK";

    static bool isLoadableUrl(std::string_view url);
    // The bundle's in-memory name of a network user's picture.
    static std::string textureName(const std::optional<std::string>& networkUserId);
};

}  // namespace lumi
