/*
 * Stores animation definitions by name and passes them through two virtual hooks, parseDefinition
 * when they are taken in and createAnimation when one is asked for. Definitions pile up over
 * several initialize calls until clear, while the name list and default describe the latest object
 * taken.
 */
#include "screen/util/AnimationManager.h"

#include <algorithm>

#include "platform/error/Error.h"
#include "platform/tween/Animation.h"
#include "platform/value/Object.h"

namespace lumi {

void AnimationManager::initialize(const Value& animData, IEvaluator* evaluator) {
    const auto members = animData.asObject();
    if (!members) return;
    // All or nothing: a refused object leaves the manager as it was.
    std::map<std::string, Value, std::less<>> parsed;
    // Everything is gathered in locals, so an exception from the duplicate check or from
    // parseDefinition leaves the members untouched.
    std::vector<std::string> names;
    std::optional<std::string> first;
    for (const auto& [key, raw] : members->members()) {
        std::string name = key.str();
        if (hasAnimation(name) || parsed.count(name)) throw Error("Duplicate animation name: " + name);
        parsed[name] = parseDefinition(name, raw, evaluator);
        // Taken here because the sort below loses the object's order: members "b", "a" give the
        // default "b" and the names "a", "b".
        if (!first) first = name;
        names.push_back(std::move(name));
    }
    // Plain text order: by character codes, as std::string compares.
    std::sort(names.begin(), names.end());
    // merge skips keys already present, but the loop has refused those, so every parsed definition
    // moves over.
    definitions_.merge(parsed);
    names_ = std::move(names);
    defaultAnimation_ = std::move(first);
    initialized_ = true;
}

void AnimationManager::clear() { definitions_.clear(); }

std::shared_ptr<Animation> AnimationManager::create(std::string_view name, const AnimationTarget& target,
                                                    const Value& vars, IEvaluator* evaluator) {
    const auto found = definitions_.find(name);
    if (found == definitions_.end()) return nullptr;
    return createAnimation(found->second, target, vars, evaluator);
}

std::shared_ptr<Animation> AnimationManager::playAnimation(std::string_view name, const AnimationTarget& target,
                                                           const Value& vars, IEvaluator* evaluator) {
    auto made = create(name, target, vars, evaluator);
    // create gives null for a name not held, and also when createAnimation makes nothing.
    if (made) made->play();
    return made;
}

Value AnimationManager::getAnimation(std::string_view name) const {
    const auto found = definitions_.find(name);
    return found == definitions_.end() ? Value() : found->second;
}

Value AnimationManager::parseDefinition(std::string_view, const Value& raw, IEvaluator*) { return raw; }

std::shared_ptr<Animation> AnimationManager::createAnimation(const Value&, const AnimationTarget&, const Value&,
                                                             IEvaluator*) {
    return nullptr;
}

}  // namespace lumi
