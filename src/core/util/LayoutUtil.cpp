#include "core/util/LayoutUtil.h"

#include <algorithm>

namespace lumi {

void LayoutUtil::getDeviceDimensions(Point& point, std::string_view orientation) {
    const double larger = std::max(screen().width, screen().height);
    const double smaller = std::min(screen().width, screen().height);
    if (orientation == "landscape") {
        point = {larger, smaller};
    } else if (orientation == "portrait") {
        point = {smaller, larger};
    }
}

}  // namespace lumi
