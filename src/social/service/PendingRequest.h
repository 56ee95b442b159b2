#pragma once

#include <string>

#include "platform/value/Value.h"
#include "server/service/ServiceCallback.h"

namespace lumi {

// One request waiting in a viral service's own queue: its path, its form fields (or none) and
// the caller's functions.
struct PendingRequest {
    std::string requestName;
    Value data;
    ServiceCallback successCallback;
    ServiceCallback failureCallback;
};

}  // namespace lumi
