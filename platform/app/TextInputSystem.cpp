/*
 * Holds a process-wide table from stage to text input system, filled by attach and read by
 * forStage.
 */
#include "platform/app/TextInputSystem.h"

#include <unordered_map>

namespace lumi {
namespace {

std::unordered_map<const Stage*, std::shared_ptr<TextInputSystem>>& systems() {
    static std::unordered_map<const Stage*, std::shared_ptr<TextInputSystem>> map;
    return map;
}

}  // namespace

std::shared_ptr<TextInputSystem> TextInputSystem::forStage(const Stage& stage) {
    auto it = systems().find(&stage);
    return it == systems().end() ? nullptr : it->second;
}

void TextInputSystem::attach(const Stage& stage, std::shared_ptr<TextInputSystem> system) {
    systems()[&stage] = std::move(system);
}

// Entries are keyed by address, so a stage must be detached before it is destroyed.
void TextInputSystem::detach(const Stage& stage) { systems().erase(&stage); }

}  // namespace lumi
