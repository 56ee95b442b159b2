#pragma once

#include <string>

#include "platform/error/Error.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

// Graphics facts shared by the texture code and diagnostics.
class GraphicsUtil {
public:
    // The device description that low-memory statistics name; "web" until the native root
    // sets it at start-up.
    static const std::string& deviceString() { return state().deviceString; }
    static void setDeviceString(std::string device) { state().deviceString = std::move(device); }

    // The factor textures are resampled by when downsampling is on (0.65).
    static double downsample() { return state().downsample; }
    static void setDownsample(double factor) { state().downsample = factor; }
    // Whether textures are resampled by downsample() before they go to the GPU; off, and
    // nothing in the game turns it on.
    static bool useDownsample() { return state().useDownsample; }
    static void setUseDownsample(bool on) { state().useDownsample = on; }

    // Sides of a resampled bitmap are at most this long: the largest texture a device's GPU
    // takes.
    static constexpr int MAX_RESAMPLED_SIDE = 16384;

    // A new bitmap of the source's width and height times the factor (fractions cut), filled
    // with transparent black and then drawn over with the source scaled by the factor; the
    // source is unchanged. A factor that is not a positive finite number, or a result past
    // MAX_RESAMPLED_SIDE, gives an empty bitmap.
    static PixelBuffer resampleBitmapData(const PixelBuffer& source, double factor);

    // Called by code whose texture creation failed. The runtime's exhausted-resource error
    // (id 3691) while downsampling is off is logged, counted as a ("LowMemory", "UseDownsample",
    // "device", deviceString) statistic and thrown again so that the caller's caller sees it;
    // any other error, or any error while downsampling is on, returns and the caller goes on.
    static void lowMemoryCheck(const Error& error);

private:
    struct State {
        std::string deviceString = "web";
        double downsample = 0.65;
        bool useDownsample = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace lumi
