#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

class DeviceProfile;
class IReadableFolder;

// Device facts of an Android device: the profile for its screen and its brand and model as
// the system's build properties give them.
class AndroidUtil {
public:
    // The build properties, as the system root folder names them.
    static constexpr std::string_view BUILD_PROP = "system/build.prop";

    // What reading the build properties gave.
    struct BuildProperties {
        bool exists = false;
        std::string text;                     // the whole file when it was read
        std::optional<std::string> readError; // "<error name> <message>" when reading failed
    };

    // The phone or tablet profile for a screen of width x height pixels: a phone when the
    // width is below the tablet's texture scale times 2048 (1536 pixels) or the runtime classes
    // the screen as a phone's; the 4:3 row of either when width / height is below 1.6.
    static const DeviceProfile& createDeviceProfile(int width, int height, bool screenIsPhone);

    // Reads the build properties under the system root; never throws.
    static BuildProperties readBuildProperties(const IReadableFolder& systemRoot);

    // The brand, a blank and the model: "unknown" without the file, and on a read error
    // "Error reading /system/build.prop: " with the error's name, a blank and its message.
    static std::string computeDeviceString(const IReadableFolder& systemRoot);
    static std::string computeDeviceString(const BuildProperties& properties);
    // The brand (the rest of the first "ro.product.brand=" line), a blank, and the model (the
    // rest of the first "ro.product.model=", "ro.product.type=" or "ro.product.device=" line,
    // whichever comes first). Dots of the keys match any character; a piece not found is
    // empty.
    static std::string brandAndModel(std::string_view text);
    // The run of letters, digits, underscores and blanks after the first "ro.product.model=";
    // none when there is no such key.
    static std::optional<std::string> productModel(std::string_view text);
};

}  // namespace lumi
