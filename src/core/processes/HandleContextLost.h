#pragma once

#include <functional>

#include "core/process/Process.h"

namespace lumi {

// The step that covers the screen with the native splash while the GPU context comes back
// after a loss. The native root sets the two hooks to show and to remove its splash; until
// then they do nothing.
class HandleContextLost : public Process {
public:
    static std::function<void()>& createSplash() {
        static std::function<void()> hook;
        return hook;
    }
    static std::function<void()>& killSplash() {
        static std::function<void()> hook;
        return hook;
    }
};

}  // namespace lumi
