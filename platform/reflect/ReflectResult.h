#pragma once

#include <string>
#include <utility>

#include "platform/value/Value.h"

namespace lumi {

// The outcome of a by-name request. Nothing here throws across the boundary: data may name any
// class, property or operation and hand over any value, and the caller decides how to report
// what went wrong (the layout builder retries or stops the build, the animation engine logs
// and goes on).
enum class ReflectStatus {
    Ok,
    NoSuchClass,      // no class of that name in the group
    CannotConstruct,  // no constructor form takes these arguments (or more than nine), or it failed
    NotAnInstance,    // the target is no object of a class of this registry
    NoSuchProperty,
    NotWritable,
    NotReadable,
    CannotConvert,    // the value cannot become the property's kind; the object is unchanged
    NoSuchOperation,  // not in the class's operation table
    WrongArguments,   // no form of the operation takes these arguments; nothing was called
    Failed,           // the setter, getter or operation itself raised an error
};

const char* reflectStatusName(ReflectStatus status);

class ReflectResult {
public:
    static ReflectResult success(Value value = {}) { return ReflectResult(ReflectStatus::Ok, std::move(value), {}); }
    static ReflectResult failure(ReflectStatus status, std::string message) {
        return ReflectResult(status, {}, std::move(message));
    }

    bool ok() const { return status_ == ReflectStatus::Ok; }
    ReflectStatus status() const { return status_; }
    // The created object, the property's value or the operation's result (undefined otherwise).
    const Value& value() const { return value_; }
    // Empty on success; otherwise names the class, the member and what was given.
    const std::string& message() const { return message_; }

private:
    ReflectResult(ReflectStatus status, Value value, std::string message)
        : status_(status), value_(std::move(value)), message_(std::move(message)) {}

    ReflectStatus status_;
    Value value_;
    std::string message_;
};

}  // namespace lumi
