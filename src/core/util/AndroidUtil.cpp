/*
 * Picks a device profile from the screen size and turns the text of the build properties into a
 * device string. For that string, readBuildProperties() reports a missing file, a failed read or
 * the text, and computeDeviceString() turns the outcome into "unknown", an error message or the
 * result of brandAndModel(). productModel() reads the same kind of text on its own, with a literal
 * key and a narrower character set.
 */
#include "core/util/AndroidUtil.h"

#include <regex>

#include "core/util/DeviceProfile.h"
#include "platform/files/IReadableFolder.h"

namespace lumi {
namespace {

const char* errorName(FileError::Kind kind) {
    switch (kind) {
        case FileError::Kind::NotFound: return "FileNotFoundError";
        case FileError::Kind::BadName: return "ArgumentError";
        case FileError::Kind::BadText: return "TextError";
        case FileError::Kind::Io: break;
    }
    return "IOError";
}

// The rest of the line after the first match of `pattern` that has at least one character
// there.
std::string restOfLine(const std::string& text, const std::regex& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, pattern)) return {};
    // The last group is the wanted one for either pattern: group 1 for the brand, group 2 for the
    // model, whose group 1 is the key's alternative.
    return m[m.size() - 1].str();
}

}  // namespace

const DeviceProfile& AndroidUtil::createDeviceProfile(int width, int height, bool screenIsPhone) {
    // Divided as doubles: 1920 x 1080 gives 1.78, where whole numbers would give 1 and pick the
    // 4:3 row. A height of 0 gives 0.0 and so the 4:3 row.
    const double aspect = height != 0 ? static_cast<double>(width) / height : 0.0;
    const bool phone = width < DeviceProfile::DEVICE_PROFILE_TABLET.textureScaleFactor() * 2048 || screenIsPhone;
    const bool fourThirds = aspect < 1.6;
    if (phone) return fourThirds ? DeviceProfile::DEVICE_PROFILE_PHONE_43 : DeviceProfile::DEVICE_PROFILE_PHONE;
    return fourThirds ? DeviceProfile::DEVICE_PROFILE_TABLET_43 : DeviceProfile::DEVICE_PROFILE_TABLET;
}

AndroidUtil::BuildProperties AndroidUtil::readBuildProperties(const IReadableFolder& systemRoot) {
    BuildProperties out;
    auto exists = systemRoot.exists(BUILD_PROP);
    if (!exists.ok()) {
        out.readError = std::string(errorName(exists.error().kind)) + " " + exists.error().message;
        return out;
    }
    if (!exists.value()) return out;
    auto bytes = systemRoot.readBytes(BUILD_PROP);
    if (!bytes.ok()) {
        // A file that vanished between the two calls counts as missing, not as an error.
        if (bytes.error().kind == FileError::Kind::NotFound) return out;
        out.exists = true;
        out.readError = std::string(errorName(bytes.error().kind)) + " " + bytes.error().message;
        return out;
    }
    out.exists = true;
    out.text.assign(bytes.value().begin(), bytes.value().end());
    return out;
}

std::string AndroidUtil::computeDeviceString(const IReadableFolder& systemRoot) {
    return computeDeviceString(readBuildProperties(systemRoot));
}

std::string AndroidUtil::computeDeviceString(const BuildProperties& properties) {
    // Checked before exists, which stays false when the existence test itself failed; otherwise
    // that error would read as "unknown".
    if (properties.readError) return "Error reading /system/build.prop: " + *properties.readError;
    if (!properties.exists) return "unknown";
    return brandAndModel(properties.text);
}

std::string AndroidUtil::brandAndModel(std::string_view text) {
    static const std::regex brand("ro.product.brand=(.+)");
    static const std::regex model("ro.product.(model|type|device)=(.+)");
    const std::string s(text);
    return restOfLine(s, brand) + " " + restOfLine(s, model);
}

std::optional<std::string> AndroidUtil::productModel(std::string_view text) {
    static constexpr std::string_view key = "ro.product.model=";
    const auto at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string model;
    for (std::size_t i = at + key.size(); i < text.size(); ++i) {
        const char c = text[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == ' ';
        // Ends at the first other character: "ro.product.model=AB-12" gives "AB", and a key
        // followed at once by a line end gives an empty text, not none.
        if (!allowed) break;
        model.push_back(c);
    }
    return model;
}

}  // namespace lumi
