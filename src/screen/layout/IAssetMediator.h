#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class Texture;
class TextureAtlas;

// A view's asset lookup: how the layout builder, and the elements and views it builds, find
// textures, atlases, XML and JSON resources and sub-layouts in the view's bundles. Every
// lookup but getTexture says "not found" by giving none; getTexture never does (a stand-in
// texture takes the missing one's place), so a layout with a wrong texture name still builds.
//
// Layouts may hand the lookup itself to an element (the resource class
// "layout.engine.IAssetMediator"), which is how skeleton files reach their textures.
class IAssetMediator {
public:
    virtual ~IAssetMediator() = default;

    // The texture of that name, else the shared stand-in; never null.
    virtual std::shared_ptr<Texture> getTexture(std::string_view name) = 0;
    // The same search, without a stand-in and without a word about a missing name.
    virtual bool hasTexture(std::string_view name) = 0;
    virtual std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) = 0;
    // An XML value (Value::xml), or undefined.
    virtual Value getXml(std::string_view name) = 0;
    // The parsed data of a JSON resource, or undefined.
    virtual Value getObject(std::string_view name) = 0;
    // A sub-layout is the JSON resource of its name followed by "_layout".
    Value getExternalData(std::string_view name) { return getObject(std::string(name) + "_layout"); }

    // Lists of names and textures by prefix, and custom data, are not offered: a layout that
    // asks for them gets none.
    std::vector<std::string> getTextureAtlasNames() const { return {}; }
    std::vector<std::string> getTextureNames() const { return {}; }
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view /*prefix*/) const { return {}; }
    Value getCustomData(std::string_view /*name*/) const { return {}; }
};

}  // namespace lumi
