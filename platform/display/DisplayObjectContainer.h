#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace lumi {

// A display object with children, drawn in child order (the last on top).
//
// Events: adding a child dispatches "added" on it (bubbling, so an ancestor sees its
// descendants' additions and tells its own by the event's target) and, when the container is
// on the stage, "addedToStage" on the child and every descendant (not bubbling). Removing
// dispatches "removed" and "removedFromStage" the same way, while the child is still linked.
//
// Index errors, adding an object to itself or to its own descendant, and adding a stage throw
// lumi::Error and change nothing.
class DisplayObjectContainer : public DisplayObject {
public:
    using Child = std::shared_ptr<DisplayObject>;

    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Adding a child of another container moves it; adding a child again moves it to the top.
    const Child& addChild(const Child& child);
    const Child& addChildAt(const Child& child, int index);
    // Removing an object that is not a child does nothing (apart from disposing it when asked).
    Child removeChild(const Child& child, Dispose dispose = Dispose::No);
    Child removeChildAt(int index, Dispose dispose = Dispose::No);
    // Removes the children from begin to end inclusive; end -1 means the last child.
    void removeChildren(int begin = 0, int end = -1, Dispose dispose = Dispose::No);

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<Child>& children() const { return children_; }
    const Child& getChildAt(int index) const;
    // The first direct child of that name; none when there is no such child.
    Child getChildByName(std::string_view name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const Child& child, int index);
    void swapChildren(const Child& a, const Child& b);
    void swapChildrenAt(int a, int b);
    // A stable sort: children that compare equal keep their order. Safe with any comparison:
    // one that is no strict order still gives a permutation of the same children, and one that
    // throws leaves the order as it was (the error reaches the caller). One that adds or
    // removes children gets an Error, and the children stay as it left them.
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // The object itself or one of its descendants.
    bool contains(const DisplayObject* object) const;

    // A clipping rectangle in this container's space (a scroll rectangle): children are
    // drawn and hit only inside it.
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r) { clipRect_ = r; }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    bool containsPoint(const Point& local) const override;
    void dispose() override;
    void render(Painter& painter) const override;
    void collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const override;

    // Dispatches the event on this object and on every descendant, parents before children.
    // The list of receivers is fixed first; one that leaves the tree meanwhile is skipped.
    void broadcastEvent(Event& event);

private:
    void checkIndex(int index, int size) const;
    static void collect(DisplayObject& object, std::vector<std::shared_ptr<DisplayObject>>& out);

    std::vector<Child> children_;
    std::optional<Rectangle> clipRect_;
};

}  // namespace lumi
