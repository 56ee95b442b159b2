/*
 * Gathers stateless helpers that prepare what views work with: they copy a spec's primitive fields
 * into a context object, fill a child's resource bundle from its ancestors, register texture
 * atlases, skin buttons and find an ancestor by name. The button helpers share skinButton, which
 * derives texture names from a base name and differs between callers just in how a texture is
 * looked up. Results go into the objects passed in, apart from the ancestor search, which returns
 * its find.
 */
#include "screen/util/BaseViewUtil.h"

#include <array>

#include "core/model/ConsoleModel.h"
#include "core/record/ClassInfo.h"
#include "platform/display/Image.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/ToggleButton.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {
namespace {

// Flags, both integer kinds, numbers and texts: the values a layout or an expression reads
// as they are.
bool isPrimitiveField(const FieldInfo& field) {
    // The getter is tested here because initializeViewContext calls it without a further check.
    if (field.isStatic || !field.readable || !field.get) return false;
    const ClassInfo* type = field.declaredType();
    return type && type->isPrimitive();
}

struct StateSuffix {
    std::string_view suffix;
    std::string_view state;
};

// In this order, so that "_Selected" overrides "_Select" when both exist.
constexpr std::array<StateSuffix, 4> kStateSuffixes{{
    {"_NonFocus", ui::Button::STATE_UP},
    {"_Focus", ui::Button::STATE_HOVER},
    {"_Select", ui::Button::STATE_DOWN},
    {"_Selected", ui::Button::STATE_DOWN},
}};
// Kept out of the table because it applies only when the caller says the button has a disabled
// state.
constexpr StateSuffix kDisabledSuffix{"_Disable", ui::Button::STATE_DISABLED};

// The lookup is a parameter so that a single atlas and the resource manager can both serve. For
// the name "Buy" it is asked for "Buy_NonFocus", "Buy_Focus" and so on; a texture not found leaves
// that state's skin as it was.
template <typename Lookup>
void skinButton(ui::Button& button, std::string_view name, bool hasDisableState, const Lookup& lookup) {
    auto apply = [&](const StateSuffix& s) {
        std::shared_ptr<Texture> texture = lookup(std::string(name) + std::string(s.suffix));
        if (texture) button.setSkinForState(s.state, std::make_shared<Image>(std::move(texture)));
    };
    for (const StateSuffix& s : kStateSuffixes) apply(s);
    if (hasDisableState) apply(kDisabledSuffix);
}

}  // namespace

void BaseViewUtil::initializeViewContext(Object& viewContext, const BaseSpec& spec) {
    std::vector<const ClassInfo*> chain;
    // The chain is collected from the spec's own class up to its root, then walked backwards. Base
    // fields are written first, so a field that a derived class declares again under the same name
    // overwrites the base's value.
    for (const ClassInfo* c = &spec.reflectedClass(); c; c = c->superclass()) chain.push_back(c);
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        for (const FieldInfo& field : (*c)->ownFields()) {
            if (isPrimitiveField(field)) viewContext.set(field.name, field.get(spec));
        }
    }
}

void BaseViewUtil::initializeViewContext(Value& viewContext, const BaseSpec& spec) {
    Ref<Object> context = viewContext.asObject();
    // An existing object is filled in place and keeps its other members; any other value is
    // replaced by a new object.
    if (!context) {
        context = Object::make();
        viewContext = Value(context);
    }
    initializeViewContext(*context, spec);
}

void BaseViewUtil::addParentResourceBundle(const DisplayObject& child, const std::shared_ptr<DisplayObject>& parent,
                                           const BundleOf& bundleOf) {
    const std::shared_ptr<ResourceBundle> target = bundleOf(child);
    if (!target) return;
    std::vector<std::shared_ptr<DisplayObject>> ancestors;
    for (std::shared_ptr<DisplayObject> at = parent; at; at = at->parent()) ancestors.push_back(at);

    // Starts from a copy of the child's own resources, and emplace does not overwrite, so those
    // win over any ancestor's. Among the ancestors the outermost goes first: if the parent and
    // grandparent both hold "bg" of one type and the child does not, the grandparent's is taken.
    ResourceBundle::Resources items = target->resourceItems();
    for (auto at = ancestors.rbegin(); at != ancestors.rend(); ++at) {
        const std::shared_ptr<ResourceBundle> source = bundleOf(**at);
        // An ancestor may have no bundle or share the child's, and then it has nothing to add.
        if (!source || source == target) continue;
        for (const auto& [type, byName] : source->resourceItems()) {
            auto& into = items[type];
            for (const auto& [name, resource] : byName) into.emplace(name, resource);
        }
    }
    target->setResourceItems(std::move(items));
}

void BaseViewUtil::addTextureAtlasReferences(const ResourceManager& resourceManager, ResourceBundle& resourceBundle,
                                             const std::vector<std::string>& textureIds) {
    for (const std::string& id : textureIds) {
        // An id without an atlas is logged and the loop goes on, so one unknown id does not hold
        // up the rest.
        if (std::optional<std::string> atlas = resourceManager.getAtlasByTextureId(id)) {
            resourceBundle.addTextureAtlas(*atlas);
        } else if (const auto& console = resourceManager.collaborators().console) {
            console->logError("getAtlasByTextureId returned NULL for textureId: " + id);
        }
    }
}

void BaseViewUtil::initializeButton(const TextureAtlas& textureAtlas, ui::Button& button, std::string_view name,
                                    bool hasDisableState) {
    skinButton(button, name, hasDisableState, [&](const std::string& id) { return textureAtlas.getTexture(id); });
}

void BaseViewUtil::initializeButton2(const ResourceManager& resourceManager,
                                     const std::shared_ptr<ResourceBundle>& resourceBundle, ui::Button& button,
                                     std::string_view name, const TextureAtlas* useAtlas, bool hasDisableState) {
    skinButton(button, name, hasDisableState, [&](const std::string& id) {
        // The choice is made for each texture: one that the given atlas lacks comes from the
        // resource manager, so a single button can mix both sources.
        std::shared_ptr<Texture> texture = useAtlas ? useAtlas->getTexture(id) : nullptr;
        return texture ? texture : resourceManager.getTextureFromAtlas(id, resourceBundle);
    });
}

void BaseViewUtil::initializeRadioButton(const TextureAtlas& textureAtlas, ui::ToggleButton& button,
                                         std::string_view name) {
    initializeButton(textureAtlas, button, name);
    // The unselected states lose their icons, so that the pointer set below marks selection.
    for (std::string_view state : {ui::Button::STATE_UP, ui::Button::STATE_DOWN, ui::Button::STATE_HOVER,
                                   ui::Button::STATE_DISABLED}) {
        button.setIconForState(state, nullptr);
    }
    std::shared_ptr<Texture> texture = textureAtlas.getTexture("PreActPointer");
    // Without the pointer texture the selected icons and the alignment stay as they were, though
    // the skins are already set and the unselected icons cleared.
    if (!texture) return;
    // One image serves the four selected states: only one of them shows at a time.
    auto pointer = std::make_shared<Image>(std::move(texture));
    // Set once for all four states, since they share this image.
    pointer->setScale(0.6);
    for (std::string_view state : {ui::ToggleButton::STATE_UP_AND_SELECTED, ui::ToggleButton::STATE_DOWN_AND_SELECTED,
                                   ui::ToggleButton::STATE_HOVER_AND_SELECTED,
                                   ui::ToggleButton::STATE_DISABLED_AND_SELECTED}) {
        button.setIconForState(state, pointer);
    }
    button.setHorizontalAlign(ui::HorizontalAlign::Center);
    button.setVerticalAlign(ui::VerticalAlign::Middle);
}

std::shared_ptr<DisplayObjectContainer> BaseViewUtil::getParentByName(std::string_view name,
                                                                     const DisplayObject& child) {
    // Starts at the parent, so the child's own name does not count, and the nearest ancestor of
    // that name wins.
    for (auto parent = child.parent(); parent; parent = parent->parent()) {
        if (parent->name() == name) return parent;
    }
    return nullptr;
}

}  // namespace lumi
