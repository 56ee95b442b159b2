#pragma once

#include <string>

#include "controls/animations/AnimationData.h"

namespace lumi {

// A labelled time of a timeline definition. It adds nothing to the timelines made from it.
class AnimationLabel : public AnimationData {
public:
    std::string name;
    double time = 0;  // seconds
};

}  // namespace lumi
