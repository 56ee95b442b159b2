/*
 * Interface for reporting app opens, app resumes and named events to a conversion tracker, with
 * data and currency defaulting to a null Value.
 */
#pragma once

#include <string>

#include "platform/value/Value.h"

namespace lumi {

// The ad-exchange conversion tracker.
class IAdXService {
public:
    virtual ~IAdXService() = default;
    virtual void reportAppOpen() = 0;
    virtual void reportAppResume() = 0;
    virtual void reportAppEvent(const std::string& event, const Value& data = Value::null(),
                                const Value& currency = Value::null()) = 0;
};

}  // namespace lumi
