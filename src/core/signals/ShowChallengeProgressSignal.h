#pragma once

#include "core/signals/PopupSignal.h"

namespace lumi {

// Shows the progress of a challenge by index; the last value is the pop-up's done callback.
class ShowChallengeProgressSignal : public PopupSignal {
public:
    ShowChallengeProgressSignal() : PopupSignal(ValueType::int32()) {}
};

}  // namespace lumi
