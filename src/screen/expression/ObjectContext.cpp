/*
 * Answers names from the entries of one object; without an object it has no members, and the
 * evaluator turns to the math library.
 */
#include "screen/expression/ObjectContext.h"

#include "core/record/FunctionValue.h"

namespace lumi {

bool ObjectContext::hasMember(std::string_view name) const { return object_ && object_->has(name); }

std::optional<Value> ObjectContext::callMember(std::string_view name, std::span<const Value> args) {
    if (!object_) return std::nullopt;
    auto callback = object_->get(name).asHost<FunctionValue>();
    // An entry that holds no function counts as no answer, so the library can still supply one.
    if (!callback) return std::nullopt;
    return callback->call(args);
}

std::optional<Value> ObjectContext::memberValue(std::string_view name) {
    if (!object_) return std::nullopt;
    const Value* member = object_->find(name);
    if (!member) return std::nullopt;
    return *member;
}

}  // namespace lumi
