/*
 * Fits a design's shape into a window by comparing height-to-width ratios; sizes that are not
 * positive give the whole window.
 */
#include "platform/display/Viewport.h"

#include <cmath>

namespace lumi {

Rectangle Viewport::letterbox(double designWidth, double designHeight, int windowWidth, int windowHeight) {
    double W = windowWidth, H = windowHeight;
    if (!(designWidth > 0) || !(designHeight > 0) || W <= 0 || H <= 0) return {0, 0, W, H};
    double r = designHeight / designWidth;
    double screen = H / W;
    // Window wider than the design: 4 by 3 in 1921 by 1080 gives width 1440 and x 240, cut from
    // 240.5.
    if (screen < r) {
        double width = std::trunc(H / r);
        return {std::trunc((W - width) / 2), 0, width, H};
    }
    if (screen > r) {
        double height = std::trunc(W * r);
        return {0, std::trunc((H - height) / 2), W, height};
    }
    return {0, 0, W, H};
}

}  // namespace lumi
