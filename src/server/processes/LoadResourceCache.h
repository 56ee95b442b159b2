#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/process/Process.h"

namespace lumi {

class IResourceCache;
class IResourceManager;

// Brings the device's bundle cache up to date, when the device loads its assets as bundles:
// the application's manifest "Amf/<profile>/Manifest.json" when the cache took another
// application version (or none), then the uploaded-assets manifest
// "Amf/Uploaded/<static-data version>/<profile>/Manifest.json" when it took another
// static-data version. A manifest that fails leaves its part of the cache as it was, and a
// failing application manifest skips the uploaded one; the step completes either way.
class LoadResourceCache : public Process {
public:
    LoadResourceCache();
    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    void checkUploaded();
    void finish();
    void release();
    std::string staticDataVersion() const;

    std::shared_ptr<IResourceCache> cache_;
    std::shared_ptr<IResourceManager> resources_;
    std::string appVersion_;
    std::string profileName_;
    bool useBundles_ = false;
    std::optional<std::string> heldManifest_;
};

}  // namespace lumi
