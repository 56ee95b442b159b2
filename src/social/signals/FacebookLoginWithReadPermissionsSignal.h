#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// The outcome of a social-network login that asked for read permissions: one boolean, true when
// the login succeeded.
class FacebookLoginWithReadPermissionsSignal : public BaseSignal {
public:
    FacebookLoginWithReadPermissionsSignal() : BaseSignal(ValueType::boolean()) {}
};

}  // namespace lumi
