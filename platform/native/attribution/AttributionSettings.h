#pragma once

#include <string_view>

namespace lumi {

class NativeChannel;

// The checks every form makes on what configures the SDK.
struct AttributionSettings {
    static bool checkEnvironment(const NativeChannel& channel, std::string_view environment);
    static bool checkLogLevel(const NativeChannel& channel, std::string_view level);
};

}  // namespace lumi
