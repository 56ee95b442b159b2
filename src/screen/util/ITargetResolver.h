#pragma once

#include <memory>
#include <string_view>

namespace lumi {

class DisplayObject;
class DisplayObjectContainer;

// Turns names into display objects: animation target names and the first segment of a dotted
// reference («btn.left»). Screens, sub-views and their mediators answer it, with the special
// names "this", "parent" and "view" their own business.
class ITargetResolver {
public:
    virtual ~ITargetResolver() = default;

    // The control of that name, or none; dontWarn keeps a miss out of the log.
    virtual std::shared_ptr<DisplayObject> getControl(std::string_view name, bool dontWarn = false, int index = -1) = 0;
    // The index-th display object of that name below the parent; without a parent, the control
    // of that name as the resolver finds it; none when there is none.
    virtual std::shared_ptr<DisplayObject> findChildByNameR(std::string_view name,
                                                            const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                            int index = 0) = 0;
};

}  // namespace lumi
