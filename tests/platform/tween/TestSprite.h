/*
 * Supplies a tween target with plain number fields, so tests can read the results directly.
 * Tweenable's virtual methods pass through to one shared property table: a name is looked up as an
 * index, and that index then selects the property to read, write or ask the kind of.
 */
#pragma once

#include <memory>
#include <string_view>

#include "platform/tween/TweenPropertyTable.h"
#include "platform/tween/Tweenable.h"

namespace lumi::testing {

// A stand-in for a display object: the properties the game tweens.
struct TestSprite : Tweenable {
    double x = 0, y = 0, alpha = 1, scaleX = 1, rotation = 0;
    double tint = 0xFFFFFF;
    // Counts writes made through setTweenProperty; assigning a field directly leaves it alone.
    int writes = 0;

    static const TweenPropertyTable<TestSprite>& table() {
        // Built on the first call and shared by all sprites, so an index means the same property
        // for each of them. tint alone is marked as a colour.
        static const TweenPropertyTable<TestSprite> t{
            {"x", [](const TestSprite& s) { return s.x; }, [](TestSprite& s, double v) { s.x = v; }},
            {"y", [](const TestSprite& s) { return s.y; }, [](TestSprite& s, double v) { s.y = v; }},
            {"alpha", [](const TestSprite& s) { return s.alpha; }, [](TestSprite& s, double v) { s.alpha = v; }},
            {"scaleX", [](const TestSprite& s) { return s.scaleX; }, [](TestSprite& s, double v) { s.scaleX = v; }},
            {"rotation", [](const TestSprite& s) { return s.rotation; }, [](TestSprite& s, double v) { s.rotation = v; }},
            {"tint", [](const TestSprite& s) { return s.tint; }, [](TestSprite& s, double v) { s.tint = v; },
             TweenPropertyKind::Color},
        };
        return t;
    }
    int tweenPropertyIndex(std::string_view name) const override { return table().indexOf(name); }
    double tweenProperty(int i) const override { return table().get(*this, i); }
    void setTweenProperty(int i, double v) override {
        ++writes;
        table().set(*this, i, v);
    }
    TweenPropertyKind tweenPropertyKind(int i) const override { return table().kind(i); }

    static std::shared_ptr<TestSprite> make() { return std::make_shared<TestSprite>(); }
};

}  // namespace lumi::testing
