#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/animations/ControlsAnimationManager.h"
#include "platform/event/Connection.h"
#include "platform/value/Value.h"
#include "screen/util/IAnimatedContainer.h"
#include "screen/util/IEvaluator.h"
#include "screen/util/ITargetResolver.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"

namespace lumi {

class Animation;
class BaseLayoutView;
class BaseProcessManager;
class DelayedCallFrames;
class DisplayObject;
class FunctionValue;
class TouchEvent;

namespace controls {

// The animated layout container: a layout group that a layout places around a group of
// controls and that plays, on its children, the named animations of its screen's "Animation"
// resource that it owns (`names`). It starts `startPlaying` three frames after it reaches the
// stage, plays an animation when its "when" trigger fires (a context expression of the screen,
// or "Control.touch"), and offers timelines the operations below by name, so that animated
// layouts can move, re-parent and arc controls, write context values and chain animations.
//
// Plays are tracked by the scheduler (the global one unless `processManagerName` names
// another) under the animation name followed by the container's instance id. An animation
// whose making evaluated nothing and named no control by an index expression is made once and
// afterwards restarted; the others are made anew for every play. Everything a play makes
// belongs to the container: disposal ends it, also the replays no id tracks.
//
// Failures of a play are raised as VTGError with the details "code", "animation_name",
// "ADOC_name", "animation_manager" and "process_manager".
class AnimatedDisplayObjectContainer : public lumi::AnimatedDisplayObjectContainer,
                                       public IAnimatedContainer,
                                       public IEvaluator,
                                       public ITargetResolver {
public:
    AnimatedDisplayObjectContainer();
    ~AnimatedDisplayObjectContainer() override;

    // From a counter shared by all containers: the first one made has 1.
    uint32_t instanceId() const { return instanceId_; }
    // Starts the counter again (tests only).
    static void resetInstanceCounter();

    // --- Layout properties ---
    const std::vector<std::string>& names() const { return names_; }
    // Stores the list; on a known screen the definitions are taken again and the triggers
    // installed again.
    void setNames(std::vector<std::string> names);
    const std::optional<std::string>& startPlaying() const { return startPlaying_; }
    void setStartPlaying(std::optional<std::string> name) { startPlaying_ = std::move(name); }
    const std::string& queuedAnimation() const { return queuedAnimation_; }
    void setQueuedAnimation(std::string name) { queuedAnimation_ = std::move(name); }
    // The id of the scheduler as a mini scheduler; none for the global one or none at all.
    std::optional<std::string> processManagerName() const;
    // Resolved now ("global", "view" or a mini scheduler's id); none or "": no scheduler.
    void setProcessManagerName(std::optional<std::string> name);
    const std::optional<std::string>& when() const { return when_; }
    // Stored; the triggers are installed again.
    void setWhen(std::optional<std::string> text);
    // What finds controls by name; the screen once the container has been added. Held weakly.
    std::shared_ptr<ITargetResolver> resolver() const { return resolver_.lock(); }
    void setResolver(const std::shared_ptr<ITargetResolver>& resolver) { resolver_ = resolver; }
    // The scheduler that tracks the plays; none before the container is added (unless set).
    std::shared_ptr<BaseProcessManager> processManager() const { return scheduler_.lock(); }

    // --- Playing ---
    // Plays one of its animations; an empty name plays the manager's default. Off the stage or
    // without a scheduler nothing happens. `vars` count only for the first making of an
    // animation that is cached.
    void play(std::string_view animationName, bool stopCurrent = true, const Value& vars = {}) override;
    void playIf(std::string_view animationName, bool condition, bool stopCurrent = true, const Value& vars = {});
    // Plays `queuedAnimation` when it is not empty, then empties it in any case.
    void playQueued(bool stopCurrent = true, const Value& vars = {});
    void playQueuedIf(bool condition, bool stopCurrent = true, const Value& vars = {});
    // Starts whatever plays by itself below the container (the particle emitters).
    void playAll();
    // An empty name stops all: every listed run jumps to its end without callbacks, the list
    // is emptied and the pending start animation is taken off the scheduler.
    void stop(std::string_view animationName = {});
    // Without a name, whether any slot holds a name; with one, whether it is listed (a run
    // that ended by itself stays listed until it is stopped).
    bool isPlaying(std::string_view animationName = {}) const;
    // Without a name, whether any animation is defined.
    bool hasAnimation(std::string_view name) const override;
    // Raises the container's "complete" event.
    void onComplete() { animationsComplete(); }
    void stopAnimation() override { stop(); }

    // --- Operations timelines call by name (controls named as the lookup below finds them) ---
    void moveTo(std::string_view controlId, std::string_view toControlId);
    // Moves the child into the parent container and returns it; with bMaintainPosition it
    // keeps its place on the stage. A lookup that finds nothing writes two debug lines and
    // moves nothing.
    std::shared_ptr<DisplayObject> adoptChild(std::string_view szParent, std::string_view szChild,
                                              bool bMaintainPosition = true);
    void arcTo(std::string_view controlId, std::string_view toControlId, double duration, const Value& vars = {},
               double curvePercent = 0.5, double curvePercentVariance = 0.1, double initialAngleOffset = 0,
               double initialAngleVariance = 1.5, bool autoRotate = false);
    void arcFrom(std::string_view controlId, std::string_view fromControlId, double duration, const Value& vars = {},
                 double curvePercent = 0.5, double curvePercentVariance = 0.1, double initialAngleOffset = 0,
                 double initialAngleVariance = 1.5, bool autoRotate = false);
    void setGlobalPositionAsContext(std::string_view contextBase);
    void setPositionAsContext(std::string_view contextBase);
    void setContext(const Value& context);
    void broadcastContext(std::string_view name);
    Value setVariable(std::string_view name, const Value& value) override;
    std::shared_ptr<ContextMap> getVariables() override;
    // An instance of the screen's template in the container, or on top of the named control
    // (in its parent, at its x, y and rotation). It is pooled when the screen has a bundle and
    // goes back to its pool by itself only when a context object is given; the context is
    // not applied to it.
    std::shared_ptr<DisplayObject> instantiateStyle(std::string_view style, const Value& context = {},
                                                    std::string_view onTopOfControlId = {});
    // Writes each property of the object onto the control through the registry, texts with
    // the screen's context values substituted.
    void modifyControl(std::string_view controlId, const Value& properties);
    // A new, unpooled instance of the template in the container; an animated container plays
    // the animation.
    std::shared_ptr<DisplayObject> instantiateAnimatedChild(std::string_view styleName, std::string_view animation);

    // --- Lookup and evaluation ---
    std::shared_ptr<DisplayObject> getControl(std::string_view id, bool dontWarn = false, int index = -1) override;
    std::shared_ptr<DisplayObject> findChildByNameR(std::string_view name,
                                                    const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                    int index = 0) override;
    std::shared_ptr<DisplayObject> getChildByNameR(std::string_view name, int index = 0);
    // The control a timeline or definition names: "Coin[2]" the third "Coin" below the
    // container, "Coin[{i}]" / "Coin[(expr)]" through the evaluator once per play, then the
    // screen's data model of that id, then the whole screen. Raises the lookup failure when
    // nothing is found; none without a parent or an id.
    std::shared_ptr<DisplayObject> lookupControl(std::string_view id);
    // The evaluator's result; a changed value makes the animation being made not cacheable.
    Value evaluate(const Value& value) override;

    // --- Setting up ---
    // Takes the definitions of the container's names from the object instead of the screen and
    // evaluates with the evaluator given (held until the next call or another screen); installs
    // no triggers.
    void forceAnimationData(const Value& animationData, std::shared_ptr<IEvaluator> evaluator);
    // Stops all, drops the scheduler and the triggers, leaves the parent; whatever the
    // container played ends with it.
    void dispose() override;

    // The screen it stands in, once added.
    std::shared_ptr<BaseLayoutView> screen() const { return screen_.lock(); }
    const ControlsAnimationManager& animationManager() const { return manager_; }

private:
    struct ContextTrigger {
        std::string expression;
        std::shared_ptr<const FunctionValue> func;
    };
    struct TouchRecord {
        std::weak_ptr<DisplayObject> control;
        std::string animation;
    };

    void playUnguarded(std::string name, bool stopCurrent, const Value& vars);
    [[noreturn]] void raiseAgain(const std::exception& failure, int code, std::string_view name) const;
    void stopAll();
    void cancelStartCall();
    void onAddedToStage();
    void onRemovedFromStage();
    void takeDefinitionsFromScreen();
    void initializeManager();
    void installTriggers();
    void removeTriggers();
    void addTouchTrigger(const std::string& animation, const std::string& text, std::string_view controlName);
    void whenTouched(TouchEvent& event, const std::weak_ptr<DisplayObject>& control);
    std::shared_ptr<IEvaluator> evaluator() const;
    std::shared_ptr<DisplayObject> findControl(std::string_view id, bool raise);
    std::shared_ptr<DisplayObject> required(std::string_view id) { return findControl(id, true); }
    // What the manager makes an animation on: the container, its controls found by the lookup.
    AnimationTarget targetSource();
    std::weak_ptr<DisplayObject> weakSelf();
    std::string describeManager() const;
    std::string describeScheduler() const;

    uint32_t instanceId_;
    std::vector<std::string> names_;
    std::optional<std::string> startPlaying_;
    std::string queuedAnimation_;
    std::optional<std::string> when_;
    // The "when" texts by animation name.
    std::map<std::string, std::string, std::less<>> whenTexts_;
    std::weak_ptr<BaseProcessManager> scheduler_;
    std::weak_ptr<BaseLayoutView> screen_;
    std::weak_ptr<ITargetResolver> resolver_;
    std::shared_ptr<IEvaluator> forcedEvaluator_;
    // The start call is cancelled by removal and disposal whatever a play did; the pending mark
    // (which a play clears) is what lets a stop-all take it off the scheduler too.
    std::shared_ptr<DelayedCallFrames> startCall_;
    std::weak_ptr<BaseProcessManager> startScheduler_;
    bool startPending_ = false;
    bool cacheable_ = true;
    std::vector<TouchRecord> touchRecords_;
    std::vector<std::weak_ptr<DisplayObject>> touchHandled_;
    std::vector<ContextTrigger> contextTriggers_;
    std::weak_ptr<BaseLayoutView> triggerScreen_;
    Value definitions_;
    ControlsAnimationManager manager_;
    std::map<std::string, std::shared_ptr<Animation>, std::less<>> cached_;
    std::map<std::string, std::string, std::less<>> ids_;
    std::vector<std::optional<std::string>> playing_;
    std::map<std::string, Value, std::less<>> indexCache_;
    // What the container's plays belong to: gone at disposal, so that every run ends then.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    Connection added_;
    Connection removed_;
};

}  // namespace controls
}  // namespace lumi
