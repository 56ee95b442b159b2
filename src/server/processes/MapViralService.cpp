/*
 * Passes the login model's network to the viral service and completes at once.
 */
#include "server/processes/MapViralService.h"

#include "core/service/ViralServiceSelector.h"
#include "platform/inject/Injector.h"
#include "server/model/LoginModel.h"

namespace lumi {

void MapViralService::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(loginModel_);
    injector.fill(viral_);
}

void MapViralService::onReady() {
    // Another kind of viral service, or a missing one, fails the cast and is left as it is.
    if (auto selector = std::dynamic_pointer_cast<ViralServiceSelector>(viral_); selector && loginModel_) {
        selector->setService(loginModel_->sn());
    }
    dispatchComplete();
}

}  // namespace lumi
