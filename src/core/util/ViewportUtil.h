#pragma once

#include <limits>

namespace lumi {

// The design size that layouts are made in and the scale at which textures are created, as the
// device profile chose them. Each is not a number until a profile has set it up.
class ViewportUtil {
public:
    static void initialize(double layoutWidth, double layoutHeight, double textureScale) {
        state() = {layoutWidth, layoutHeight, textureScale};
    }
    static double layoutWidth() { return state().layoutWidth; }
    static double layoutHeight() { return state().layoutHeight; }
    static double textureScale() { return state().textureScale; }
    // Back to unset, as before start-up.
    static void reset() { state() = {}; }

private:
    struct State {
        double layoutWidth = std::numeric_limits<double>::quiet_NaN();
        double layoutHeight = std::numeric_limits<double>::quiet_NaN();
        double textureScale = std::numeric_limits<double>::quiet_NaN();
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace lumi
