#pragma once

#include <string>

#include "platform/http/HttpRequest.h"
#include "platform/value/Value.h"
#include "server/service/ServiceCallback.h"

namespace lumi {

// A request that waits while another one of its service is in flight: the arguments it was
// made with.
struct QueuedRequest {
    std::string uri;
    Value data;
    HttpMethod method = HttpMethod::Post;
    Value getParams;
    ServiceCallback successCallback;
    ServiceCallback failureCallback;
};

}  // namespace lumi
