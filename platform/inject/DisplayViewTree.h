#pragma once

#include <memory>

#include "platform/algorithm/ScratchVector.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/inject/ViewTreeTraits.h"

namespace lumi {

// The display list as the view and mediator maps walk it.
template <>
struct ViewTreeTraits<DisplayObject> {
    static DisplayObject* parent(const DisplayObject& n) { return n.parentPointer(); }
    template <typename F>
    static void forEachChild(const DisplayObject& n, F&& visit) {
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(&n);
        if (!container) return;
        // A snapshot: a visit may change the child list.
        ScratchVector<std::shared_ptr<DisplayObject>> snapshot;
        snapshot->assign(container->children().begin(), container->children().end());
        for (const auto& c : *snapshot) visit(c);
    }
};

}  // namespace lumi
