#pragma once

#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectResult.h"
#include "platform/value/Value.h"

namespace lumi {

class ReflectRegistry;

// An object written as data inside a value, as layout files write them:
//
//   {"cls": "scene.graphics.GlowFilter", "constructorParams": [{"value": 16711680}],
//    "params": {"blurX": 8}}
//
// The class is looked up in the group, made from the constructor arguments (each {"value": v}
// or itself such a definition), and then given its params by name in the order of their names
// (a param written as a definition is made first). Lists hand such entries over as they stand;
// a property whose entries are objects makes them with this.
class ReflectDefinition {
public:
    // Definitions nested deeper than this are refused.
    static constexpr int MAX_DEPTH = 32;

    // A plain object with a "cls" member.
    static bool is(const Value& value);
    // The object, or why it cannot be made (no such class, arguments it does not take, a param
    // it has not or cannot take, a malformed definition).
    static ReflectResult create(const ReflectRegistry& registry, ReflectGroup group, const Value& definition);
    // An entry of a list: a definition made (or why it cannot be), anything else as it stands.
    static ReflectResult resolve(const ReflectRegistry& registry, ReflectGroup group, const Value& entry);

private:
    static ReflectResult create(const ReflectRegistry& registry, ReflectGroup group, const Value& definition, int depth);
};

}  // namespace lumi
