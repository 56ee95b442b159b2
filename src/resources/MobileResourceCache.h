#pragma once

#include <memory>

#include "core/service/IResourceCache.h"

namespace lumi {

class Injector;
class ProcessManager;

// The device's cache of asset bundles, as far as the session flow drives it: the two recorded
// versions in memory, and manifests taken without keeping anything on the device (each load
// and update succeeds on the next frame).
class MobileResourceCache : public IResourceCache {
public:
    void inject(Injector& injector);

    const std::optional<std::string>& version() const override { return version_; }
    void setVersion(std::optional<std::string> version) override { version_ = std::move(version); }
    const std::optional<std::string>& staticDataVersion() const override { return staticDataVersion_; }
    void setStaticDataVersion(std::optional<std::string> version) override { staticDataVersion_ = std::move(version); }

    void load(const Value& manifest, std::function<void()> success, std::function<void()> failure) override;
    void update(const Value& manifest, std::function<void()> success, std::function<void()> failure) override;

    // The number of manifests taken, for tests.
    int loads() const { return loads_; }
    int updates() const { return updates_; }

private:
    void later(std::function<void()> call);

    std::optional<std::string> version_;
    std::optional<std::string> staticDataVersion_;
    std::weak_ptr<ProcessManager> scheduler_;
    int loads_ = 0;
    int updates_ = 0;
};

}  // namespace lumi
