#pragma once

#include <string>

namespace lumi {

// A textured rectangle fixed to a slot's bone: width x height points, centred on (x, y) of
// the bone's space, turned by `rotation` degrees and scaled. `path` names the texture for the
// attachment loader.
struct RegionAttachment {
    std::string name;
    std::string path;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double width = 0;
    double height = 0;
    double scaleX = 1;
    double scaleY = 1;
};

}  // namespace lumi
