#include "screen/util/AnimationManager.h"

#include "platform/error/Error.h"
#include "platform/tween/Animation.h"
#include "platform/value/Object.h"

namespace lumi {

void AnimationManager::initialize(const Value& animData, IEvaluator* evaluator) {
    const auto members = animData.asObject();
    if (!members) return;
    for (const auto& [name, raw] : members->members()) {
        if (hasAnimation(name)) throw Error("Duplicate animation name: " + name);
    }
    std::map<std::string, Value, std::less<>> parsed;
    for (const auto& [name, raw] : members->members()) parsed[name.str()] = parseDefinition(name.str(), raw, evaluator);
    definitions_.merge(parsed);
}

void AnimationManager::clear() { definitions_.clear(); }

std::shared_ptr<Animation> AnimationManager::playAnimation(std::string_view name, const AnimationTarget& target,
                                                           const Value& vars, IEvaluator* evaluator) {
    const auto found = definitions_.find(name);
    if (found == definitions_.end()) return nullptr;
    return createAnimation(found->second, target, vars, evaluator);
}

std::vector<std::string> AnimationManager::animationNames() const {
    std::vector<std::string> names;
    names.reserve(definitions_.size());
    for (const auto& [name, definition] : definitions_) names.push_back(name);
    return names;
}

Value AnimationManager::parseDefinition(std::string_view, const Value& raw, IEvaluator*) { return raw; }

std::shared_ptr<Animation> AnimationManager::createAnimation(const Value&, const AnimationTarget&, const Value&,
                                                             IEvaluator*) {
    return nullptr;
}

}  // namespace lumi
