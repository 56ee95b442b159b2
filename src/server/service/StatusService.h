#pragma once

#include <memory>

#include "server/service/BaseService.h"
#include "server/service/IStatusService.h"

namespace lumi {

class Injector;

// The status requests of the game server, as standard answers with the request layer's
// retries and hooks.
class StatusService : public BaseService, public IStatusService {
public:
    static constexpr const char* STATUS = "mobileversion";
    static constexpr const char* LATEST_STATIC_DATA = "latest_version";

    // `injector` receives the named "staticDataVersion".
    StatusService(ServiceDependencies dependencies, std::weak_ptr<Injector> injector);

    void ping(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void upgradeStaticDataVersion(ServiceCallback success = {}, ServiceCallback failure = {}) override;

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    std::weak_ptr<Injector> injector_;
};

}  // namespace lumi
