#pragma once

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"

namespace lumi {

// The frame clock the effect elements move on: the main scheduler's, the display list's main
// clock; none while there is no scheduler (then they hold still). Asked at each use, so an
// element never keeps a clock that may end before it.
inline FrameClock* mainFrameClock() {
    ProcessManager* scheduler = ProcessManager::instance();
    return scheduler ? &scheduler->clock() : nullptr;
}

}  // namespace lumi
