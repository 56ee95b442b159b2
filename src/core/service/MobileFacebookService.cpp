#include "core/service/MobileFacebookService.h"

#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"

namespace lumi {

void MobileFacebookService::inject(Injector& injector) { injector.fill(scheduler_); }

void MobileFacebookService::init(std::function<void()>, std::function<void()> failure) { later(std::move(failure)); }

void MobileFacebookService::login(std::function<void()>, std::function<void()> failure) { later(std::move(failure)); }

void MobileFacebookService::later(std::function<void()> call) {
    if (!call) return;
    if (auto scheduler = scheduler_.lock()) {
        scheduler->delayCall(std::move(call), 0);
    } else {
        call();
    }
}

}  // namespace lumi
