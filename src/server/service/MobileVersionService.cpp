/*
 * Requests the server's version and passes the decoded answer on through a signal.
 */
#include "server/service/MobileVersionService.h"

#include "core/signals/BaseSignal.h"
#include "platform/value/Object.h"

namespace lumi {

MobileVersionService::MobileVersionService(ServiceDependencies dependencies, std::shared_ptr<BaseSignal> versionSignal)
    : BaseService(std::move(dependencies)), versionSignal_(std::move(versionSignal)) {}

void MobileVersionService::getMobileVersion() {
    requestURL(MOBILE_VERSION, Value(Object::make()), HttpMethod::Get);
}

void MobileVersionService::handleLoadComplete(const Value& decoded) {
    // The answer is wrapped as the single element of the list, so listeners get it whole, as one
    // argument.
    if (versionSignal_) versionSignal_->dispatch(ValueList{decoded});
}

}  // namespace lumi
