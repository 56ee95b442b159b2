#pragma once

#include <limits>

namespace lumi {

// The design size that layouts are made in and the scale at which textures are created, as the
// device profile chose them.
class ViewportUtil {
public:
    static void initialize(double layoutWidth, double layoutHeight, double textureScale) {
        state().layoutWidth = layoutWidth;
        state().layoutHeight = layoutHeight;
        state().textureScale = textureScale;
    }
    static double layoutWidth() { return state().layoutWidth; }
    static double layoutHeight() { return state().layoutHeight; }
    // Not a number until a profile has set it up.
    static double textureScale() { return state().textureScale; }

private:
    struct State {
        double layoutWidth = 0;
        double layoutHeight = 0;
        double textureScale = std::numeric_limits<double>::quiet_NaN();
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace lumi
