#include "screen/util/AnimationUtil.h"

#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "screen/util/IAnimationStoppable.h"

namespace lumi {

void AnimationUtil::stop(const std::shared_ptr<DisplayObject>& target) {
    if (!target) return;
    if (auto* stoppable = dynamic_cast<IAnimationStoppable*>(target.get())) stoppable->stopAnimation();
    const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(target);
    if (!container) return;
    // A copy of the child list: a stop may change it.
    std::vector<std::shared_ptr<DisplayObject>> children;
    children.reserve(container->children().size());
    for (const auto& child : container->children()) children.push_back(child);
    for (const auto& child : children) {
        if (child->parent() == container) stop(child);
    }
}

}  // namespace lumi
