#pragma once

#include "core/signals/PopupSignal.h"

namespace lumi {

// Shows several levels gained at once (a list of level-up awards); the last value is the pop-up's done callback.
class ShowMultiLevelUpSignal : public PopupSignal {
public:
    ShowMultiLevelUpSignal() : PopupSignal(ValueType::array()) {}
};

}  // namespace lumi
