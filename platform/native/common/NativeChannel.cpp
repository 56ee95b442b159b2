/*
 * Ties a service's queued work and problem reports to one life token, which the pump receives with
 * each piece of work.
 */
#include "platform/native/common/NativeChannel.h"

#include <stdexcept>

namespace lumi {

NativeChannel::NativeChannel(std::string service, NativeWiring wiring)
    : service_(std::move(service)), wiring_(std::move(wiring)) {
    if (!wiring_.pump) throw std::invalid_argument("a native service needs the native pump");
    // Filled in once here, so report can call the handler without testing it.
    if (!wiring_.report) wiring_.report = reportThroughUncaughtErrors();
}

void NativeChannel::post(int frames, NativePump::Work work) const {
    if (!life_) return;
    wiring_.pump->post(life_, frames, std::move(work));
}

// Needs no life token, which lets live report calls made after dispose.
void NativeChannel::report(std::string message) const { wiring_.report({service_, std::move(message)}); }

bool NativeChannel::live(std::string_view operation) const {
    if (life_) return true;
    report(std::string(operation) + " called after dispose");
    return false;
}

}  // namespace lumi
