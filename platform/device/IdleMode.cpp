/*
 * Converts idle modes to and from their names; matching is exact, case included, and an unknown
 * name gives nullopt.
 */
#include "platform/device/IdleMode.h"

namespace lumi {

std::optional<IdleMode> parseIdleMode(std::string_view name) {
    if (name == "keepAwake") return IdleMode::KeepAwake;
    if (name == "normal") return IdleMode::Normal;
    return std::nullopt;
}

const char* idleModeName(IdleMode mode) { return mode == IdleMode::KeepAwake ? "keepAwake" : "normal"; }

}  // namespace lumi
