/*
 * Describes to the reflection registry the classes that layouts hand to elements.
 * registerLayoutClasses adds the descriptions one after another; the counter, the one class here
 * given a constructor, goes through its own helper. Its five texts are optionals in C++ but text
 * or null in a layout, so optionalText and textOrNull convert between the two on each property
 * write and read, and the constructor fills in the type when none is given.
 */
#include "screen/layout/LayoutClasses.h"

#include <optional>
#include <string>

#include "core/controller/Counter.h"
#include "core/controller/IStatsController.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/IAssetMediator.h"
#include "screen/layout/IPlaysSounds.h"
#include "screen/layout/IRecordsStats.h"

namespace lumi {
namespace {

using Text = std::optional<std::string>;

// A text, or none for anything else (null among them).
Text optionalText(const Value& v) {
    if (const auto text = v.asString()) return std::string(*text);
    return std::nullopt;
}

Value textOrNull(const Text& text) { return text ? Value(*text) : Value::null(); }

// The member pointer is a template argument, so the two lambdas capture nothing and one body
// serves all five fields. Writing anything but a text clears the field.
template <Text Counter::*Member>
void counterPart(ReflectClassBuilder<Counter>& b, const char* name) {
    b.property<Value>(
        name, [](const Counter& c) { return textOrNull(c.*Member); },
        [](Counter& c, const Value& v) { c.*Member = optionalText(v); });
}

void registerCounter(ReflectRegistry& registry) {
    ReflectClassBuilder<Counter> counter("controller.Counter");
    counter.group(kLayoutElements).constructor([](Text category, Text action, Text label, Text qualifier, Text type) {
        // The default type applies only at construction: an empty type becomes Counter::COUNTER
        // here, while a null written to the "type" property later leaves the counter without a
        // type.
        return std::make_shared<Counter>(std::move(category), std::move(action), std::move(label), std::move(qualifier),
                                         type ? std::move(type) : Text(Counter::COUNTER));
    });
    counterPart<&Counter::category>(counter, "category");
    counterPart<&Counter::action>(counter, "action");
    counterPart<&Counter::label>(counter, "label");
    counterPart<&Counter::qualifier>(counter, "qualifier");
    counterPart<&Counter::type>(counter, "type");
    registry.add(counter);
}

}  // namespace

void registerLayoutClasses(ReflectRegistry& registry) {
    registry.add(ReflectClassBuilder<IAssetMediator>("layout.engine.IAssetMediator").interface());

    registry.add(ReflectClassBuilder<MiniSoundManager>("sounds.MiniSoundManager"));
    registry.add(ReflectClassBuilder<IStatsController>("controller.IStatsController").interface());
    registerCounter(registry);
    registry.add(ReflectClassBuilder<IPlaysSounds>("layout.engine.IPlaysSounds")
                     .interface()
                     .property("soundManager", &IPlaysSounds::soundManager, &IPlaysSounds::setSoundManager));
    registry.add(ReflectClassBuilder<IRecordsStats>("layout.engine.IRecordsStats")
                     .interface()
                     .property("statsController", &IRecordsStats::statsController, &IRecordsStats::setStatsController));
}

}  // namespace lumi
