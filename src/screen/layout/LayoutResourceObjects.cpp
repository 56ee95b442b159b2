/*
 * Turns a resource definition from a layout into a value the layout can use. resolve compares the
 * class name with the known ones, reads the fields that class needs, asks the asset lookup or the
 * registry for the object, and wraps C++ objects as registry values. Sliced textures take a
 * separate path that checks their ratios first. Failures found here come back as text in the
 * result's error instead of being thrown.
 */
#include "screen/layout/LayoutResourceObjects.h"

#include <array>
#include <cmath>

#include "core/record/Coercion.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/ui/Scale3Textures.h"
#include "platform/ui/Scale9Textures.h"
#include "platform/value/Array.h"
#include "screen/layout/IAssetMediator.h"

namespace lumi {
namespace {

constexpr std::string_view kTexture = "scene.textures.Texture";
constexpr std::string_view kTextureAtlas = "scene.textures.TextureAtlas";
constexpr std::string_view kTextureList = "scene.textures.TextureList";
constexpr std::string_view kScale3 = "control.textures.Scale3Textures";
constexpr std::string_view kScale9 = "control.textures.Scale9Textures";
constexpr std::string_view kXml = "XML";
constexpr std::string_view kObject = "Object";
constexpr std::string_view kListCollection = "control.data.ListCollection";
constexpr std::string_view kHierarchicalCollection = "control.data.HierarchicalCollection";
constexpr std::string_view kAssetMediator = "layout.engine.IAssetMediator";

constexpr std::array<std::string_view, 10> kResourceClasses = {
    kTexture, kTextureAtlas, kTextureList, kScale3, kScale9, kXml, kObject, kListCollection, kHierarchicalCollection,
    kAssetMediator};


// Wrapping can fail, for instance when the registry cannot describe the object; the error then
// names cls and carries the registry's own message.
template <typename T>
LayoutResourceObjects::Resolved wrapped(const ReflectRegistry& registry, const std::shared_ptr<T>& object,
                                        std::string_view cls) {
    const ReflectResult r = registry.wrap(object);
    if (!r.ok()) return {{}, std::string(cls) + " cannot be handed to the layout: " + r.message()};
    return {r.value(), {}};
}

}  // namespace

std::string layoutNameText(const Value& v) {
    if (auto s = v.asString()) return std::string(*s);
    // A name written as the number 12 gives the same text as "12". Other values give an empty
    // text, which the template reader takes to mean that no source was named.
    if (v.isNumber()) return Coercion::toText(v);
    return {};
}

bool LayoutResourceObjects::isResourceClass(std::string_view cls) {
    for (std::string_view name : kResourceClasses)
        if (name == cls) return true;
    return false;
}

LayoutResourceObjects::LayoutResourceObjects(const ReflectRegistry& registry, std::shared_ptr<IAssetMediator> assets)
    : registry_(registry), assets_(std::move(assets)) {}

LayoutResourceObjects::Resolved LayoutResourceObjects::resolve(std::string_view cls, const Value& definition) const {
    if (cls == kTexture) return wrapped(registry_, assets_->getTexture(layoutNameText(definition["textureName"])), cls);
    if (cls == kTextureAtlas) {
        const std::string name = layoutNameText(definition["textureName"]);
        // The atlas is tested before wrapping so that the error names the missing atlas and not
        // just the class.
        auto atlas = assets_->getTextureAtlas(name);
        if (!atlas) return {{}, "Atlas " + name + " not found"};
        return wrapped(registry_, atlas, cls);
    }
    if (cls == kScale3 || cls == kScale9) return slices(cls, definition);
    if (cls == kXml || cls == kObject) {
        const std::string name = layoutNameText(definition["name"]);
        Value found = cls == kXml ? assets_->getXml(name) : assets_->getObject(name);
        if (found.isNullish()) return {{}, std::string(cls) + " " + name + " not found"};
        return {found, {}};
    }
    if (cls == kListCollection || cls == kHierarchicalCollection) {
        // Null or undefined data means a call with no arguments, which leaves the content to the
        // collection's own default; otherwise the data is the single constructor argument.
        const Value data = definition["data"];
        const ReflectResult r = data.isNullish() ? registry_.create(kLayoutElements, cls)
                                                 : registry_.create(kLayoutElements, cls, {data});
        if (!r.ok()) return {{}, "cannot make a " + std::string(cls) + ": " + r.message()};
        return {r.value(), {}};
    }
    if (cls == kAssetMediator) return wrapped(registry_, assets_, cls);
    // The lookup keeps no texture lists, and building one as an element of that name would
    // only fail later and less clearly.
    return {{}, "the resource class " + std::string(cls) + " is not supported: the asset lookup offers no texture lists"};
}

LayoutResourceObjects::Resolved LayoutResourceObjects::slices(std::string_view cls, const Value& definition) const {
    const std::shared_ptr<Texture> texture = assets_->getTexture(layoutNameText(definition["textureName"]));
    const Ref<Array> ratios = definition["scaleRatio"].asArray();
    const std::size_t needed = cls == kScale3 ? 2 : 4;
    std::array<double, 4> r{};
    // Stops at the first ratio that is not a finite number. A missing list fails on the first
    // pass, because NAN takes the place of its entries, so ratios cannot be null after the loop.
    // Entries past the needed count are not checked.
    for (std::size_t i = 0; i < needed; ++i) {
        r[i] = ratios ? Coercion::toNumber(ratios->at(i)) : NAN;
        if (!std::isfinite(r[i]))
            return {{}, std::string(cls) + " needs " + std::to_string(needed) + " numbers in \"scaleRatio\""};
    }
    // [0.3, 0.4] cuts horizontally, and [0.3, 0.4, "vertical"] passes "vertical" on. The size must
    // be exactly 3 for the third entry to count, so a list of four gives "horizontal" again.
    if (cls == kScale3) {
        // Two ratios cut across the width; a third entry names the direction.
        const std::string direction = ratios->size() == 3 ? Coercion::toText(ratios->at(2)) : "horizontal";
        return wrapped(registry_, ui::Scale3Textures::fromRatios(texture, r[0], r[1], direction), cls);
    }
    return wrapped(registry_, ui::Scale9Textures::fromRatios(texture, r[0], r[1], r[2], r[3]), cls);
}

}  // namespace lumi
