#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/service/IFinalUrlSource.h"
#include "server/service/IUrlBuilder.h"

namespace lumi {

// Final URLs straight from the asset URL builder, always as the first attempt (retry 0): what
// the resource manager gives for a path its manifest does not rename.
class AssetUrlFinalUrlSource : public IFinalUrlSource {
public:
    explicit AssetUrlFinalUrlSource(std::shared_ptr<IUrlBuilder> assetUrlBuilder)
        : assetUrlBuilder_(std::move(assetUrlBuilder)) {}

    std::string getFinalUrl(std::string_view path) override {
        return assetUrlBuilder_ ? assetUrlBuilder_->buildUrl(path, {}, 0) : std::string(path);
    }

private:
    std::shared_ptr<IUrlBuilder> assetUrlBuilder_;
};

}  // namespace lumi
