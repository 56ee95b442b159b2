/*
 * Asks the game server for its status and for the latest static-data version. Both answers arrive
 * in handleLoadComplete, which tells them apart by the current request and reports success for
 * either.
 */
#include "server/service/StatusService.h"

#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "server/service/StaticDataVersion.h"

namespace lumi {

StatusService::StatusService(ServiceDependencies dependencies, std::weak_ptr<Injector> injector)
    : BaseService(std::move(dependencies)), injector_(std::move(injector)) {}

void StatusService::ping(ServiceCallback success, ServiceCallback failure) {
    requestURL(STATUS, Value(Object::make()), HttpMethod::Get, {}, std::move(success), std::move(failure));
}

void StatusService::upgradeStaticDataVersion(ServiceCallback success, ServiceCallback failure) {
    requestURL(LATEST_STATIC_DATA, Value(Object::make()), HttpMethod::Get, {}, std::move(success), std::move(failure));
}

void StatusService::handleLoadComplete(const Value& decoded) {
    if (getCurrentRequestBase() == LATEST_STATIC_DATA) {
        const auto object = decoded.asObject();
        // Without the key the present binding stays; a null value is bound as null.
        if (object && object->has("staticDataVersion")) {
            // The injector is held weakly: once it is gone nothing is bound, yet success is still
            // dispatched.
            if (auto injector = injector_.lock()) mapStaticDataVersion(*injector, object->get("staticDataVersion"));
        }
    }
    // Comes last, so a success function finds the new version already bound.
    dispatchSuccess({decoded});
}

}  // namespace lumi
