/*
 * Finds the objects that the names in a definition stand for. resolve() separates the cases of no
 * name or source, one name and a list, and sends each name through lookUp(). The result keeps the
 * found objects with two flags, because an empty vector alone could mean a name not found, a list
 * without matches or the shared empty object. tweenTargets() turns that result into what a tween
 * can move.
 */
#include "controls/animations/AnimationTargets.h"

#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/value/Array.h"
#include "screen/util/ITargetResolver.h"

namespace lumi {
namespace {

// Reports -1 for every property name, reads as 0 and ignores writes, so a tween can hold it as a
// target without changing anything.
class EmptyObject : public Tweenable {
public:
    int tweenPropertyIndex(std::string_view) const override { return -1; }
    double tweenProperty(int) const override { return 0; }
    void setTweenProperty(int, double) override {}
};

// The target of one name, or none when no rule applies.
std::shared_ptr<DisplayObject> lookUp(const AnimationTarget& source, std::string_view name,
                                      const ReflectRegistry* registry) {
    // A resolver has the last word: when it finds nothing, the source object is not asked.
    if (source.resolver) return source.resolver(name);
    if (!source.object) return nullptr;
    if (registry) {
        const ReflectResult wrapped = registry->wrap(source.object);
        // A registered property that cannot be read or holds no display object does not end the
        // search; the name is then tried with getControl().
        if (wrapped.ok() && registry->hasProperty(wrapped.value(), name)) {
            const ReflectResult member = registry->getProperty(wrapped.value(), name);
            if (member.ok()) {
                if (auto object = registry->cast<DisplayObject>(member.value())) return object;
            }
        }
    }
    if (auto* resolver = dynamic_cast<ITargetResolver*>(source.object.get())) return resolver->getControl(name);
    return nullptr;
}

}  // namespace

const std::shared_ptr<Tweenable>& AnimationTargets::emptyObject() {
    static const std::shared_ptr<Tweenable> empty = std::make_shared<EmptyObject>();
    return empty;
}

AnimationTargets AnimationTargets::resolve(const AnimationTarget& source, const Value& names,
                                           const ReflectRegistry* registry) {
    AnimationTargets out;
    const bool hasSource = source.object || source.resolver;
    const auto list = names.asArray();
    const auto single = names.asString();
    // Any value that is neither text nor a list, a number for example, counts as no name. A source
    // with a resolver but no object then gives the empty object.
    if (!hasSource || (!list && !single)) {
        if (source.object) {
            out.objects_.push_back(source.object);
        } else {
            out.empty_ = true;
        }
        return out;
    }
    if (single) {
        // If nothing is found, both flags stay false and the vector empty, which is what none()
        // tests for.
        if (auto found = lookUp(source, *single, registry)) out.objects_.push_back(std::move(found));
        return out;
    }
    // Set before the lookups, so a list without a single match is still a list and none() stays
    // false.
    out.list_ = true;
    for (const Value& item : list->dense) {
        const auto name = item.asString();
        if (!name) continue;
        if (auto found = lookUp(source, *name, registry)) out.objects_.push_back(std::move(found));
    }
    return out;
}

std::vector<TweenTarget> AnimationTargets::tweenTargets() const {
    std::vector<TweenTarget> targets;
    if (empty_) {
        targets.emplace_back(emptyObject());
        return targets;
    }
    // A name listed twice gives its object twice.
    for (const auto& object : objects_) targets.emplace_back(object);
    return targets;
}

}  // namespace lumi
