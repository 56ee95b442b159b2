#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/LayoutGroup.h"

namespace lumi {

// The named display layers of the game, bottom to top in the order they were added, each a
// layout group of the UI kit with an anchor layout, anchored 0 from the four edges of the root
// view (which lays its children out by their anchors), so that it fills the root view. Screens are placed on a layer by its name; a step placed on
// "hidden" runs there as a process.
//
// A layer name that does not exist is an error: every operation naming one throws lumi::Error
// "BaseView.getLayer - Layer ID: <name> does not exist.".
class ViewLayerManager {
public:
    // The view the layers are added to; held weakly.
    void setRootView(std::weak_ptr<DisplayObjectContainer> root) { root_ = std::move(root); }

    // Adds a named group above the layers added before it. A name already in use is refused
    // with lumi::Error.
    std::shared_ptr<ui::LayoutGroup> addLayer(std::string_view name, bool visible = true);
    bool hasLayer(std::string_view name) const;
    std::shared_ptr<ui::LayoutGroup> getLayer(std::string_view name) const;
    // The layer names, bottom to top.
    std::vector<std::string> layerNames() const;

    // Adds the child on top of the layer.
    void layerAddChild(std::string_view layer, const std::shared_ptr<DisplayObject>& child);
    // The layer's direct child of that name, or none.
    std::shared_ptr<DisplayObject> layerGetChildByName(std::string_view layer, std::string_view child) const;
    // Removes (and when asked disposes) the layer's children from first to last, -1 meaning
    // the last one.
    void layerRemoveChildren(std::string_view layer, int first = 0, int last = -1, Dispose dispose = Dispose::No);
    // Removes (and when asked disposes) every child of the layer but the given one.
    void layerRemoveAllExcept(std::string_view layer, const DisplayObject* keep, Dispose dispose = Dispose::No);

private:
    struct Layer {
        std::string name;
        std::shared_ptr<ui::LayoutGroup> group;
    };

    ui::LayoutGroup& layer(std::string_view name) const;

    std::weak_ptr<DisplayObjectContainer> root_;
    std::vector<Layer> layers_;
};

}  // namespace lumi
