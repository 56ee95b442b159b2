/*
 * Keeps one descriptor for each resource class of this library, tying the class to the name it is
 * known by. Each descriptor is a function-local static, built on the first call and returned by
 * reference afterwards, so static initializers elsewhere can use it without depending on start-up
 * order. The template argument supplies the constructor and the instance test, while the text
 * supplies the names, so the two must be changed together.
 */
#include "resources/resources/ResourceTypes.h"

#include "resources/resources/resourceTypes/BinaryDataResource.h"
#include "resources/resources/resourceTypes/BitmapDataResource.h"
#include "resources/resources/resourceTypes/BitmapFontResource.h"
#include "resources/resources/resourceTypes/DataBundleResource.h"
#include "resources/resources/resourceTypes/DataResource.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "resources/resources/resourceTypes/XMLResource.h"

namespace lumi {
namespace {

// Joined to the class name with a dot: json() gets "resources.resourceTypes.JSONResource".
// Changing it changes the full name of every type here.
constexpr const char* kPackage = "resources.resourceTypes";

}  // namespace

// The class name given here has to equal what the class's typeName() returns, because matches()
// compares the two. isInstance() goes by the template argument instead and so accepts derived
// classes too.
const ResourceType& ResourceTypes::json() {
    static const ResourceType type = ResourceType::of<JSONResource>(kPackage, "JSONResource");
    return type;
}

const ResourceType& ResourceTypes::xml() {
    static const ResourceType type = ResourceType::of<XMLResource>(kPackage, "XMLResource");
    return type;
}

const ResourceType& ResourceTypes::dataBundle() {
    static const ResourceType type = ResourceType::of<DataBundleResource>(kPackage, "DataBundleResource");
    return type;
}

const ResourceType& ResourceTypes::soundBundle() {
    static const ResourceType type = ResourceType::of<SoundBundleResource>(kPackage, "SoundBundleResource");
    return type;
}

const ResourceType& ResourceTypes::sound() {
    static const ResourceType type = ResourceType::of<SoundResource>(kPackage, "SoundResource");
    return type;
}

const ResourceType& ResourceTypes::data() {
    static const ResourceType type = ResourceType::of<DataResource>(kPackage, "DataResource");
    return type;
}

const ResourceType& ResourceTypes::binaryData() {
    static const ResourceType type = ResourceType::of<BinaryDataResource>(kPackage, "BinaryDataResource");
    return type;
}

const ResourceType& ResourceTypes::texture() {
    static const ResourceType type = ResourceType::of<TextureResource>(kPackage, "TextureResource");
    return type;
}

const ResourceType& ResourceTypes::textureAtlas() {
    static const ResourceType type = ResourceType::of<TextureAtlasResource>(kPackage, "TextureAtlasResource");
    return type;
}

const ResourceType& ResourceTypes::bitmapFont() {
    static const ResourceType type = ResourceType::of<BitmapFontResource>(kPackage, "BitmapFontResource");
    return type;
}

const ResourceType& ResourceTypes::bitmapData() {
    static const ResourceType type = ResourceType::of<BitmapDataResource>(kPackage, "BitmapDataResource");
    return type;
}

}  // namespace lumi
