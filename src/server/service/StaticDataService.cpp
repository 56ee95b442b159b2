/*
 * Requests the static data and, on the answer, fills the spec store and then reports success with
 * the same value.
 */
#include "server/service/StaticDataService.h"

#include "server/dataModel/spec/IGameSpecs.h"

namespace lumi {

StaticDataService::StaticDataService(ServiceDependencies dependencies, std::shared_ptr<IGameSpecs> specs)
    : BaseService(std::move(dependencies)), specs_(std::move(specs)) {
    _disposeReponses = false;
    addSuppressLoggingEntry(STATIC_DATA_REQUEST);
}

void StaticDataService::getStaticData(ServiceCallback success, ServiceCallback failure) {
    requestURL(STATIC_DATA_REQUEST, {}, HttpMethod::Get, {}, std::move(success), std::move(failure));
}

void StaticDataService::handleLoadComplete(const Value& decoded) {
    // The store is filled first, so the success function runs after it; without a store the caller
    // still gets the answer.
    if (specs_) specs_->initialize(decoded);
    dispatchSuccess({decoded});
}

}  // namespace lumi
