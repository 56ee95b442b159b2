#pragma once

#include <string>

namespace lumi {

// A bone of a skeleton file in its setup pose: placed in its parent's space (the skeleton's
// space for a root bone). Angles are in degrees, clockwise on screen, as the y axis points
// down.
struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones(), -1 for a root bone
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double length = 0;
};

}  // namespace lumi
