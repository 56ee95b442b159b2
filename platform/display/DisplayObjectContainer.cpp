/*
 * Holds an ordered list of children and keeps it in step with each child's raw parent pointer.
 * List order is drawing order, so hit tests walk it backwards to find the topmost object first.
 * Adding and removing dispatch events in the middle of the change, and listeners may alter the
 * tree, so the code holds its own handles and checks the links again after a dispatch. Stage
 * events go to a whole branch through broadcastEvent(), while bounds, hits, drawing and mask
 * rectangles are gathered from the children.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/algorithm/ScratchVector.h"
#include "platform/algorithm/StableOrder.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"

namespace lumi {

DisplayObjectContainer::DisplayObjectContainer() = default;

// Children may outlive the container through other handles, so their raw parent pointers are
// cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::checkIndex(int index, int size) const {
    if (index < 0 || index >= size) {
        throw Error("Invalid child index " + std::to_string(index) + " (" + std::to_string(size) + " children)", 0,
                    "RangeError");
    }
}

// A child already here is moved, not inserted, so its last valid index is one lower: with three
// children, a new one goes to index 3 and an existing one moves to index 2.
const DisplayObjectContainer::Child& DisplayObjectContainer::addChild(const Child& child) {
    return addChildAt(child, numChildren() - (child && child->parent_ == this ? 1 : 0));
}

const DisplayObjectContainer::Child& DisplayObjectContainer::addChildAt(const Child& child, int index) {
    // Masks whose ownership this addition ends, let go of once it is complete.
    std::vector<Child> released;
    if (!child) throw Error("Cannot add a missing child", 0, "ArgumentError");
    if (child->isStage_) throw Error("A stage cannot be added to a container", 0, "ArgumentError");
    if (child.get() == this) throw Error("An object cannot be added as a child of itself", 0, "ArgumentError");
    if (auto* self = dynamic_cast<DisplayObjectContainer*>(child.get()); self && self->contains(this)) {
        throw Error("An object cannot be added as a child of its own descendant", 0, "ArgumentError");
    }
    if (child->parent_ == this) {
        setChildIndex(child, index);
        return child;
    }
    // An index equal to the child count is allowed here and appends; checkIndex() would reject it,
    // so it is called only to throw.
    if (index < 0 || index > numChildren()) checkIndex(index, numChildren());
    Child keep = child;
    keep->removeFromParent();
    // A listener of the removal may have added the object elsewhere; inserting it here as well
    // would list it under two parents.
    if (keep->parent_) {
        throw Error("The object was given another parent while it was being moved", 0, "IllegalOperationError");
    }
    // Listeners of the removal may have changed this container.
    index = std::min(index, numChildren());
    // A child that keeps this container alive through masks that it (or something in it)
    // owns would keep itself alive once added: the ownership that closes the loop ends, the
    // mask still applying.
    for (DisplayObject* keeper; (keeper = keeperOf(*keep, *this)) && keeper->ownsMask();) keeper->disownMask(released);
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    keep->dispatchEventWith(Event::ADDED, true);
    // The parent is tested again because a listener of ADDED may already have taken the child out.
    if (isOnStage() && keep->parent_ == this) {
        Event e(Event::ADDED_TO_STAGE);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(keep.get())) {
            c->broadcastEvent(e);
        } else {
            keep->dispatchEvent(e);
        }
    }
    return child;
}

// An object that is not a child is handed back without any removal event, but is still disposed
// when asked.
DisplayObjectContainer::Child DisplayObjectContainer::removeChild(const Child& child, Dispose dispose) {
    int i = getChildIndex(child.get());
    if (i >= 0) return removeChildAt(i, dispose);
    if (child && dispose == Dispose::Yes) child->dispose();
    return child;
}

DisplayObjectContainer::Child DisplayObjectContainer::removeChildAt(int index, Dispose dispose) {
    checkIndex(index, numChildren());
    Child child = children_[static_cast<std::size_t>(index)];
    // Both events go out while the child is still linked, so listeners can still reach its parent
    // and stage. The index may be out of date afterwards, which is why the child is searched for
    // again.
    child->dispatchEventWith(Event::REMOVED, true);
    if (isOnStage()) {
        Event e(Event::REMOVED_FROM_STAGE);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            c->broadcastEvent(e);
        } else {
            child->dispatchEvent(e);
        }
    }
    // Listeners may have moved the child meanwhile; unlink it only where it still is.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    if (dispose == Dispose::Yes) child->dispose();
    return child;
}

// The range includes end, and an end that is negative or too large means the last child. Each
// removal shifts the rest down, so the same index is removed repeatedly: with five children, begin
// 1 and end 3 remove index 1 three times. The count is tested each round because listeners may
// remove children too.
void DisplayObjectContainer::removeChildren(int begin, int end, Dispose dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    if (numChildren() == 0 && begin == 0) return;
    checkIndex(begin, numChildren());
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

const DisplayObjectContainer::Child& DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren());
    return children_[static_cast<std::size_t>(index)];
}

DisplayObjectContainer::Child DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the position after the move: in A B C D, moving A to 2 first leaves B C D, then
// gives B C A D. No events are sent.
void DisplayObjectContainer::setChildIndex(const Child& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) throw Error("The object is not a child of this container", 0, "ArgumentError");
    checkIndex(index, numChildren());
    if (old == index) return;
    // The argument may refer to a slot of this very list, which the erase shifts, so the handle is
    // copied first.
    Child keep = child;
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const Child& a, const Child& b) {
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0) throw Error("Both objects must be children of this container", 0, "ArgumentError");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    checkIndex(a, numChildren());
    checkIndex(b, numChildren());
    std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
}

// Comparisons come from game code and from data, so the order is taken with `stableOrder`
// (safe whatever the comparison answers) over a copy, and the child list is replaced only once
// it is complete.
void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    if (!less) throw Error("Sorting children needs a comparison", 0, "ArgumentError");
    // Held strongly, so that a comparison that removes a child cannot free what the sort reads.
    const std::vector<Child> work = children_;
    const std::size_t n = work.size();
    const auto order = stableOrder(n, [&](std::size_t a, std::size_t b) { return less(*work[a], *work[b]); });
    if (children_ != work)
        throw Error("The children changed while they were being sorted", 0, "IllegalOperationError");
    std::vector<Child> sorted;
    sorted.reserve(n);
    // The order holds indices into the copy: A B C with order 2, 0, 1 becomes C A B.
    for (std::size_t index : order) sorted.push_back(work[index]);
    children_.swap(sorted);
}

// Walks up from the object, so a container contains itself; addChildAt() and broadcastEvent() use
// this to test branches.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::bounds(const DisplayObject* targetSpace) const {
    if (children_.empty()) return DisplayObject::bounds(targetSpace);
    Rectangle r;
    bool first = true;
    for (const auto& c : children_) {
        Rectangle b = c->bounds(targetSpace);
        // The first box seeds the union, so the starting value of r cannot stretch it: boxes from
        // 10 to 30 and from 25 to 60 give 10 to 60.
        if (first) {
            r = b;
            first = false;
        } else {
            r = Rectangle::fromEdges(std::min(r.left(), b.left()), std::min(r.top(), b.top()),
                                     std::max(r.right(), b.right()), std::max(r.bottom(), b.bottom()));
        }
    }
    return r;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(const Point& local) {
    if (!visible() || !touchable() || isDisposed()) return nullptr;
    if (!hitTestMask(local)) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    for (auto i = children_.size(); i-- > 0;) {
        Child child = children_[i];  // a listener-free walk, but hold the child anyway
        // A child that serves as this container's mask only shapes the others and is not a target
        // itself.
        if (child.get() == mask().get()) continue;
        const Matrix& m = child->transformationMatrix();
        // A child scaled to 0 has no inverse matrix and covers no area.
        if (m.determinant() == 0) continue;
        if (auto hit = child->hitTest(m.inverted().transform(local))) return hit;
    }
    return nullptr;
}

// Unlike hitTest(), this ignores visibility, touchability and masks, which is what a container
// used as a mask needs.
bool DisplayObjectContainer::containsPoint(const Point& local) const {
    if (clipRect_ && !clipRect_->contains(local)) return false;
    for (const auto& c : children_) {
        const Matrix& m = c->transformationMatrix();
        if (m.determinant() == 0) continue;
        if (c->containsPoint(m.inverted().transform(local))) return true;
    }
    return false;
}

void DisplayObjectContainer::dispose() {
    if (isDisposed()) return;
    auto keep = weak_from_this().lock();
    DisplayObject::dispose();
    // Each child removes itself from children_ as it is disposed, so the loop runs over a copy. A
    // child that was disposed earlier returns at once and stays linked; the lines after the loop
    // unlink it.
    std::vector<Child> children = children_;
    for (auto i = children.size(); i-- > 0;) children[i]->dispose();
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

void DisplayObjectContainer::render(Painter& painter) const {
    if (clipRect_) painter.pushClip(*clipRect_);
    for (const auto& c : children_) painter.drawObject(*c);
    if (clipRect_) painter.popClip();
}

void DisplayObjectContainer::collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const {
    // Rectangles already in the list were put there for other objects, so the clip narrows only
    // those from here on: a child spanning 0 to 100 under a clip from 20 to 60 yields 20 to 60.
    std::size_t first = out.size();
    for (const auto& c : children_) c->collectMaskRects(c->transformationMatrix().concat(toTarget), out);
    if (clipRect_) {
        Rectangle clip = toTarget.transformBounds(*clipRect_);
        for (std::size_t i = first; i < out.size(); ++i) out[i] = out[i].intersection(clip);
        std::erase_if(out, [](const Rectangle& r) { return r.isEmpty(); });
    }
}

void DisplayObjectContainer::collect(DisplayObject& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (const auto& child : c->children_) {
            out.push_back(child);
            collect(*child, out);
        }
    }
}

// The receivers are collected before the first dispatch, so objects added by a listener are not
// visited, and the strong handles keep removed ones valid until they are checked. The container
// hears the event first, then its descendants, each parent before its children.
void DisplayObjectContainer::broadcastEvent(Event& event) {
    ScratchVector<std::shared_ptr<DisplayObject>> receivers;
    auto self = weak_from_this().lock();
    collect(*this, *receivers);
    dispatchEvent(event);
    for (auto& r : *receivers) {
        // Skip an object taken out of this branch by an earlier receiver.
        if (!contains(r.get()) || r->isDisposed()) continue;
        r->dispatchEvent(event);
    }
}

}  // namespace lumi
