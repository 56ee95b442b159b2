#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "controls/util/ControlsClasses.h"
#include "core/schedule/ProcessManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "platform/trace/DebugTrace.h"
#include "platform/tween/TweenClock.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

using Container = controls::AnimatedDisplayObjectContainer;

// A built screen "Shop" holding an animated container "box" at (10, 20) with three "Coin"
// quads (x 0, 10, 20), a "Dot" and a "Btn"; a quad "Other" beside the container; the style
// "Chip" and the animated container "Orb" (owning "DimDay") under "Assets". The screen's "Animation" resource holds the definitions below; the
// container owns the names each test gives it.
//
//   Move    Dot.x to 100 in 1 s after 0.5 s (linear)      cacheable
//   Drop    Dot.y to "(dy)" in 1 s (linear)               evaluated: made anew each play
//   CoinAt  "Coin[{i}]".x to 50 in 1 s                    index expression: made anew
//   Coin2   "Coin[2]".x to 70 in 1 s                      cacheable
//   Tap     Dot.alpha to 0.5 in 1 s, when "Btn.touch"
//   Tip     Dot.scaleX to 2 in 1 s, when "Btn.touch" too
//   Armed   Dot.rotation to 1 in 1 s, when "(armed)", stopCurrent false
//   Lost    when "Nowhere.touch"
//   DimDay  the container's alpha to 0.3 in 1 s
//   Script  a timeline calling the container: setPositionAsContext("me"), removeFromParent(),
//           queuedAnimation = "Move"
//
// The scheduler (the application's) advances 0.1 s a frame with frame(); tweens advance only
// with tween(seconds).
class ContainerBed : public ScreenTest {
protected:
    ContainerBed() {
        Container::resetInstanceCounter();
        registerControlsElements(*registry);
        TweenClock::global().killAll();
        previousSink = DebugTrace::setSink([this](std::string_view line) { traces.emplace_back(line); });
    }
    ~ContainerBed() override {
        TweenClock::global().killAll();
        DebugTrace::setSink(previousSink);
    }

    static constexpr const char* kAnimations = R"json({
        "Move": {"tweenType": "motion.Tween", "target": "Dot", "duration": 1, "delay": 0.5, "ease": "Linear.easeNone",
                 "to": {"x": 100}},
        "Drop": {"tweenType": "motion.Tween", "target": "Dot", "duration": 1, "ease": "Linear.easeNone",
                 "to": {"y": "(dy)"}},
        "CoinAt": {"tweenType": "motion.Tween", "target": "Coin[{i}]", "duration": 1, "to": {"x": 50}},
        "Coin2": {"tweenType": "motion.Tween", "target": "Coin[2]", "duration": 1, "to": {"x": 70}},
        "Tap": {"tweenType": "motion.Tween", "target": "Dot", "duration": 1, "when": "Btn.touch", "to": {"alpha": 0.5}},
        "Tip": {"tweenType": "motion.Tween", "target": "Dot", "duration": 1, "when": "Btn.touch", "to": {"scaleX": 2}},
        "Armed": {"tweenType": "motion.Tween", "target": "Dot", "duration": 1, "when": "(armed)", "stopCurrent": false,
                  "to": {"rotation": 1}},
        "Lost": {"tweenType": "motion.Tween", "target": "Dot", "duration": 1, "when": "Nowhere.touch", "to": {"x": 1}},
        "DimDay": {"tweenType": "motion.Tween", "duration": 1, "to": {"alpha": 0.3}},
        "Script": {"tweenType": "motion.Timeline", "tweens": [
            {"function": "setPositionAsContext", "params": ["me"]},
            {"function": "removeFromParent"},
            {"function": "queuedAnimation", "params": ["Move"]}]}
    })json";

    static std::string placed(const std::string& name, int x, int y = 0) {
        return R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 4}, {"value": 4}], "params": {"name": ")" +
               name + R"(", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(}, "customParams": {}})";
    }
    // The container's layout entry with the given extra params (a JSON object's members).
    static std::string box(const std::string& params) {
        return R"({"cls": "ui.controls.AnimatedDisplayObjectContainer", "customParams": {}, "params": {"name": "box", "x": 10, "y": 20)" +
               (params.empty() ? std::string() : ", " + params) + R"(}, "children": [)" + placed("Coin", 0) + "," +
               placed("Coin", 10) + "," + placed("Coin", 20) + "," + placed("Dot", 0) + "," + placed("Btn", 30) + "]}";
    }

    // A template that is an animated container owning "DimDay".
    static std::string orb() {
        return R"({"cls": "ui.controls.AnimatedDisplayObjectContainer", "customParams": {}, "params": {"name": "Orb", "names": ["DimDay"]}, "children": []})";
    }
    // Builds the screen with the container; `params` as for box().
    std::shared_ptr<Container> build(const std::string& params, const std::string& animations = kAnimations) {
        readyBundle("Shop", {{"Default_layout", layout(box(params) + "," + placed("Other", 200, 100) + "," +
                                                       sprite("Assets", quad("Chip") + "," + orb()))},
                             {"Animation", animations}});
        screen = std::make_shared<JournalScreen>("Shop");
        add(screen);
        frame(2);
        container = std::dynamic_pointer_cast<Container>(screen->getControl("box"));
        EXPECT_TRUE(container) << "the layout made the container";
        return container;
    }
    // A container made by code with those names and a child "Dot", not yet added.
    static std::shared_ptr<Container> made(std::vector<std::string> names, std::string name = "made") {
        auto c = std::make_shared<Container>();
        c->setName(std::move(name));
        c->setNames(std::move(names));
        auto dot = std::make_shared<Sprite>();
        dot->setName("Dot");
        c->addChild(dot);
        return c;
    }
    std::shared_ptr<DisplayObject> control(const std::string& name, int index = 0) {
        return ViewControls::findChild(*container, name, index);
    }
    void tween(double seconds) { TweenClock::global().advance(seconds); }
    // A touch that ends on the control.
    static void touchEnds(const std::shared_ptr<DisplayObject>& target) {
        Touch touch(1, TouchPhase::Ended, Point{0, 0});
        touch.setTarget(target);
        TouchEvent event({touch});
        target->dispatchEvent(event);
    }
    // The message of the error the call raises, or "(nothing raised)".
    template <typename F>
    static std::string raised(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(nothing raised)";
    }
    BaseProcessManager& scheduler() { return *bed.scheduler; }

    ErrorReportingReset resetReporting;
    std::shared_ptr<RecordingErrorReporter> reports = RecordingErrorReporter::install();
    std::shared_ptr<JournalScreen> screen;
    std::shared_ptr<Container> container;
    std::vector<std::string> traces;
    DebugTrace::Sink previousSink;
};

}  // namespace lumi::testing
