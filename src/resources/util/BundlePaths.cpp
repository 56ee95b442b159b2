/*
 * Each path is made by gluing fixed folder names and the caller's pieces together in order. The
 * pieces are neither checked nor changed, and nothing here touches a file.
 */
#include "resources/util/BundlePaths.h"

namespace lumi {
namespace {

// No separator is added between pieces, so every slash must be among them.
std::string join(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces) out += piece;
    return out;
}

}  // namespace

std::string BundlePaths::mediaBundle(std::string_view profile, std::string_view name) {
    return join({"Amf/", profile, "/", name, ".amf"});
}

std::string BundlePaths::uploadedBundle(std::string_view staticDataVersion, std::string_view profile,
                                        std::string_view name) {
    return join({"Amf/Uploaded/", staticDataVersion, "/", profile, "/", name, ".amf"});
}

std::string BundlePaths::staticData(const std::optional<std::string>& staticDataVersion) {
    // A missing and an empty version both take the default, so the folder name is not left blank:
    // "37" gives "Amf/Data/37/Data.amf", while "" gives "Amf/Data/1/Data.amf".
    const std::string_view version =
        staticDataVersion && !staticDataVersion->empty() ? std::string_view(*staticDataVersion) : DEFAULT_STATIC_DATA_VERSION;
    return join({"Amf/Data/", version, "/Data.amf"});
}

std::string BundlePaths::manifest(std::string_view profile) { return join({"Amf/", profile, "/Manifest.json"}); }

std::string BundlePaths::uploadedManifest(std::string_view staticDataVersion, std::string_view profile) {
    return join({"Amf/Uploaded/", staticDataVersion, "/", profile, "/Manifest.json"});
}

}  // namespace lumi
