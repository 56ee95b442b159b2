/*
 * Holds the process-wide services that screens pick up when they are made, each in its own static
 * slot behind a function. Setters replace a slot's content, and getters fall back to a default
 * when the slot is empty. Resetting empties the slots, but a screen that already shares a registry
 * keeps it alive.
 */
#include "screen/view/ScreenServices.h"

#include "platform/reflect/ReflectRegistry.h"
#include "screen/util/AnimationManager.h"
#include "platform/time/SystemClock.h"
#include "screen/util/WholeNumberFormatter.h"

namespace lumi {
namespace {

// A static inside a function is built on first use, so the slot is ready even during other
// statics' initialization.
std::shared_ptr<ReflectRegistry>& registrySlot() {
    static std::shared_ptr<ReflectRegistry> registry;
    return registry;
}

const IClock*& clockSlot() {
    static const IClock* clock = nullptr;
    return clock;
}

ScreenServices::NumberFormatterFactory& numberFormatterSlot() {
    static ScreenServices::NumberFormatterFactory factory;
    return factory;
}

ScreenServices::AnimationManagerFactory& factorySlot() {
    static ScreenServices::AnimationManagerFactory factory;
    return factory;
}

}  // namespace

std::shared_ptr<ReflectRegistry> ScreenServices::registry() {
    auto& slot = registrySlot();
    // The empty registry is stored, not just returned, so later callers share it and hasRegistry()
    // turns true from then on.
    if (!slot) slot = std::make_shared<ReflectRegistry>();
    return slot;
}

bool ScreenServices::hasRegistry() { return registrySlot() != nullptr; }

void ScreenServices::setRegistry(std::shared_ptr<ReflectRegistry> registry) { registrySlot() = std::move(registry); }

const IClock& ScreenServices::clock() {
    static const SystemClock machine;
    // The slot does not own its clock; null selects the static machine clock.
    const IClock* set = clockSlot();
    return set ? *set : machine;
}

void ScreenServices::setClock(const IClock* clock) { clockSlot() = clock; }

std::shared_ptr<INumericalFormatter> ScreenServices::makeNumberFormatter(const std::string& abbreviation) {
    if (const auto& factory = numberFormatterSlot()) {
        // A factory may return none for an abbreviation, which also leads to the whole-number
        // formatter.
        if (auto made = factory(abbreviation)) return made;
    }
    return std::make_shared<WholeNumberFormatter>();
}

void ScreenServices::setNumberFormatterFactory(NumberFormatterFactory factory) {
    numberFormatterSlot() = std::move(factory);
}
std::unique_ptr<AnimationManager> ScreenServices::makeAnimationManager() {
    const auto& factory = factorySlot();
    auto made = factory ? factory() : nullptr;
    // A missing factory and one that returns none both end in the default manager.
    return made ? std::move(made) : std::make_unique<AnimationManager>();
}

void ScreenServices::setAnimationManagerFactory(AnimationManagerFactory factory) { factorySlot() = std::move(factory); }

bool ScreenServices::hasAnimationManagerFactory() { return static_cast<bool>(factorySlot()); }

void ScreenServices::reset() {
    registrySlot().reset();
    clockSlot() = nullptr;
    numberFormatterSlot() = nullptr;
    factorySlot() = nullptr;
}

}  // namespace lumi
