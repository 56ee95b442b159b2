#pragma once

namespace lumi {

// One particle's state, in the emitter's space. Sizes are points, rotations radians, colour
// channels 0 to 1; the deltas are per second.
struct Particle {
    double x = 0, y = 0;
    double startX = 0, startY = 0;  // where the emitter stood at its birth
    double velocityX = 0, velocityY = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double size = 0, sizeDelta = 0;
    double rotation = 0, rotationDelta = 0;
    double red = 1, green = 1, blue = 1, alpha = 1;
    double redDelta = 0, greenDelta = 0, blueDelta = 0, alphaDelta = 0;
    double age = 0, life = 1;
    int frame = 0;
};

}  // namespace lumi
