// Playing, stopping, the control lookup and evaluation.
#include <algorithm>

#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "core/error/VTGError.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "platform/error/Error.h"
#include "platform/tween/Animation.h"
#include "platform/value/Object.h"
#include "screen/expression/EvalValues.h"
#include "screen/util/AnimationUtil.h"
#include "server/dataModel/IDataModel.h"
#include "screen/util/MissingAnimation.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ViewControls.h"

namespace lumi::controls {

// --- Playing ---

void AnimatedDisplayObjectContainer::play(std::string_view animationName, bool stopCurrent, const Value& vars) {
    // Failures of a play leave here as a VTGError built by raiseAgain: an Error keeps its own
    // error id as the code, another standard exception gets code 0. Both report the name as the
    // caller passed it, before an expression in it is evaluated.
    try {
        playUnguarded(std::string(animationName), stopCurrent, vars);
    } catch (const Error& e) {
        raiseAgain(e, e.errorId(), animationName);
    } catch (const std::exception& e) {
        raiseAgain(e, 0, animationName);
    }
}

// Works in a fixed order: resolve the name, find or make the animation, hand it to the scheduler,
// take a slot in playing_, then revive a finished run. Without a scheduler, or off the stage, it
// returns silently, though startPending_ is already cleared.
void AnimatedDisplayObjectContainer::playUnguarded(std::string name, bool stopCurrent, const Value& vars) {
    // A play leaves the start call scheduled: it still runs, and stops this one then.
    startPending_ = false;
    const auto scheduler = scheduler_.lock();
    if (!scheduler || !isOnStage()) return;
    // A name such as "(expr)" is evaluated only when there is an evaluator. A nullish result
    // becomes the empty name and so falls through to the default animation below.
    if (const auto ev = evaluator(); ev && name.starts_with("(")) {
        const Value named = ev->evaluate(Value(name));
        name = named.isNullish() ? std::string() : EvalValues::toText(named);
    }
    if (name.empty()) {
        if (!manager_.defaultAnimation()) return;
        name = *manager_.defaultAnimation();
    }

    std::shared_ptr<Animation> animation;
    if (auto cached = cached_.find(name); cached != cached_.end()) animation = cached->second;
    // Dropped on every play, cached or not, so index expressions in control names are evaluated
    // afresh for this run.
    indexCache_.clear();
    // A cached animation keeps the vars it was made with; the vars of this call matter only when
    // the animation is made now.
    Value madeVars = vars;
    if (!animation) {
        // Its own copy: the caller's object is not changed by the completion added to it.
        madeVars = vars.asObject() ? vars.shallowCopy() : Value(Object::make());
        // A completion given by the caller is left in place, and then this one is not added. The
        // function holds the container weakly, so a stored animation does not keep it alive.
        if (!madeVars.asObject()->has("onComplete")) {
            std::weak_ptr<DisplayObject> weak = weakSelf();
            madeVars.asObject()->set("onComplete", Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
                                                       [weak](std::span<const Value>) {
                                                           if (auto self = std::static_pointer_cast<
                                                                   AnimatedDisplayObjectContainer>(weak.lock()))
                                                               self->onComplete();
                                                           return Value();
                                                       }))));
        }
        // Must be set before create: findControl and evaluate clear it while the animation is
        // being made if a value had to be computed. Such an animation is made again at the next
        // play rather than stored with outdated targets or values.
        cacheable_ = true;
        animation = manager_.create(name, targetSource(), madeVars, this);
        if (cacheable_ && animation) cached_[name] = animation;
        // The scheduler id joins the name and the instance number, so "show" in instance 7 becomes
        // "show7", apart from "show" in another container on the same scheduler.
        if (!ids_.count(name)) ids_[name] = name + std::to_string(instanceId_);
    } else {
        // The cached run still tracked ends here without its completion.
        scheduler->killTween(ids_[name]);
    }
    const std::string id = ids_[name];
    scheduler->addTween(id, animation);
    // Runs before this play takes its slot, so the new name is not cleared from the list with the
    // old ones. Because startPending_ is already false, stopAll does not cancel the start call
    // here.
    if (stopCurrent) stopAll();
    // Each name is listed at most once. A stopped animation leaves an empty slot that the next new
    // name fills: with "a", empty, "c", playing "d" gives "a", "d", "c". The vector grows only
    // when no slot is free.
    auto listed = std::find(playing_.begin(), playing_.end(), std::optional<std::string>(name));
    if (listed != playing_.end()) {
        scheduler->completeTween(id);
    } else if (auto free = std::find(playing_.begin(), playing_.end(), std::nullopt); free != playing_.end()) {
        *free = name;
    } else {
        playing_.emplace_back(name);
    }
    if (!animation) {
        // A flow waiting on the completion goes on: it comes on the next frame.
        MissingAnimation::play(madeVars, alive_);
        // Caught in play, which adds the details and throws it again as a VTGError.
        throw Error("No animation named " + name + " found in " + this->name());
    }
    // A run completed and killed above comes back and starts over, delay included.
    if (animation->revive()) animation->restart(true);
}

// Does not return: it throws a VTGError with the original message and details naming the
// animation, the container, its known animations and its scheduler.
void AnimatedDisplayObjectContainer::raiseAgain(const std::exception& failure, int code, std::string_view name) const {
    auto details = Object::make();
    details->set("code", Value(code));
    details->set("animation_name", Value(name));
    details->set("ADOC_name", Value(this->name()));
    details->set("animation_manager", Value(describeManager()));
    details->set("process_manager", Value(describeScheduler()));
    throw VTGError(failure.what(), Value(details));
}

// Gives one line for the error details, such as "animations of 'panel': in out".
std::string AnimatedDisplayObjectContainer::describeManager() const {
    std::string text = "animations of '" + name() + "':";
    for (const std::string& n : manager_.animationNames()) text += " " + n;
    return text;
}

// An expired scheduler is reported as "none" before the id is looked at, so a leftover manager id
// cannot hide that the scheduler is gone.
std::string AnimatedDisplayObjectContainer::describeScheduler() const {
    if (scheduler_.expired()) return "none";
    if (auto id = processManagerName()) return "mini scheduler " + *id;
    return "global scheduler";
}

void AnimatedDisplayObjectContainer::playIf(std::string_view animationName, bool condition, bool stopCurrent,
                                            const Value& vars) {
    if (condition) play(animationName, stopCurrent, vars);
}

void AnimatedDisplayObjectContainer::playQueued(bool stopCurrent, const Value& vars) {
    // The queue is emptied before playing, so a play that throws is not repeated, and a name
    // queued during the play is kept for the next call.
    const std::string queued = std::exchange(queuedAnimation_, std::string());
    if (!queued.empty()) play(queued, stopCurrent, vars);
}

void AnimatedDisplayObjectContainer::playQueuedIf(bool condition, bool stopCurrent, const Value& vars) {
    // When the condition is false the queued name stays queued.
    if (condition) playQueued(stopCurrent, vars);
}

void AnimatedDisplayObjectContainer::playAll() {
    // Walks a copy, so children added or removed while animating do not disturb the loop.
    const std::vector<Child> children = this->children();
    for (const Child& child : children) AnimationUtil::animate(child, std::nullopt, {}, true);
}

// --- Stopping ---

void AnimatedDisplayObjectContainer::stopAll() {
    const auto scheduler = scheduler_.lock();
    if (!scheduler) return;
    // Goes by index because a completion may start another play, which can append to playing_ and
    // would invalidate iterators.
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        if (!playing_[i]) continue;
        // The slot is emptied before the completion runs, so code called from it sees this
        // animation as no longer playing and may play it again.
        const std::string name = *std::exchange(playing_[i], std::nullopt);
        scheduler->completeTween(ids_[name]);
    }
    if (startPending_) cancelStartCall();
}

// An empty name stops everything; a name that is not listed is ignored.
void AnimatedDisplayObjectContainer::stop(std::string_view animationName) {
    if (animationName.empty()) {
        stopAll();
        return;
    }
    auto listed = std::find(playing_.begin(), playing_.end(), std::optional<std::string>(animationName));
    if (listed == playing_.end()) return;
    // Cleared first, as in stopAll, and cleared even when the scheduler is already gone.
    listed->reset();
    if (const auto scheduler = scheduler_.lock()) scheduler->completeTween(ids_[std::string(animationName)]);
}

// With an empty name it asks whether anything is playing, so empty slots must not count.
bool AnimatedDisplayObjectContainer::isPlaying(std::string_view animationName) const {
    if (animationName.empty())
        return std::any_of(playing_.begin(), playing_.end(), [](const auto& slot) { return slot.has_value(); });
    return std::find(playing_.begin(), playing_.end(), std::optional<std::string>(animationName)) != playing_.end();
}

// With an empty name it asks whether there are any animations at all.
bool AnimatedDisplayObjectContainer::hasAnimation(std::string_view name) const {
    return name.empty() ? manager_.numAnimations() > 0 : manager_.hasAnimation(name);
}

// --- Lookup ---

AnimationTarget AnimatedDisplayObjectContainer::targetSource() {
    std::weak_ptr<DisplayObject> weak = weakSelf();
    // Looks controls up through a weak reference, so a lookup after the container is gone yields
    // null.
    auto resolver = [weak](std::string_view id) -> std::shared_ptr<DisplayObject> {
        auto self = std::static_pointer_cast<AnimatedDisplayObjectContainer>(weak.lock());
        return self ? self->required(id) : nullptr;
    };
    return AnimationTarget{sharedFromThis(), std::move(resolver), alive_};
}

std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::lookupControl(std::string_view id) {
    return required(id);
}

// Finds a control by name, with an optional index in brackets. It searches below this container
// first, then the screen's data models, then through the resolver without a parent. Without a
// parent of its own, or with an empty id, it returns null even when raise is set.
std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::findControl(std::string_view id, bool raise) {
    if (!parentPointer() || id.empty()) return nullptr;
    const auto ev = evaluator();
    std::string name(id);
    // Without an evaluator brackets are not parsed, so they stay part of the name and the index is
    // 0. With one, -1 stands for no index given.
    int index = ev ? -1 : 0;
    if (const std::size_t open = name.find('['); ev && open != std::string::npos) {
        // The last character is taken as the closing bracket without a check. For "row[2]" the
        // bracket opens at 3 and the end is 5, so the text is "2", the name becomes "row" and the
        // index 2.
        const std::size_t end = name.size() - 1;
        const std::string text = open + 1 < end ? name.substr(open + 1, end - open - 1) : std::string();
        Value value;
        if (EvalValues::readsAsNumber(text)) {
            value = Value(EvalValues::toNumber(Value(text)));
        } else {
            // Evaluated once per play: a timeline's later calls find what its making found.
            auto cached = indexCache_.find(text);
            if (cached == indexCache_.end()) cached = indexCache_.emplace(text, ev->evaluate(Value(text))).first;
            value = cached->second;
            // An evaluated index may differ at the next play, so the animation being made must not
            // be stored. A literal number leaves it cacheable.
            cacheable_ = false;
        }
        // If the value is not a number, the brackets stay in the name and the index stays -1.
        if (value.isNumber()) {
            name.resize(open);
            index = Coercion::toInt32(*value.asNumber());
        }
    }
    const auto self = std::static_pointer_cast<DisplayObjectContainer>(sharedFromThis());
    const auto resolver = resolver_.lock();
    std::shared_ptr<DisplayObject> found =
        resolver ? resolver->findChildByNameR(name, self, index) : ViewControls::findChild(*self, name, index);
    if (!found) {
        if (const auto screen = screen_.lock()) found = std::dynamic_pointer_cast<DisplayObject>(screen->getDataModel(name));
    }
    if (!found && resolver) found = resolver->findChildByNameR(name);
    if (!found && raise) {
        throw Error("ADOC named '" + this->name() + "' could not find a child or other control named '" + name +
                    "' index " + std::to_string(index));
    }
    return found;
}

std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::getControl(std::string_view id, bool dontWarn,
                                                                          int index) {
    // Without a resolver there is nothing to ask, and the result is null; findChildByNameR does
    // the same.
    const auto resolver = resolver_.lock();
    return resolver ? resolver->getControl(id, dontWarn, index) : nullptr;
}

std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::findChildByNameR(
    std::string_view name, const std::shared_ptr<DisplayObjectContainer>& parent, int index) {
    const auto resolver = resolver_.lock();
    return resolver ? resolver->findChildByNameR(name, parent, index) : nullptr;
}

std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::getChildByNameR(std::string_view name, int index) {
    return findChildByNameR(name, std::static_pointer_cast<DisplayObjectContainer>(sharedFromThis()), index);
}

// --- Evaluation ---

std::shared_ptr<IEvaluator> AnimatedDisplayObjectContainer::evaluator() const {
    // A forced evaluator takes precedence over the screen; with neither, the result is null and
    // callers skip evaluation.
    if (forcedEvaluator_) return forcedEvaluator_;
    return screen_.lock();
}

Value AnimatedDisplayObjectContainer::evaluate(const Value& value) {
    const auto ev = evaluator();
    if (!ev) return value;
    Value result = ev->evaluate(value);
    // A value that evaluates to itself is constant and leaves the animation cacheable; a changed
    // one may change again, so the animation is made anew next time.
    if (!result.sameAs(value)) cacheable_ = false;
    return result;
}

}  // namespace lumi::controls
