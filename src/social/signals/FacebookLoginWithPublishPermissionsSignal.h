#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// The outcome of a social-network login that asked for publish permissions: one boolean, true when
// the login succeeded.
class FacebookLoginWithPublishPermissionsSignal : public BaseSignal {
public:
    FacebookLoginWithPublishPermissionsSignal() : BaseSignal(ValueType::boolean()) {}
};

}  // namespace lumi
