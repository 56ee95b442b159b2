#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// A result of the social-network service.
class FacebookServiceSignal : public BaseSignal {
public:
    FacebookServiceSignal() : BaseSignal(ValueType::any()) {}
};

}  // namespace lumi
