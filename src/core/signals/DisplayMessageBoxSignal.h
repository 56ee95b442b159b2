#pragma once

#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Asks for a message box.
class DisplayMessageBoxSignal : public BaseSignal {
public:
    DisplayMessageBoxSignal() : BaseSignal(signal_types::record("MessageBoxData")) {}
};

}  // namespace lumi
