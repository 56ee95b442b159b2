#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class IEvalLookup;

// What the names and functions of an expression resolve against: its members (operations and
// accessors) by name, and, when it is one, its name lookup. Only the members a context lists
// can be read or called, so a context is the whole scripting surface its expressions reach.
class IEvalContext {
public:
    virtual ~IEvalContext() = default;

    // Whether the context has a member of that name: the tokenizer then reads "name(" as a call.
    virtual bool hasMember(std::string_view name) const = 0;
    // Calls the member when it is callable; nothing when the context has no callable member of
    // that name. Errors of the call reach the caller.
    virtual std::optional<Value> callMember(std::string_view name, std::span<const Value> args) = 0;
    // The value of a member that is no operation, or nothing.
    virtual std::optional<Value> memberValue(std::string_view name) = 0;
    // The context's name lookup, when it has one.
    virtual IEvalLookup* asLookup() { return nullptr; }
};

}  // namespace lumi
