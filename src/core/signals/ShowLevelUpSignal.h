#pragma once

#include "core/signals/PopupSignal.h"
#include "core/signals/SignalTypes.h"

namespace lumi {

// Shows one level gained; the last value is the pop-up's done callback.
class ShowLevelUpSignal : public PopupSignal {
public:
    ShowLevelUpSignal() : PopupSignal(signal_types::record("LevelUpPendingAward")) {}
};

}  // namespace lumi
