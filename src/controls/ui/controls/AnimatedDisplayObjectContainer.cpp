// Construction, layout properties, the stage events, the definitions, the triggers and disposal.
#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"

#include <algorithm>

#include "controls/animations/AnimationData.h"
#include "controls/animations/util/ControlsAnimationUtil.h"
#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/schedule/DelayedCallFrames.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/value/Object.h"
#include "screen/util/DataModel.h"
#include "screen/util/ListenerManager.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi::controls {
namespace {

// The frames the start animation waits: it plays on the fourth advance of the scheduler.
constexpr double kStartDelayFrames = 3;

// Handed out by reference, so the constructor can count it up and resetInstanceCounter() can set
// it back. The constructor increments before it reads, so a count of 0 gives the next container id
// 1.
uint32_t& instanceCounter() {
    static uint32_t counter = 0;
    return counter;
}

// Without a console the message is dropped.
void logError(const std::string& message) {
    if (ConsoleModel* console = ConsoleModel::instance()) console->logError(message);
}

}  // namespace

// Both handlers capture the raw pointer, so they may only run while the container exists; the
// connections are kept in members so that dispose() can cut them.
AnimatedDisplayObjectContainer::AnimatedDisplayObjectContainer() : instanceId_(++instanceCounter()) {
    // Only the container's own arrival and departure count, not a descendant's.
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    removed_ = addEventListener<Event>(Event::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

AnimatedDisplayObjectContainer::~AnimatedDisplayObjectContainer() {
    // The destructor can't go through removeTriggers(), which calls sharedFromThis(): no shared
    // owner is left by now. After dispose() there is nothing more to do here, because the trigger
    // list and its screen are already cleared.
    cancelStartCall();
    // Its bindings went with it; its expression triggers would only find it gone.
    if (const auto screen = triggerScreen_.lock()) {
        for (const ContextTrigger& trigger : contextTriggers_)
            screen->data().removeContextTrigger(trigger.expression, trigger.func);
    }
}

void AnimatedDisplayObjectContainer::resetInstanceCounter() { instanceCounter() = 0; }

std::weak_ptr<DisplayObject> AnimatedDisplayObjectContainer::weakSelf() { return sharedFromThis(); }

// --- Properties ---

void AnimatedDisplayObjectContainer::setNames(std::vector<std::string> names) {
    names_ = std::move(names);
    // Before the first arrival on a screen only the list is stored, and onAddedToStage() takes the
    // definitions later. The order below matters: initializeManager() reads what was just taken,
    // and installTriggers() asks the manager for each animation's stopCurrent.
    if (screen_.expired()) return;
    takeDefinitionsFromScreen();
    initializeManager();
    installTriggers();
}

std::optional<std::string> AnimatedDisplayObjectContainer::processManagerName() const {
    const auto scheduler = scheduler_.lock();
    // The cast gives null both for an expired scheduler and for one that is no mini scheduler, so
    // both end as no name.
    const auto* mini = dynamic_cast<const MiniProcessManager*>(scheduler.get());
    ProcessManager* global = ProcessManager::instance();
    if (!mini || !global) return std::nullopt;
    return global->getMiniProcessManagerId(mini);
}

void AnimatedDisplayObjectContainer::setProcessManagerName(std::optional<std::string> name) {
    // Leaves the container without a scheduler only until it is next added to the stage, where an
    // empty scheduler_ is filled with the global one.
    if (!name || name->empty()) {
        scheduler_.reset();
        return;
    }
    scheduler_ = ControlsAnimationUtil::getProcessManager(*name, sharedFromThis());
}

void AnimatedDisplayObjectContainer::setWhen(std::optional<std::string> text) {
    when_ = std::move(text);
    installTriggers();
}

void AnimatedDisplayObjectContainer::forceAnimationData(const Value& animationData,
                                                        std::shared_ptr<IEvaluator> evaluator) {
    forcedEvaluator_ = std::move(evaluator);
    auto definitions = Object::make();
    whenTexts_.clear();
    for (const std::string& name : names_) {
        const Value& raw = animationData[name];
        // A name the object lacks is skipped silently, whereas takeDefinitionsFromScreen() reports
        // it.
        if (raw.isNullish()) continue;
        if (const auto when = raw["when"].asString()) whenTexts_[name] = std::string(*when);
        definitions->set(name, raw);
    }
    definitions_ = Value(definitions);
    // Once the manager is initialized here, a later arrival on the stage keeps these definitions
    // instead of asking the screen, and installs its triggers from the "when" texts gathered
    // above.
    initializeManager();
}

// --- Stage events ---

void AnimatedDisplayObjectContainer::onAddedToStage() {
    const auto screen = BaseLayoutView::getViewForControl(this);
    // Coming back to the same screen is no change: the triggers, the resolver and a forced
    // evaluator stay as they were.
    const bool changed = screen != screen_.lock();
    if (changed) {
        // The triggers belong to the screen they were installed on.
        removeTriggers();
        screen_ = screen;
        // Replaces a resolver set earlier by hand; one set after this point lasts until the screen
        // changes.
        resolver_ = screen;
        forcedEvaluator_.reset();
    }
    if (!manager_.isInitialized()) {
        takeDefinitionsFromScreen();
        initializeManager();
    }
    // Only after the manager is set up, since installTriggers() reads stopCurrent from its
    // animations. With no screen found, the old triggers are gone and none are added.
    if (changed) installTriggers();
    // True for a scheduler that was never set as well as for one that has died, so a living one
    // chosen by name is kept.
    if (scheduler_.expired()) {
        if (ProcessManager* global = ProcessManager::instance()) scheduler_ = global->weak_from_this();
    }
    const auto scheduler = scheduler_.lock();
    if (!scheduler || !startPlaying_ || startPlaying_->empty()) return;
    // A container added again before its start call ran would otherwise have two of them waiting.
    cancelStartCall();
    std::weak_ptr<DisplayObject> weak = weakSelf();
    // Copied into the call, so changing startPlaying during the wait affects only the next
    // arrival.
    const std::string name = *startPlaying_;
    startCall_ = scheduler->delayCallFrames(
        [weak, name] {
            auto self = std::static_pointer_cast<AnimatedDisplayObjectContainer>(weak.lock());
            if (!self) return;
            // Forgotten before play(), so that whatever the play sets off finds no start call
            // pending and doesn't try to take the running one off the scheduler.
            self->startCall_.reset();
            self->startPending_ = false;
            self->play(name);
        },
        kStartDelayFrames);
    // Remembered apart from scheduler_, which setProcessManagerName() may replace during the wait;
    // the call has to be removed from the scheduler that holds it.
    startScheduler_ = scheduler;
    startPending_ = true;
}

void AnimatedDisplayObjectContainer::onRemovedFromStage() {
    stopAll();
    // Whatever a play left of it, the start call never runs off the stage.
    cancelStartCall();
}

void AnimatedDisplayObjectContainer::cancelStartCall() {
    startPending_ = false;
    // Calling this with nothing pending is harmless, so the arrival, removal, disposal and
    // destruction paths need not check first.
    if (!startCall_) return;
    if (auto scheduler = startScheduler_.lock()) scheduler->remove(startCall_.get());
    startCall_.reset();
    startScheduler_.reset();
}

// --- Definitions ---

void AnimatedDisplayObjectContainer::takeDefinitionsFromScreen() {
    auto definitions = Object::make();
    whenTexts_.clear();
    const auto screen = screen_.lock();
    for (const std::string& name : names_) {
        // Without a screen each name counts as missing and is reported.
        const Value raw = screen ? screen->getAnimationData(name) : Value();
        if (raw.isNullish()) {
            // A layout naming an animation its screen lacks: the others still play.
            auto details = Object::make();
            details->set("animation_name", Value(name));
            details->set("ADOC_name", Value(this->name()));
            ErrorReporting::current().reportClientError(
                "Animated container animation missing",
                "ADOC named '" + this->name() + "' owns the animation '" + name + "' that its screen does not define",
                std::nullopt, std::nullopt, Value(details));
            continue;
        }
        if (const auto when = raw["when"].asString()) whenTexts_[name] = std::string(*when);
        definitions->set(name, raw);
    }
    definitions_ = Value(definitions);
}

void AnimatedDisplayObjectContainer::initializeManager() {
    // Cleared first, so the previous definitions don't linger when initialize() throws. An Error
    // is reported and goes no further; other exceptions pass through.
    manager_.clear();
    // The container evaluates for its definitions: it outlives them, and it is what tells a
    // cacheable making from one that evaluated something.
    try {
        manager_.initialize(definitions_, this);
    } catch (const Error& e) {
        auto details = Object::make();
        details->set("ADOC_name", Value(name()));
        ErrorReporting::current().reportClientError("Animated container definitions unreadable", e.what(), e.stack(),
                                                    std::nullopt, Value(details));
    }
}

// --- Triggers ---

void AnimatedDisplayObjectContainer::removeTriggers() {
    // Goes by the screen the triggers were installed on, not by the current one. touchHandled_ is
    // left alone on purpose of the pairing: the listeners stay on their controls, and a touch
    // without a record is merely logged by whenTouched().
    const auto screen = triggerScreen_.lock();
    if (screen) {
        screen->data().removeBindings(sharedFromThis());
        for (const ContextTrigger& trigger : contextTriggers_)
            screen->data().removeContextTrigger(trigger.expression, trigger.func);
    }
    contextTriggers_.clear();
    touchRecords_.clear();
    triggerScreen_.reset();
}

void AnimatedDisplayObjectContainer::installTriggers() {
    removeTriggers();
    const auto screen = screen_.lock();
    if (!screen || whenTexts_.empty()) return;
    triggerScreen_ = screen;
    std::weak_ptr<DisplayObject> weak = weakSelf();
    for (const auto& [animation, text] : whenTexts_) {
        // "Coin.touch" has its match at 4, so the control is "Coin". Whatever follows ".touch" is
        // ignored, and a text that starts with ".touch" names no control and is treated as a
        // context expression.
        const std::size_t touch = text.find(".touch");
        if (touch != std::string::npos && touch >= 1) {
            addTouchTrigger(animation, text, std::string_view(text).substr(0, touch));
            continue;
        }
        const Value definition = manager_.getAnimation(animation);
        const auto data = definition.asHost<AnimationData>();
        // An animation the manager can't supply as AnimationData stops the current plays, the same
        // default play() has.
        const bool stopCurrent = data ? data->stopCurrent() : true;
        auto func = std::make_shared<const FunctionValue>([weak, name = animation, stopCurrent](std::span<const Value>) {
            if (auto self = std::static_pointer_cast<AnimatedDisplayObjectContainer>(weak.lock()))
                self->play(name, stopCurrent);
            return Value();
        });
        // Expression and function object are kept together because removeContextTrigger() is given
        // both.
        contextTriggers_.push_back(ContextTrigger{text, func});
        screen->data().addContextTrigger(text, func);
    }
}

void AnimatedDisplayObjectContainer::addTouchTrigger(const std::string& animation, const std::string& text,
                                                     std::string_view controlName) {
    const auto control = findControl(controlName, false);
    // A missing control costs only its own trigger; installTriggers() carries on with the others.
    if (!control) {
        logError("Target for 'when' not found: " + text);
        return;
    }
    auto same = [&](const auto& record) { return record.control.lock() == control; };
    auto record = std::find_if(touchRecords_.begin(), touchRecords_.end(), same);
    if (record != touchRecords_.end()) {
        // A control has one record. If "bounce" and "shake" both wait for "Coin.touch", "shake"
        // remains, since the map is walked in name order.
        record->animation = animation;
    } else {
        touchRecords_.push_back(TouchRecord{control, animation});
    }
    // One handler per control, however often the triggers are installed again.
    std::erase_if(touchHandled_, [](const std::weak_ptr<DisplayObject>& c) { return c.expired(); });
    auto handled = [&](const std::weak_ptr<DisplayObject>& c) { return c.lock() == control; };
    // The listener already there is enough: it looks the animation up in touchRecords_ at the time
    // of the touch and so finds the record just written.
    if (std::any_of(touchHandled_.begin(), touchHandled_.end(), handled)) return;
    touchHandled_.push_back(control);
    // Not null here, because installTriggers() holds this screen while it calls.
    const auto screen = screen_.lock();
    std::weak_ptr<DisplayObject> weak = weakSelf();
    // The listener sits on the control itself, so a strong pointer in it could keep the control
    // alive.
    std::weak_ptr<DisplayObject> weakControl = control;
    screen->listenerManager().addEventListener<TouchEvent>(*control, TouchEvent::TOUCH,
                                                           [weak, weakControl](TouchEvent& e) {
        if (auto self = std::static_pointer_cast<AnimatedDisplayObjectContainer>(weak.lock()))
            self->whenTouched(e, weakControl);
    });
}

void AnimatedDisplayObjectContainer::whenTouched(TouchEvent& event, const std::weak_ptr<DisplayObject>& weakControl) {
    const auto control = weakControl.lock();
    // Only the end of a touch on this control plays; its beginning and its moves are ignored.
    if (!control || !event.getTouch(control.get(), TouchPhase::Ended)) return;
    auto record = std::find_if(touchRecords_.begin(), touchRecords_.end(),
                               [&](const TouchRecord& r) { return r.control.lock() == control; });
    if (record == touchRecords_.end()) {
        logError("Target params not found in whenTouched");
        return;
    }
    // Copied, because a play that leads to the triggers being installed again clears touchRecords_
    // and with it the record.
    const std::string animation = record->animation;
    play(animation, true);
}

// --- Disposal ---

void AnimatedDisplayObjectContainer::dispose() {
    // The runs and the start call are ended while the schedulers are still at hand, before
    // scheduler_ is dropped.
    stopAll();
    cancelStartCall();
    scheduler_.reset();
    removeFromParent();
    // A scheduler that holds the container lets it go.
    dispatchEventWith(Event::REMOVE_FROM_CLOCK);
    // Cut only after removeFromParent(), so that leaving the stage still reaches
    // onRemovedFromStage().
    added_.disconnect();
    removed_.disconnect();
    // Has to happen here rather than in the destructor, as it needs a shared pointer to the
    // container.
    removeTriggers();
    // Every run the container made ends before it draws again, tracked or not.
    alive_.reset();
    cached_.clear();
    lumi::AnimatedDisplayObjectContainer::dispose();
}

}  // namespace lumi::controls
