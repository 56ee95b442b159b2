#include "core/view/ViewLayerManager.h"

#include <typeinfo>

#include "platform/error/Error.h"
#include "platform/reflect/QualifiedClassName.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"

namespace lumi {

void ViewLayerManager::setRootView(std::weak_ptr<DisplayObjectContainer> root) {
    root_ = std::move(root);
    // Stays set even when the view later dies: root() then gives null instead of falling back to a
    // root of its own.
    rootGiven_ = true;
}

std::shared_ptr<DisplayObjectContainer> ViewLayerManager::root() const {
    if (rootGiven_) return root_.lock();
    // Built on first use, by const lookups too, which is why ownRoot_ is mutable.
    if (!ownRoot_) {
        auto group = std::make_shared<ui::LayoutGroup>();
        group->setLayout(std::make_shared<ui::AnchorLayout>());
        ownRoot_ = group;
    }
    return ownRoot_;
}

std::shared_ptr<ui::LayoutGroup> ViewLayerManager::addLayer(std::string_view name, bool visible) {
    // hasLayer accepts any container, so a name held by a root child that is no layout group is
    // refused as well.
    if (hasLayer(name)) throw Error("BaseView.addLayer - Layer ID: " + std::string(name) + " already exists.");
    // Anchored to all four edges, so the layer fills the root view; children keep the layout
    // data they bring.
    auto group = std::make_shared<ui::LayoutGroup>();
    group->setLayout(std::make_shared<ui::AnchorLayout>());
    group->setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));
    group->setName(std::string(name));
    group->setVisible(visible);
    // When the given root is gone, the group is still returned but hangs on nothing, so later
    // lookups by its name do not find it.
    if (auto r = root()) r->addChild(group);
    return group;
}

bool ViewLayerManager::hasLayer(std::string_view name) const {
    auto r = root();
    if (!r) return false;
    for (const auto& child : r->children()) {
        if (child->name() == name && dynamic_cast<const DisplayObjectContainer*>(child.get())) return true;
    }
    return false;
}

std::shared_ptr<ui::LayoutGroup> ViewLayerManager::getLayer(std::string_view name) const {
    auto r = root();
    if (!r) return nullptr;
    for (const auto& child : r->children()) {
        // A child of the right name but another type does not end the search; a later layout group
        // of that name can still match.
        if (child->name() != name) continue;
        if (auto group = std::dynamic_pointer_cast<ui::LayoutGroup>(child)) return group;
    }
    return nullptr;
}

std::vector<std::string> ViewLayerManager::layerNames() const {
    std::vector<std::string> names;
    auto r = root();
    if (!r) return names;
    for (const auto& child : r->children()) {
        if (dynamic_cast<const ui::LayoutGroup*>(child.get())) names.push_back(child->name());
    }
    return names;
}

ui::LayoutGroup& ViewLayerManager::layer(std::string_view name) const {
    // The root holds the layer for as long as the caller works on it.
    if (auto group = getLayer(name)) return *group;
    throw Error("BaseView.getLayer - Layer ID: " + std::string(name) + " does not exist.");
}

ViewLayerManager::Child ViewLayerManager::layerAddChild(std::string_view name, const Child& child) {
    return layer(name).addChild(child);
}

ViewLayerManager::Child ViewLayerManager::layerAddChildAt(std::string_view name, const Child& child, int index) {
    return layer(name).addChildAt(child, index);
}

bool ViewLayerManager::layerContains(std::string_view name, const DisplayObject* object) const {
    const ui::LayoutGroup& l = layer(name);
    // Ruling out the layer itself keeps the answer to its children and their descendants, whatever
    // contains() says of the container it is asked on.
    return object != &l && l.contains(object);
}

ViewLayerManager::Child ViewLayerManager::layerGetChildAt(std::string_view name, int index) const {
    return layer(name).getChildAt(index);
}

ViewLayerManager::Child ViewLayerManager::layerGetChildByName(std::string_view name, std::string_view child) const {
    return layer(name).getChildByName(child);
}

int ViewLayerManager::layerGetChildIndex(std::string_view name, const DisplayObject* child) const {
    return layer(name).getChildIndex(child);
}

ViewLayerManager::Child ViewLayerManager::layerRemoveChild(std::string_view name, const Child& child, Dispose dispose) {
    return layer(name).removeChild(child, dispose);
}

ViewLayerManager::Child ViewLayerManager::layerRemoveChildAt(std::string_view name, int index, Dispose dispose) {
    return layer(name).removeChildAt(index, dispose);
}

void ViewLayerManager::layerRemoveChildren(std::string_view name, int first, int last, Dispose dispose) {
    ui::LayoutGroup& l = layer(name);
    // Returning here keeps the default range, 0 to -1, from reaching removeChildren when there is
    // no child to index.
    if (l.numChildren() == 0) return;
    l.removeChildren(first, last, dispose);
}

void ViewLayerManager::layerRemoveAllExcept(std::string_view name, const DisplayObject* keep, Dispose dispose) {
    ui::LayoutGroup& l = layer(name);
    // Collected first: disposing one child may take others off the layer.
    std::vector<Child> others;
    for (const auto& child : l.children()) {
        if (child.get() != keep) others.push_back(child);
    }
    // The copies in the vector keep each child alive until its own turn, even when an earlier
    // disposal dropped it from the layer.
    for (const auto& child : others) l.removeChild(child, dispose);
}

void ViewLayerManager::layerSetChildIndex(std::string_view name, const Child& child, int index) {
    layer(name).setChildIndex(child, index);
}

void ViewLayerManager::layerSortChildren(std::string_view name, const Less& less) { layer(name).sortChildren(less); }

void ViewLayerManager::layerSwapChildren(std::string_view name, const Child& a, const Child& b) {
    layer(name).swapChildren(a, b);
}

void ViewLayerManager::layerSwapChildrenAt(std::string_view name, int a, int b) { layer(name).swapChildrenAt(a, b); }

// A layer with two children gives four lines: the heading, two class names and the dashes. Root
// children that are no layout group are left out.
std::string ViewLayerManager::debugDumpLayers(const ReflectRegistry* classes) const {
    std::string out;
    auto r = root();
    if (!r) return out;
    for (const auto& top : r->children()) {
        const auto* l = dynamic_cast<const ui::LayoutGroup*>(top.get());
        if (!l) continue;
        out += "Layer - " + l->name() + "\n";
        for (const auto& child : l->children()) {
            // typeid needs the object itself to give its dynamic class; applied to the pointer it
            // would name the pointer's type.
            const DisplayObject& object = *child;
            out += qualifiedClassName(typeid(object), classes) + "\n";
        }
        out += std::string(20, '-') + "\n";
    }
    return out;
}

}  // namespace lumi
