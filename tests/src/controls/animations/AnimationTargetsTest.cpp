/*
 * Checks how a name, or a JSON list of names, is turned into the objects an animation works on.
 * Each table row sends a source and its names through AnimationTargets::resolve, then compares the
 * names of what came back, in order, and whether the result counts as a list. The objects are
 * named after the route that supplies them, so a wrong lookup order shows up as a wrong name. The
 * cases after the table tell a result holding the shared empty object from one holding nothing.
 */
#include "controls/animations/AnimationTargets.h"

#include <gtest/gtest.h>

#include "screen/util/ITargetResolver.h"
#include "src/controls/support/AnimationBed.h"

namespace lumi {
namespace {

using testing::AnimationBed;

// A container that finds controls by name, as screens and sub-views do.
class Resolver : public Sprite, public ITargetResolver {
public:
    std::shared_ptr<DisplayObject> getControl(std::string_view name, bool, int) override {
        // The map compares plain std::string keys, so the view has to be copied into a string
        // before the lookup.
        auto found = controls.find(std::string(name));
        return found == controls.end() ? nullptr : found->second;
    }
    std::shared_ptr<DisplayObject> findChildByNameR(std::string_view name, const std::shared_ptr<DisplayObjectContainer>&,
                                                    int) override {
        return getControl(name, false, -1);
    }
    std::map<std::string, std::shared_ptr<DisplayObject>> controls;
};

std::vector<std::string> namesOf(const AnimationTargets& targets) {
    std::vector<std::string> out;
    for (const auto& object : targets.objects()) out.push_back(object->name());
    return out;
}

TEST(AnimationTargetsTest, names_resolve_by_function_then_member_then_resolver) {
    AnimationBed bed;
    auto named = [](const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        return s;
    };
    auto fromFunction = named("by function");
    auto fromResolver = named("by resolver");
    auto resolver = std::make_shared<Resolver>();
    resolver->setName("resolver");
    // "mask" is in the map as well, under a different object than the one given to setMask, so the
    // mask row can tell which of the two was asked first.
    resolver->controls = {{"A", fromResolver}, {"mask", fromResolver}};
    auto masked = named("mask holder");
    resolver->setMask(named("its mask"));
    auto function = [&](std::string_view name) -> std::shared_ptr<DisplayObject> {
        return name == "A" ? fromFunction : nullptr;
    };
    struct Row {
        AnimationTarget source;
        const char* names;
        std::vector<std::string> found;
        bool list;
    };
    const Row rows[] = {
        {{nullptr, function}, R"("A")", {"by function"}, false},
        {{resolver, function}, R"("A")", {"by function"}, false},         // the function first
        {{resolver, {}}, R"("mask")", {"its mask"}, false},               // a registered member before the resolver
        {{resolver, {}}, R"("A")", {"by resolver"}, false},
        {{resolver, {}}, R"("B")", {}, false},
        {{masked, {}}, R"("A")", {}, false},                              // a plain object: nothing applies
        {{resolver, {}}, R"(["B", "A", 5, "mask"])", {"by resolver", "its mask"}, true},
        {{resolver, {}}, "null", {"resolver"}, false},                    // no name: the source itself
    };
    for (const Row& row : rows) {
        const AnimationTargets targets = AnimationTargets::resolve(row.source, AnimationBed::json(row.names), bed.registry.get());
        // In the list row "B" is unknown and 5 is no name; both drop out and the two hits keep
        // their order.
        EXPECT_EQ(namesOf(targets), row.found) << row.names;
        EXPECT_EQ(targets.isList(), row.list) << row.names;
        EXPECT_FALSE(targets.isEmptyObject());
    }
    const AnimationTargets nothing = AnimationTargets::resolve({}, AnimationBed::json(R"("A")"), bed.registry.get());
    EXPECT_TRUE(nothing.isEmptyObject()) << "without a source, the shared empty object";
    // The empty object counts as one target, so none() is false here, while the unknown name
    // below, with a source given, leaves no target at all.
    EXPECT_FALSE(nothing.none());
    EXPECT_EQ(nothing.tweenTargets().size(), 1u);
    EXPECT_TRUE(AnimationTargets::resolve({resolver, {}}, AnimationBed::json(R"("B")"), bed.registry.get()).none());
}

}  // namespace
}  // namespace lumi
