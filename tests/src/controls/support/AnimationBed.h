#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/animations/AnimationTween.h"
#include "platform/display/DisplayClasses.h"
#include "platform/error/Error.h"
#include "platform/display/Sprite.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Object.h"
#include "screen/util/IEvaluator.h"
#include "screen/view/ScreenServices.h"

namespace lumi::testing {

// The message of the lumi::Error the call raises, or "(nothing raised)".
inline std::string raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(nothing raised)";
}

// A screen's context as the animations see it: "(name)" gives the value held under name
// (none when there is none); every text it is asked about is written down.
class FakeEvaluator : public IEvaluator {
public:
    Value evaluate(const Value& value) override {
        const auto text = value.asString();
        if (!text) return value;
        asked.emplace_back(*text);
        if (!text->starts_with("(") || text->size() < 2) return value;
        const auto found = values.find(std::string(text->substr(1, text->size() - 2)));
        return found == values.end() ? Value() : found->second;
    }
    Value setVariable(std::string_view name, const Value& value) override { return values[std::string(name)] = value; }
    std::shared_ptr<ContextMap> getVariables() override { return std::make_shared<ContextMap>(); }

    std::map<std::string, Value> values;
    std::vector<std::string> asked;
};

// A control with one registered operation and one property of its own, as an element class
// registers them for animations to call.
class Probe : public Sprite {
public:
    std::vector<std::string> calls;
    double level = 0;
};

// The registry screens share, with the display classes and the probe, set as the screens' one
// while the bed lives; the global tween clock is emptied at both ends.
struct AnimationBed {
    AnimationBed() {
        registerDisplayClasses(*registry);
        registry->add(ReflectClassBuilder<Probe>("test.Probe")
                          .extends<Sprite>()
                          .property("level", [](const Probe& p) { return p.level; }, [](Probe& p, double v) { p.level = v; })
                          .operation("say", [](Probe& p, std::string word, std::optional<double> times) {
                              p.calls.push_back(word + " x" + std::to_string(int(times.value_or(1))));
                          }));
        ScreenServices::setRegistry(registry);
        TweenClock::global().killAll();
    }
    ~AnimationBed() {
        TweenClock::global().killAll();
        ScreenServices::reset();
    }
    AnimationBed(const AnimationBed&) = delete;
    AnimationBed& operator=(const AnimationBed&) = delete;

    static Value json(std::string_view text) {
        json::ParseResult parsed = json::parse(text);
        if (!parsed.ok()) throw std::runtime_error("bad fixture: " + std::string(text));
        return parsed.value;
    }
    std::shared_ptr<AnimationTween> parse(std::string_view text) {
        return std::make_shared<AnimationTween>(json(text), &evaluator);
    }
    // A source that finds the named children of `root`, as a screen's getControl does.
    AnimationTarget source() {
        std::weak_ptr<Sprite> weak = root;
        return AnimationTarget{nullptr, [weak](std::string_view name) -> std::shared_ptr<DisplayObject> {
                                   auto r = weak.lock();
                                   return r ? r->getChildByName(name) : nullptr;
                               }};
    }
    template <typename T = Sprite>
    std::shared_ptr<T> add(const std::string& name) {
        auto child = std::make_shared<T>();
        child->setName(name);
        root->addChild(child);
        return child;
    }
    void advance(double seconds) { TweenClock::global().advance(seconds); }

    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
    FakeEvaluator evaluator;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

}  // namespace lumi::testing
