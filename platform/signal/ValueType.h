#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/value/Value.h"

namespace lumi {

// The declared type of one value of a dynamic signal: a name (used in messages and as the key
// under which a command receives the value) and a test. Null and undefined pass every type: a
// value may always be sent as none.
class ValueType {
public:
    using Test = std::function<bool(const Value&)>;

    ValueType(std::string name, Test test) : name_(std::move(name)), test_(std::move(test)) {}

    const std::string& name() const { return name_; }
    bool accepts(const Value& v) const { return v.isNullish() || !test_ || test_(v); }

    static ValueType any();
    static ValueType boolean();
    static ValueType int32();
    static ValueType uint32();
    static ValueType number();
    static ValueType string();
    static ValueType date();
    static ValueType array();
    static ValueType byteArray();
    // Any object, or (with a class name) an object whose class name is exactly that.
    static ValueType object(std::string className = {});

private:
    std::string name_;
    Test test_;
};

}  // namespace lumi
