/*
 * Searches a list of resource bundles in order for textures, atlases, XML and JSON, and stops at
 * the first usable result. Null bundles are skipped, and a bundle whose resource is not ready yet
 * is passed over in favour of later ones. When the list is exhausted, the miss goes to the
 * console; a texture request then gets the shared placeholder, the other getters an empty result.
 * No result is cached here, so a later call can find what has loaded since.
 */
#include "screen/layout/AssetMediator.h"

#include <sstream>

#include <pugixml.hpp>

#include "core/model/ConsoleModel.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PlaceholderTextures.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "resources/resources/resourceTypes/XMLResource.h"

namespace lumi {

AssetMediator::AssetMediator(std::shared_ptr<GraphicsContext> graphics, std::shared_ptr<ConsoleModel> console)
    : graphics_(std::move(graphics)), console_(std::move(console)) {}

std::shared_ptr<Texture> AssetMediator::placeholderTexture(GraphicsContext* graphics) {
    // Made once and kept for the rest of the run: every view's missing textures share it.
    static std::shared_ptr<Texture> placeholder;
    // Only the call that finds no placeholder uses its graphics argument; later calls get the same
    // texture whatever context they pass.
    if (!placeholder) {
        if (graphics) {
            placeholder = PlaceholderTextures::magenta(*graphics);
        } else {
            // Static, so that this context outlives the call, as the texture made in it does.
            static GraphicsContext fallback;
            placeholder = PlaceholderTextures::magenta(fallback);
        }
    }
    return placeholder;
}

std::shared_ptr<Texture> AssetMediator::findTexture(std::string_view name) const {
    for (const auto& bundle : bundles_) {
        if (!bundle) continue;
        if (auto resource = bundle->getTexture(name)) {
            // The bundle's own picture of that name is the answer, once it is there.
            if (resource->isLoaded() && resource->texture()) return resource->texture();
            // Skips this bundle's atlases but not the later bundles: if the first holds "hero"
            // unloaded and the second holds it loaded, the second one's texture is returned.
            continue;
        }
        const auto& all = bundle->resourceItems();
        const auto atlases = all.find(ResourceTypes::textureAtlas().fullName());
        if (atlases == all.end()) continue;
        for (const auto& [atlasName, item] : atlases->second) {
            auto resource = std::dynamic_pointer_cast<TextureAtlasResource>(item);
            if (!resource || !resource->textureAtlas()) continue;
            if (auto texture = resource->textureAtlas()->getTexture(name)) return texture;
        }
    }
    return nullptr;
}

std::shared_ptr<Texture> AssetMediator::getTexture(std::string_view name) {
    if (auto texture = findTexture(name)) return texture;
    logMissing("Missing texture \"" + std::string(name) + "\".");
    return placeholderTexture(graphics_.get());
}

// Goes to findTexture directly, because getTexture would log the miss and return the placeholder,
// making every name seem present.
bool AssetMediator::hasTexture(std::string_view name) { return findTexture(name) != nullptr; }

std::shared_ptr<TextureAtlas> AssetMediator::getTextureAtlas(std::string_view name) {
    for (const auto& bundle : bundles_) {
        if (!bundle) continue;
        auto resource = bundle->getTextureAtlas(name);
        if (resource && resource->isLoaded() && resource->textureAtlas()) return resource->textureAtlas();
    }
    logMissing("Missing textureAtlas \"" + std::string(name) + "\".");
    return nullptr;
}

Value AssetMediator::getXml(std::string_view name) {
    for (const auto& bundle : bundles_) {
        if (!bundle) continue;
        auto resource = bundle->getXML(name);
        if (!resource || !resource->xml()) continue;
        std::ostringstream text;
        // Raw format adds no indentation or line breaks, and the XML declaration is left out.
        resource->xml()->save(text, "", pugi::format_raw | pugi::format_no_declaration);
        return Value::xml(text.str());
    }
    logMissing("Missing xml \"" + std::string(name) + "\"");
    return {};
}

Value AssetMediator::getObject(std::string_view name) {
    for (const auto& bundle : bundles_) {
        if (!bundle) continue;
        auto resource = bundle->getJSON(name);
        // Null data counts as a miss, so the search moves on to the next bundle.
        if (resource && !resource->data().isNullish()) return resource->data();
    }
    logMissing("Missing json \"" + std::string(name) + "\"");
    return {};
}

void AssetMediator::logMissing(std::string_view line) const {
    // Resolved at each call, so a console instance that appears later is still used; with none,
    // the line is dropped.
    ConsoleModel* console = console_ ? console_.get() : ConsoleModel::instance();
    if (console) console->logError(line);
}

}  // namespace lumi
