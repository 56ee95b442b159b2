#pragma once

#include <memory>

#include "platform/value/Object.h"
#include "screen/expression/IEvalContext.h"

namespace lumi {

// A plain object as an expression's context: its entries are its members, an entry holding a
// function is callable, and a name it lacks is an error unless the math library has it.
class ObjectContext : public IEvalContext {
public:
    explicit ObjectContext(Ref<Object> object) : object_(std::move(object)) {}

    bool hasMember(std::string_view name) const override;
    std::optional<Value> callMember(std::string_view name, std::span<const Value> args) override;
    std::optional<Value> memberValue(std::string_view name) override;

private:
    Ref<Object> object_;
};

}  // namespace lumi
