#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace lumi {

class BaseSpec;
class Object;
class ResourceBundle;
class ResourceManager;
class TextureAtlas;

namespace ui {
class Button;
class ToggleButton;
}  // namespace ui

// Operations that screens share: seeding a screen's view context from a spec, lending a
// sub-view its ancestors' resources, dressing buttons from atlas textures and finding
// ancestors.
class BaseViewUtil {
public:
    // The view's own resource bundle, or none for a display object that is no layout view.
    using BundleOf = std::function<std::shared_ptr<ResourceBundle>(const DisplayObject&)>;

    // Sets in the view context, under the field's name, the spec's value of every readable,
    // non-static field of a flag, integer, number or text type, of the spec's class and of
    // every class it extends (the outermost base first). Entries of those names are
    // overwritten; fields of other types are left out.
    static void initializeViewContext(Object& viewContext, const BaseSpec& spec);
    // The same on a view context held as a value; one that is no object becomes a new one.
    static void initializeViewContext(Value& viewContext, const BaseSpec& spec);

    // Copies into the child view's bundle every resource that an ancestor layout view's bundle
    // holds and the child's does not (same type and name), starting at the outermost ancestor
    // of parent and ending at parent itself, so the nearest ancestor's resource wins only
    // where an outer one had none.
    static void addParentResourceBundle(const DisplayObject& child, const std::shared_ptr<DisplayObject>& parent,
                                        const BundleOf& bundleOf);

    // Declares in the bundle, for every texture id, the atlas the resource manager names for
    // it; an id without one is logged at the error level.
    static void addTextureAtlasReferences(const ResourceManager& resourceManager, ResourceBundle& resourceBundle,
                                          const std::vector<std::string>& textureIds);

    // State skins from the atlas textures named name + "_NonFocus" (up), "_Focus" (hover),
    // "_Select" (down), "_Selected" (down, winning over "_Select") and, when hasDisableState,
    // "_Disable" (disabled). A missing texture leaves that state's skin as it was.
    static void initializeButton(const TextureAtlas& textureAtlas, ui::Button& button, std::string_view name,
                                 bool hasDisableState = true);
    // The same, each texture looked up first in useAtlas when given, then through the
    // resource manager in the atlases of the bundle.
    static void initializeButton2(const ResourceManager& resourceManager,
                                  const std::shared_ptr<ResourceBundle>& resourceBundle, ui::Button& button,
                                  std::string_view name, const TextureAtlas* useAtlas = nullptr,
                                  bool hasDisableState = true);
    // initializeButton, then no icon in the four plain states and, in the four selected states,
    // one image of the atlas texture "PreActPointer" at 0.6 of its size, centred.
    static void initializeRadioButton(const TextureAtlas& textureAtlas, ui::ToggleButton& button,
                                      std::string_view name);

    // The nearest ancestor of child with that name; none when there is none.
    static std::shared_ptr<DisplayObjectContainer> getParentByName(std::string_view name, const DisplayObject& child);
    // The nearest ancestor of child that is a T; none when there is none.
    template <typename T>
    static std::shared_ptr<T> getParentByClass(const DisplayObject& child) {
        for (auto parent = child.parent(); parent; parent = parent->parent()) {
            if (auto match = std::dynamic_pointer_cast<T>(parent)) return match;
        }
        return nullptr;
    }
};

}  // namespace lumi
