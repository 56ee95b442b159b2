#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// The device profile changed; HUD bars lay themselves out again.
class DeviceProfileChangedSignal : public BaseSignal {
public:
    DeviceProfileChangedSignal() : BaseSignal(signal_types::record("DeviceProfile")) {}
};

}  // namespace lumi
