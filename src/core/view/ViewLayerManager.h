#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/LayoutGroup.h"

namespace lumi {

class ReflectRegistry;

// The named display layers of the game, bottom to top in the order they were added, each a
// layout group of the UI kit with an anchor layout, anchored 0 from the four edges of the root
// view (which lays its children out by their anchors), so that it fills the root view. Screens
// are placed on a layer by its name; a step placed on "hidden" runs there as a process.
//
// The layers are the root view's children and nothing else: every lookup asks the root, so
// the manager keeps no list that could disagree with the display tree. Until a root view is
// given the manager lays its layers on a root of its own.
//
// A layer name that does not exist is an error: every layer operation naming one throws
// lumi::Error "BaseView.getLayer - Layer ID: <name> does not exist." before it changes
// anything. Past the lookup each operation is the display list's own, with its rules for
// indices, containment and disposal (an index out of range throws lumi::Error).
class ViewLayerManager {
public:
    using Child = DisplayObjectContainer::Child;
    using Less = std::function<bool(const DisplayObject&, const DisplayObject&)>;

    // The view the layers are added to; held weakly. Give it before the first layer.
    void setRootView(std::weak_ptr<DisplayObjectContainer> root);

    // Adds a named layer above the layers added before it. A name already in use is refused
    // with lumi::Error, so that one name always means one layer.
    std::shared_ptr<ui::LayoutGroup> addLayer(std::string_view name, bool visible = true);
    // Whether the root has a container of that name; never throws.
    bool hasLayer(std::string_view name) const;
    // The layer of that name, or none; never throws.
    std::shared_ptr<ui::LayoutGroup> getLayer(std::string_view name) const;
    // The layer names, bottom to top.
    std::vector<std::string> layerNames() const;

    // The child, as added (held by value: a temporary handed in may not outlive the call).
    Child layerAddChild(std::string_view layer, const Child& child);
    Child layerAddChildAt(std::string_view layer, const Child& child, int index);
    // Whether the object is a child of the layer or a descendant of one.
    bool layerContains(std::string_view layer, const DisplayObject* object) const;
    Child layerGetChildAt(std::string_view layer, int index) const;
    // The layer's first direct child of that name, or none.
    Child layerGetChildByName(std::string_view layer, std::string_view child) const;
    // -1 when it is not the layer's child.
    int layerGetChildIndex(std::string_view layer, const DisplayObject* child) const;
    Child layerRemoveChild(std::string_view layer, const Child& child, Dispose dispose = Dispose::No);
    Child layerRemoveChildAt(std::string_view layer, int index, Dispose dispose = Dispose::No);
    // Removes (and when asked disposes) the layer's children from first to last, -1 meaning
    // the last one; an empty layer is left as it is.
    void layerRemoveChildren(std::string_view layer, int first = 0, int last = -1, Dispose dispose = Dispose::No);
    // Removes (and when asked disposes) every child of the layer but the given one, in index
    // order; the kept child stays where it was. When it is not on the layer, every child goes.
    void layerRemoveAllExcept(std::string_view layer, const DisplayObject* keep, Dispose dispose = Dispose::No);
    void layerSetChildIndex(std::string_view layer, const Child& child, int index);
    void layerSortChildren(std::string_view layer, const Less& less);
    void layerSwapChildren(std::string_view layer, const Child& a, const Child& b);
    void layerSwapChildrenAt(std::string_view layer, int a, int b);

    // What each layer holds: per layer the line "Layer - " and its name, one line per child
    // with the child's class (its registered name when the registry knows it), then a line of
    // 20 dashes.
    std::string debugDumpLayers(const ReflectRegistry* classes = nullptr) const;

private:
    std::shared_ptr<DisplayObjectContainer> root() const;
    ui::LayoutGroup& layer(std::string_view name) const;

    std::weak_ptr<DisplayObjectContainer> root_;
    bool rootGiven_ = false;
    // The stand-in root of a manager that was given none.
    mutable std::shared_ptr<DisplayObjectContainer> ownRoot_;
};

}  // namespace lumi
