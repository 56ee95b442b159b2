#pragma once

#include <string>

namespace lumi {

// An object of one of the application's own classes (a typed record, a class held as a value,
// a function value), carried in a Value beside decoded data. Lists, dictionaries and plain
// objects built from data can then hold the records made from it. Held by shared pointer and
// compared by identity, like the containers.
class HostObject {
public:
    virtual ~HostObject() = default;

    // A short text for diagnostics; it must not reveal the object's contents, which may hold
    // tokens or identifiers.
    virtual std::string describe() const { return "[object]"; }
};

}  // namespace lumi
