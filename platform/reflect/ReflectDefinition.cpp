/*
 * Builds live objects from definitions in two stages: the constructor arguments are gathered and
 * handed to the registry, then the params are set on the object it made. A definition nested in
 * either place is made first by the same private create, one level deeper. The first failure at
 * any level becomes the result of the whole build, and nothing is remembered between calls.
 */
#include "platform/reflect/ReflectDefinition.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/reflect/ReflectConversion.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {

bool ReflectDefinition::is(const Value& value) {
    const Object* o = value.borrowObject();
    return o && o->has("cls");
}

ReflectResult ReflectDefinition::create(const ReflectRegistry& registry, ReflectGroup group, const Value& definition) {
    return create(registry, group, definition, 0);
}

ReflectResult ReflectDefinition::resolve(const ReflectRegistry& registry, ReflectGroup group, const Value& entry) {
    return is(entry) ? create(registry, group, entry, 0) : ReflectResult::success(entry);
}

ReflectResult ReflectDefinition::create(const ReflectRegistry& registry, ReflectGroup group, const Value& definition,
                                        int depth) {
    auto refuse = [](std::string why) { return ReflectResult::failure(ReflectStatus::CannotConstruct, std::move(why)); };
    // The outermost definition has depth 0, so depths 0 to 31 are built and a definition at depth
    // 32 is refused. This also ends the recursion for a value that contains itself.
    if (depth >= MAX_DEPTH) return refuse("Definitions are nested too deeply");
    if (!is(definition)) return refuse("A definition is an object with \"cls\", not " + ReflectConversion::describeValue(definition));
    const auto name = definition["cls"].asString();
    if (!name) return refuse("The \"cls\" of a definition must be a text");

    std::vector<Value> args;
    const Value params = definition["constructorParams"];
    if (!params.isNullish()) {
        const Ref<Array> list = params.asArray();
        if (!list) return refuse(std::string(*name) + ": \"constructorParams\" must be a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value entry = list->at(i);
            // A definition is an object too, so this test has to come before the plain {"value":
            // v} form.
            if (is(entry)) {
                ReflectResult made = create(registry, group, entry, depth + 1);
                if (!made.ok()) return made;
                args.push_back(made.value());
            } else if (entry.borrowObject()) {
                args.push_back(entry["value"]);
            } else {
                return refuse(std::string(*name) + ": constructor argument " + std::to_string(i) + " must be an object");
            }
        }
    }
    ReflectResult made = registry.create(group, *name, args);
    if (!made.ok()) return made;

    const Value settings = definition["params"];
    if (settings.isNullish()) return made;
    const Ref<Object> object = settings.asObject();
    if (!object) return refuse(std::string(*name) + ": \"params\" must be an object");
    // The members are copied so that they can be sorted, which makes the order of setter calls
    // repeatable. The comparison goes by bytes: "Zoom" is set before "alpha".
    std::vector<std::pair<std::string, Value>> ordered;
    for (const auto& [key, value] : object->members()) ordered.emplace_back(std::string(key.view()), value);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, value] : ordered) {
        Value given = value;
        if (is(value)) {
            ReflectResult nested = create(registry, group, value, depth + 1);
            if (!nested.ok()) return nested;
            given = nested.value();
        }
        // Setters that already ran are not undone on a failure; the caller gets the error and not
        // the half-set object.
        ReflectResult set = registry.setProperty(made.value(), key, given);
        if (!set.ok()) return set;
    }
    return made;
}

}  // namespace lumi
