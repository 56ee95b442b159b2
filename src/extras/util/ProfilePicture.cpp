/*
 * Tests a picture address by its scheme alone and builds texture names; nothing is fetched here.
 */
#include "extras/util/ProfilePicture.h"

#include <algorithm>
#include <cctype>

namespace lumi {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool ProfilePicture::isLoadableUrl(std::string_view url) {
    return startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://");
}

std::string ProfilePicture::textureName(const std::optional<std::string>& networkUserId) {
    // Users without an id share the bare prefix as their name.
    return std::string(PREFIX) + networkUserId.value_or("");
}

}  // namespace lumi
