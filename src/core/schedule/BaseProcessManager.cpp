/*
 * Keeps two sets of books: records of objects put on the frame clock, and tweens held by id or,
 * without one, weakly. The delayed and timed call makers go through addNamed, which schedules the
 * object and, if it can dispatch events, listens for its removal so that forget drops the record.
 * addTween wraps a tween's completion callback; the wrapper, completeTween and purge drop an id
 * through killTween, which gives the original callback back. A completion function may call into
 * the manager again, so lookups are repeated after it and loops run over copied ids.
 */
#include "core/schedule/BaseProcessManager.h"

#include "platform/trace/DebugTrace.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/DelayedCallFrames.h"
#include "core/error/ErrorReporting.h"
#include "core/schedule/TimedCall.h"
#include "platform/clock/DelayedCall.h"
#include "platform/clock/FrameClock.h"
#include "platform/error/Error.h"
#include "platform/event/EventDispatcher.h"
#include "platform/tween/Animation.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// Marks the completion callbacks that schedulers install, so that a tween added again keeps
// the one it has instead of wrapping a wrapper.
constexpr char kCompletionWrapper = 0;

Value objectWith(std::string_view key, Value value) {
    auto o = Object::make();
    o->set(key, std::move(value));
    return Value(o);
}

}  // namespace

BaseProcessManager::BaseProcessManager(std::shared_ptr<FrameClock> clock) : clock_(std::move(clock)) {
    // Keeps clock_ non-null, which clock() relies on when it dereferences it.
    if (!clock_) clock_ = std::make_shared<FrameClock>();
}

BaseProcessManager::~BaseProcessManager() {
    // Objects stay on the clock, which others may share, and tweens are not killed. A wrapper that
    // outlives the manager finds it gone and runs just the tween's own completion function.
    for (auto& [key, record] : records_) record.removal.disconnect();
}

void BaseProcessManager::addNamed(const std::shared_ptr<Animatable>& object, std::string_view name) {
    if (!object) return;
    std::weak_ptr<BaseProcessManager> weak = weak_from_this();
    // Its records forget fired calls through listeners that hold it weakly.
    if (weak.expired()) throw Error("A scheduler must be made with std::make_shared.", 0, "IllegalOperationError");
    // Comes after the ownership check, so a refused call leaves nothing scheduled.
    clock_->add(object);
    Record& record = records_[object.get()];
    // Scheduling the same object again reuses its record, so the old listener goes before a new
    // one is connected.
    record.removal.disconnect();
    record.object = object;
    record.name = std::string(name);
    // An object that is no dispatcher cannot announce its removal; its record stays until remove,
    // removeByName or purge.
    if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object.get())) {
        // A bare address, used just as the map key: an owning pointer inside the object's own
        // listener would keep the object alive.
        const Animatable* key = object.get();
        record.removal = dispatcher->addEventListener(Event::REMOVE_FROM_CLOCK, [weak, key](Event&) {
            if (auto self = weak.lock()) self->forget(key);
        });
    }
}

std::shared_ptr<DelayedCall> BaseProcessManager::delayCallNamed(Function f, double delay, std::string_view name) {
    if (!f) return nullptr;
    auto call = std::make_shared<DelayedCall>(std::move(f), delay);
    addNamed(call, name);
    return call;
}

std::shared_ptr<DelayedCallFrames> BaseProcessManager::delayCallFramesNamed(Function f, double frames,
                                                                            std::string_view name) {
    if (!f) return nullptr;
    auto call = std::make_shared<DelayedCallFrames>(std::move(f), frames);
    addNamed(call, name);
    return call;
}

std::shared_ptr<TimedCall> BaseProcessManager::timedCallNamed(Function f, double period, std::string_view name) {
    if (!f) return nullptr;
    // Checked before construction because the TimedCall constructor throws on a bad period; here
    // the caller gets a report and null instead.
    if (!TimedCall::validPeriod(period)) {
        auto details = Object::make();
        details->set("name", std::string(name));
        details->set("period", period);
        ErrorReporting::current().reportClientError("Timed call period must be greater than 0.", std::nullopt, "", "",
                                                    Value(details));
        return nullptr;
    }
    auto call = std::make_shared<TimedCall>(std::move(f), period);
    addNamed(call, name);
    return call;
}

bool BaseProcessManager::contains(const Animatable* object) const { return records_.count(object) > 0; }

void BaseProcessManager::remove(const Animatable* object) {
    if (!object) return;
    clock_->remove(object);
    // Does nothing if the removal listener has already dropped the record.
    forget(object);
}

void BaseProcessManager::forget(const Animatable* object) {
    auto it = records_.find(object);
    if (it == records_.end()) return;
    it->second.removal.disconnect();
    records_.erase(it);
}

bool BaseProcessManager::removeByName(std::optional<std::string_view> name) {
    // Objects scheduled through add have an empty name, so accepting one here would remove an
    // arbitrary unnamed object.
    if (!name || name->empty()) return false;
    for (const auto& [key, record] : records_) {
        if (record.name == *name) {
            // This erases the element the loop stands on, so the loop must end here.
            remove(key);
            return true;
        }
    }
    return false;
}

bool BaseProcessManager::hasAnimation(std::string_view id) const { return tweens_.count(std::string(id)) > 0; }

std::shared_ptr<Animation> BaseProcessManager::addTween(std::string_view id, std::shared_ptr<Animation> tween) {
    // An owned copy, since the wrapper keeps the id long after the caller's view may have ended.
    const std::string key(id);
    if (tweens_.count(key)) {
        completeTween(key, false);
        ErrorReporting::current().reportClientError("Tween name already exists.", std::nullopt, "", "",
                                                    objectWith("id", key));
    }
    // A null tween under a taken id still completes the old tween and reports the duplicate;
    // nothing new is tracked.
    if (!tween) return nullptr;
    Tracked tracked{tween, std::nullopt};
    const TweenCallback& completion = tween->callback(TweenEvent::Complete);
    // The tag is compared by address, so the constant's value does not matter. For a tween already
    // wrapped, original stays empty and killTween leaves its callback alone.
    if (completion.tag != &kCompletionWrapper) {
        tracked.original = completion;
        // The id is forgotten before the tween's own completion function runs, so that the
        // function may track a new tween under the same id. A parameter "{self}" reaches the
        // function as it is; the function is handed the tween itself as its first argument.
        std::weak_ptr<BaseProcessManager> weak = weak_from_this();
        // Copied out because completion is a reference and setCallback below replaces the callback
        // it came from.
        TweenCallback::Function own = completion.function;
        // Not owning, because the tween holds the wrapper and a shared pointer back would form a
        // cycle.
        Animation* self = tween.get();
        TweenCallback::Function wrapper = [weak, key, own, self](Animation& animation, const ValueList& params) {
            if (auto manager = weak.lock()) {
                auto it = manager->tweens_.find(key);
                // The id may by now belong to a later tween, which must not be killed when this
                // one completes.
                if (it != manager->tweens_.end() && it->second.tween.get() == self) manager->killTween(key);
            }
            if (own) own(animation, params);
        };
        tween->setCallback(TweenEvent::Complete, TweenCallback{std::move(wrapper), completion.params, &kCompletionWrapper});
    }
    tweens_[key] = std::move(tracked);
    return tween;
}

void BaseProcessManager::completeTween(std::string_view id, bool suppressEvents) {
    auto it = tweens_.find(std::string(id));
    if (it == tweens_.end()) return;
    // Holds the tween through the jump, in which its completion may erase the map entry.
    std::shared_ptr<Animation> tween = it->second.tween;
    tween->jumpToEnd(suppressEvents);
    // Completed without events, or the completion did not reach the wrapper: forget it here.
    auto still = tweens_.find(std::string(id));
    // Looked up again because the completion function may have tracked another tween under this
    // id; that one is left alone.
    if (still != tweens_.end() && still->second.tween == tween) killTween(id);
    tween->kill();
}

void BaseProcessManager::completeAllTweens(bool suppressEvents) {
    std::vector<std::string> ids;
    for (const auto& [id, tracked] : tweens_) ids.push_back(id);
    // Runs over copied ids, as each completion erases from tweens_ and its callbacks may add to
    // it.
    for (const auto& id : ids) completeTween(id, suppressEvents);
}

void BaseProcessManager::killTween(std::string_view id) {
    auto it = tweens_.find(std::string(id));
    if (it == tweens_.end()) return;
    // The entry is moved out and erased before the tween is touched, and the local copy keeps the
    // tween alive until the end.
    Tracked tracked = std::move(it->second);
    tweens_.erase(it);
    // A completion callback set after tracking carries no wrapper tag and is kept rather than
    // overwritten.
    if (tracked.original && tracked.tween->callback(TweenEvent::Complete).tag == &kCompletionWrapper) {
        tracked.tween->setCallback(TweenEvent::Complete, *tracked.original);
    }
    tracked.tween->kill();
}

void BaseProcessManager::killAllTweens() {
    std::vector<std::string> ids;
    for (const auto& [id, tracked] : tweens_) ids.push_back(id);
    for (const auto& id : ids) killTween(id);
}

void BaseProcessManager::addUntrackedTween(const std::shared_ptr<Animation>& tween) {
    if (!tween) {
        DebugTrace::write("[FIXME] Trying add null untracked tween!");
        return;
    }
    // Drops dead entries on each addition so that the list does not grow with finished tweens.
    std::erase_if(untracked_, [](const std::weak_ptr<Animation>& w) { return w.expired(); });
    untracked_.push_back(tween);
}

// Returns owning pointers in a separate list, so the tweens live through the caller's loop. A
// tween added twice appears twice.
std::vector<std::shared_ptr<Animation>> BaseProcessManager::allTweens() const {
    std::vector<std::shared_ptr<Animation>> out;
    for (const auto& [id, tracked] : tweens_) out.push_back(tracked.tween);
    for (const auto& weak : untracked_) {
        if (auto t = weak.lock()) out.push_back(std::move(t));
    }
    return out;
}

void BaseProcessManager::purge() {
    clock_->purge();
    for (auto& [key, record] : records_) record.removal.disconnect();
    records_.clear();
    killAllTweens();
    // Moved out first, so that an addition made while these are killed cannot disturb the loop.
    auto untracked = std::move(untracked_);
    untracked_.clear();
    for (const auto& weak : untracked) {
        if (auto t = weak.lock()) t->kill();
    }
}

void BaseProcessManager::logConsoleError(std::string_view message) const {
    // The scheduler's own console wins; with neither console the message is dropped.
    if (auto console = console_.lock()) {
        console->logError(message);
    } else if (ConsoleModel* application = ConsoleModel::instance()) {
        application->logError(message);
    }
}

std::string BaseProcessManager::profile() const {
    std::string out;
    for (const auto& [key, record] : records_) {
        out += record.name;
        out += '\n';
    }
    return out;
}

}  // namespace lumi
