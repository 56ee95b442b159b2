#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A purchase result of the social-network service.
class FacebookServicePurchaseSignal : public BaseSignal {
public:
    FacebookServicePurchaseSignal() : BaseSignal(ValueType::any()) {}
};

}  // namespace lumi
