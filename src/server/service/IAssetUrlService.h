#pragma once

namespace lumi {

// Asks the game server for its asset addresses and announces the answer on
// "AssetUrlsLoadedSignal"; the addresses themselves are not used.
class IAssetUrlService {
public:
    virtual ~IAssetUrlService() = default;

    virtual void loadAssetUrls() = 0;
};

}  // namespace lumi
