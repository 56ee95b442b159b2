#include "core/view/ViewLayerManager.h"

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/error/Error.h"

namespace lumi {

std::shared_ptr<ui::LayoutGroup> ViewLayerManager::addLayer(std::string_view name, bool visible) {
    if (hasLayer(name)) throw Error("BaseView.addLayer - Layer ID: " + std::string(name) + " already exists.");
    // Anchored to all four edges, so the layer fills the root view; children keep the layout
    // data they bring.
    auto group = std::make_shared<ui::LayoutGroup>();
    group->setLayout(std::make_shared<ui::AnchorLayout>());
    group->setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));
    group->setName(std::string(name));
    group->setVisible(visible);
    layers_.push_back({std::string(name), group});
    if (auto root = root_.lock()) root->addChild(group);
    return group;
}

bool ViewLayerManager::hasLayer(std::string_view name) const {
    for (const auto& l : layers_) {
        if (l.name == name) return true;
    }
    return false;
}

std::shared_ptr<ui::LayoutGroup> ViewLayerManager::getLayer(std::string_view name) const {
    for (const auto& l : layers_) {
        if (l.name == name) return l.group;
    }
    return nullptr;
}

std::vector<std::string> ViewLayerManager::layerNames() const {
    std::vector<std::string> names;
    for (const auto& l : layers_) names.push_back(l.name);
    return names;
}

ui::LayoutGroup& ViewLayerManager::layer(std::string_view name) const {
    for (const auto& l : layers_) {
        if (l.name == name) return *l.group;
    }
    throw Error("BaseView.getLayer - Layer ID: " + std::string(name) + " does not exist.");
}

void ViewLayerManager::layerAddChild(std::string_view name, const std::shared_ptr<DisplayObject>& child) {
    layer(name).addChild(child);
}

std::shared_ptr<DisplayObject> ViewLayerManager::layerGetChildByName(std::string_view name,
                                                                     std::string_view child) const {
    return layer(name).getChildByName(child);
}

void ViewLayerManager::layerRemoveChildren(std::string_view name, int first, int last, Dispose dispose) {
    ui::LayoutGroup& l = layer(name);
    if (l.numChildren() == 0) return;
    l.removeChildren(first, last, dispose);
}

void ViewLayerManager::layerRemoveAllExcept(std::string_view name, const DisplayObject* keep, Dispose dispose) {
    ui::LayoutGroup& l = layer(name);
    std::vector<std::shared_ptr<DisplayObject>> others;
    for (const auto& child : l.children()) {
        if (child.get() != keep) others.push_back(child);
    }
    for (const auto& child : others) l.removeChild(child, dispose);
}

}  // namespace lumi
