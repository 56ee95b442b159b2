#include "core/controller/IStatsController.h"

#include <algorithm>
#include <vector>

namespace lumi {
namespace {

// Every live service in construction order; the last is the instance.
std::vector<IStatsController*>& live() {
    static std::vector<IStatsController*> services;
    return services;
}

}  // namespace

IStatsController::IStatsController() { live().push_back(this); }

IStatsController::~IStatsController() {
    auto& services = live();
    services.erase(std::remove(services.begin(), services.end(), this), services.end());
}

IStatsController* IStatsController::instance() { return live().empty() ? nullptr : live().back(); }

}  // namespace lumi
