#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// Where data bundles and the bundle cache's manifests live, as relative paths that are the
// same on the asset server and in the on-device folders. The profile is the device profile's
// folder name ("Phone", "Tablet").
class BundlePaths {
public:
    // The static-data version used when none is known.
    static constexpr std::string_view DEFAULT_STATIC_DATA_VERSION = "1";

    // "Amf/" + profile + "/" + name + ".amf"
    static std::string mediaBundle(std::string_view profile, std::string_view name);
    // "Amf/Uploaded/" + version + "/" + profile + "/" + name + ".amf": a bundle named in the
    // uploaded-bundle manifest of that static-data version.
    static std::string uploadedBundle(std::string_view staticDataVersion, std::string_view profile,
                                      std::string_view name);
    // "Amf/Data/" + version + "/Data.amf", with "1" for a version that is unknown or empty.
    static std::string staticData(const std::optional<std::string>& staticDataVersion);
    // "Amf/" + profile + "/Manifest.json": the asset server's manifest of the profile, and the
    // embedded and local manifests of the cache.
    static std::string manifest(std::string_view profile);
    // "Amf/Uploaded/" + version + "/" + profile + "/Manifest.json"
    static std::string uploadedManifest(std::string_view staticDataVersion, std::string_view profile);
};

}  // namespace lumi
