// The mask of a display object and who owns it (see DisplayObject::mask).
#include <algorithm>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/error/Error.h"

namespace lumi {

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) throw Error("An object cannot mask itself", 0, "ArgumentError");
    // The mask given up goes last, once this object is in its new state: letting go of it may
    // free what it holds.
    std::vector<std::shared_ptr<DisplayObject>> released;
    disownMask(released);
    mask_ = mask;
    if (mask && !keeperOf(*mask, *this)) {
        mask->maskOwners_.push_back(this);
        ownedMask_ = std::move(mask);
    }
}

void DisplayObject::disownMask(std::vector<std::shared_ptr<DisplayObject>>& released) {
    if (!ownedMask_) return;
    std::erase(ownedMask_->maskOwners_, this);
    released.push_back(std::move(ownedMask_));
    ownedMask_.reset();
}

// Walks back from `to`: each of its ancestors (and itself) is kept alive by its parent and by
// the objects that own it as a mask; each of those owners is kept alive the same way, and so
// on, until `from` turns up among the ancestors or nothing is left. Masks are few, so the walk
// is the ancestors of `to` in nearly every case, and then it is walked without a list.
DisplayObject* DisplayObject::keeperOf(const DisplayObject& from, const DisplayObject& to) {
    bool ownedAsMask = false;
    for (const DisplayObject* a = &to; a; a = a->parent_) {
        if (a == &from) return const_cast<DisplayObject*>(&to);
        if (!a->maskOwners_.empty()) ownedAsMask = true;
    }
    if (!ownedAsMask) return nullptr;
    std::vector<DisplayObject*> pending{const_cast<DisplayObject*>(&to)};
    std::vector<const DisplayObject*> seen;
    while (!pending.empty()) {
        DisplayObject* link = pending.back();
        pending.pop_back();
        for (const DisplayObject* a = link; a; a = a->parent_) {
            if (a == &from) return link;
            for (DisplayObject* owner : a->maskOwners_) {
                if (std::find(seen.begin(), seen.end(), owner) != seen.end()) continue;
                seen.push_back(owner);
                pending.push_back(owner);
            }
        }
    }
    return nullptr;
}

}  // namespace lumi
