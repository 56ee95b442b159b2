#pragma once

#include <string>

namespace lumi {

// Graphics facts shared by the texture code and diagnostics.
class GraphicsUtil {
public:
    // The device description that low-memory statistics name; "web" until the native root
    // sets it at start-up.
    static const std::string& deviceString() { return slot(); }
    static void setDeviceString(std::string device) { slot() = std::move(device); }

private:
    static std::string& slot() {
        static std::string device = "web";
        return device;
    }
};

}  // namespace lumi
