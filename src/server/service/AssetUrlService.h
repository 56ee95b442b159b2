#pragma once

#include <memory>

#include "server/service/BaseService.h"
#include "server/service/IAssetUrlService.h"

namespace lumi {

class BaseSignal;

// GET "asset_urls", read as raw text. The answer is announced on "AssetUrlsLoadedSignal" from
// a zero-delay wall-clock timer, outside the answer's handling.
class AssetUrlService : public BaseService, public IAssetUrlService {
public:
    static constexpr const char* ASSET_URLS = "asset_urls";

    explicit AssetUrlService(ServiceDependencies dependencies);
    ~AssetUrlService() override;

    void loadAssetUrls() override;
    // "AssetUrlsLoadedSignal", without payload.
    const std::shared_ptr<BaseSignal>& assetUrlsLoaded() const { return loaded_; }

protected:
    bool hasStandardResponse() const override { return false; }
    void handleLoadComplete(const Value& decoded) override;

private:
    std::shared_ptr<BaseSignal> loaded_;
    uint64_t loadedTimer_ = 0;
};

}  // namespace lumi
