#pragma once

#include <string_view>

#include "platform/device/DeviceInfo.h"
#include "platform/geom/Point.h"

namespace lumi {

// Layout helpers shared by screens.
class LayoutUtil {
public:
    // The screen's pixel resolution, as the runtime reports it; set by the native root.
    static const ScreenResolution& screenResolution() { return screen(); }
    static void setScreenResolution(ScreenResolution resolution) { screen() = resolution; }

    // Writes the screen's resolution into the point: for "landscape" the larger side as x and
    // the smaller as y, for "portrait" the reverse; any other orientation leaves it as it is.
    static void getDeviceDimensions(Point& point, std::string_view orientation);

private:
    static ScreenResolution& screen() {
        static ScreenResolution s;
        return s;
    }
};

}  // namespace lumi
