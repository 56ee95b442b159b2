#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A card code that has been shown on the table (one text); one shared instance, which the
// table's parts may announce and follow.
class CardShownSignal : public BaseSignal {
public:
    CardShownSignal() : BaseSignal(ValueType::string()) {}
};

}  // namespace lumi
