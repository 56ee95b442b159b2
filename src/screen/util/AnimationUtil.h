#pragma once

#include <memory>

namespace lumi {

class DisplayObject;

class AnimationUtil {
public:
    // Stops the target when it plays something of its own (IAnimationStoppable), then every
    // descendant of a container, depth first in child order; nothing for none. A child that a
    // stop removes from its container is not visited.
    static void stop(const std::shared_ptr<DisplayObject>& target);
};

}  // namespace lumi
