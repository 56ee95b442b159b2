#include "screen/view/ScreenServices.h"

#include "platform/reflect/ReflectRegistry.h"
#include "platform/time/SystemClock.h"

namespace lumi {
namespace {

std::shared_ptr<ReflectRegistry>& registrySlot() {
    static std::shared_ptr<ReflectRegistry> registry;
    return registry;
}

const IClock*& clockSlot() {
    static const IClock* clock = nullptr;
    return clock;
}

}  // namespace

std::shared_ptr<ReflectRegistry> ScreenServices::registry() {
    auto& slot = registrySlot();
    if (!slot) slot = std::make_shared<ReflectRegistry>();
    return slot;
}

void ScreenServices::setRegistry(std::shared_ptr<ReflectRegistry> registry) { registrySlot() = std::move(registry); }

const IClock& ScreenServices::clock() {
    static const SystemClock machine;
    const IClock* set = clockSlot();
    return set ? *set : machine;
}

void ScreenServices::setClock(const IClock* clock) { clockSlot() = clock; }

void ScreenServices::reset() {
    registrySlot().reset();
    clockSlot() = nullptr;
}

}  // namespace lumi
