#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/devicefont/DeviceTextFormat.h"
#include "platform/texture/LoadResult.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

// The TrueType fonts of the device and the rasteriser that sets a line of text in them. A
// family is found as "<family>.ttf" (bold: "<family>-Bold.ttf") in the font folders; the
// default family is DejaVu Sans, which the setup script installs. A bold face that is missing
// is made by emboldening the regular one. Opened faces are kept for later texts.
class DeviceFonts {
public:
    static std::vector<std::filesystem::path> systemFolders();

    explicit DeviceFonts(std::vector<std::filesystem::path> folders = systemFolders());
    ~DeviceFonts();
    DeviceFonts(const DeviceFonts&) = delete;
    DeviceFonts& operator=(const DeviceFonts&) = delete;

    // The file of the family in that weight; none when neither the weight nor the regular face
    // is there.
    std::optional<std::filesystem::path> fileFor(std::string_view family, bool bold) const;

    // The text as straight-alpha BGRA pixels in the format's colour, as wide as the text and as
    // tall as the face's line; an empty buffer for an empty text. An error (a missing font, a
    // size below 1, text that is not UTF-8) gives no pixels and says why; never throws.
    LoadResult<PixelBuffer> rasterize(std::string_view utf8, const DeviceTextFormat& format);

private:
    struct Face;
    Face* open(const std::filesystem::path& file, int size, std::string& error);

    std::vector<std::filesystem::path> folders_;
    std::map<std::pair<std::string, int>, Face*> faces_;
    bool initialised_ = false;
};

}  // namespace lumi
