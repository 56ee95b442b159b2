#pragma once

#include <memory>
#include <string>

#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

// What the phase listeners of one transition receive: the object given with the action (its
// body) and whether one was given. Every phase of a transition gets the same wrapper.
//
// The body is a Value, so it is decoded data or an application object (a record, anything
// derived from HostObject). None (undefined or null) is no body. The wrapper is itself a
// HostObject: given back to an action or a cancel it is passed on as it is, not wrapped again.
class StatePayload : public HostObject {
public:
    explicit StatePayload(Value body = {}) : body_(std::move(body)) {}

    // The wrapper for what an action or a cancel was given.
    static std::shared_ptr<StatePayload> wrap(const Value& payload);
    // A received wrapper as the value to hand on to the next action or cancel; none without one.
    static Value asValue(const std::shared_ptr<StatePayload>& payload) {
        return payload ? Value(std::static_pointer_cast<HostObject>(payload)) : Value();
    }

    const Value& body() const { return body_; }
    bool hasBody() const { return !body_.isNullish(); }
    // The body as an application object of class T, or null when it is none or another class.
    template <typename T>
    std::shared_ptr<T> bodyAs() const {
        return body_.asHost<T>();
    }

    std::string describe() const override { return hasBody() ? "[StatePayload with body]" : "[StatePayload]"; }

private:
    Value body_;
};

}  // namespace lumi
