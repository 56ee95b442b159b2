#pragma once

#include <cstdint>
#include <string>

namespace lumi {

// How a device-font text is set: a font family of the device (the default sans-serif face
// unless named), a size in pixels, a colour and a weight.
struct DeviceTextFormat {
    static constexpr const char* DEFAULT_FONT = "_sans";

    std::string font = DEFAULT_FONT;
    double size = 12;
    uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;

    bool operator==(const DeviceTextFormat&) const = default;
};

}  // namespace lumi
