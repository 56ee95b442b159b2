/*
 * Reports one event of a user, by type and name, with a value that is null when omitted.
 */
#pragma once

#include <string>

#include "platform/value/Value.h"

namespace lumi {

// The social ad-campaign tracker.
class INanigansService {
public:
    virtual ~INanigansService() = default;
    virtual void trackEvent(const std::string& userId, const std::string& type, const std::string& name,
                            const Value& value = Value::null()) = 0;
};

}  // namespace lumi
