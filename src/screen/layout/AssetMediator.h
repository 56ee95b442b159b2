#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "screen/layout/IAssetMediator.h"

namespace lumi {

class ConsoleModel;
class GraphicsContext;
class ResourceBundle;

// A view's asset lookup over its resource bundles, searched in list order; the first bundle
// that gives a result answers.
//
// A texture, in one bundle: a texture resource of that name gives its texture once loaded (a
// resource that finally failed counts as loaded and gives its fallback texture); while it is
// not loaded the bundle gives nothing, and its atlases are not searched. A bundle without such
// a resource gives the sub-texture of that name of any of its atlases. A texture that no
// bundle gives is logged ("Missing texture \"name\".") and replaced by the shared stand-in, a
// 32 x 32 opaque magenta texture made once for the whole run. Atlases, XML and JSON resources
// are found when loaded; a missing one is logged and gives none.
class AssetMediator : public IAssetMediator {
public:
    // graphics: where the stand-in is made, by the first lookup that needs it; console: where
    // the missing names are logged (none: the console's instance).
    explicit AssetMediator(std::shared_ptr<GraphicsContext> graphics = nullptr,
                           std::shared_ptr<ConsoleModel> console = nullptr);

    // The bundles searched, filled by the hosting view.
    std::vector<std::shared_ptr<ResourceBundle>>& resourceBundles() { return bundles_; }
    const std::vector<std::shared_ptr<ResourceBundle>>& resourceBundles() const { return bundles_; }
    void setResourceBundles(std::vector<std::shared_ptr<ResourceBundle>> bundles) { bundles_ = std::move(bundles); }

    std::shared_ptr<Texture> getTexture(std::string_view name) override;
    bool hasTexture(std::string_view name) override;
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) override;
    Value getXml(std::string_view name) override;
    Value getObject(std::string_view name) override;

    // The stand-in of every lookup, made in the given context the first time it is asked for.
    static std::shared_ptr<Texture> placeholderTexture(GraphicsContext* graphics);

private:
    std::shared_ptr<Texture> findTexture(std::string_view name) const;
    void logMissing(std::string_view line) const;

    std::shared_ptr<GraphicsContext> graphics_;
    std::shared_ptr<ConsoleModel> console_;
    std::vector<std::shared_ptr<ResourceBundle>> bundles_;
};

}  // namespace lumi
