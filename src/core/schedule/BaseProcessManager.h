#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/clock/Animatable.h"
#include "platform/event/Connection.h"
#include "platform/tween/TweenCallback.h"

namespace lumi {

class Animation;
class ConsoleModel;
class DelayedCall;
class DelayedCallFrames;
class FrameClock;
class TimedCall;

// A scheduler over one frame clock: animatable objects (processes, delayed and timed calls)
// scheduled with an optional name, and tweens kept by id so that their owner can complete,
// kill, pause and resume them together. Tweens are not advanced here: they run on the tween
// clock.
//
// Times are seconds of the frame clock. Everything scheduled runs inside the clock's advance,
// one object after another; what is scheduled during an advance first runs on the next one.
// Functions run through the uncaught-error path, so one that throws stops nothing else.
//
// Managers are owned by std::shared_ptr (make them with std::make_shared): the callbacks
// they install hold them weakly.
class BaseProcessManager : public std::enable_shared_from_this<BaseProcessManager> {
public:
    using Function = std::function<void()>;

    explicit BaseProcessManager(std::shared_ptr<FrameClock> clock);
    virtual ~BaseProcessManager();
    BaseProcessManager(const BaseProcessManager&) = delete;
    BaseProcessManager& operator=(const BaseProcessManager&) = delete;

    FrameClock& clock() const { return *clock_; }

    // Puts the object on the clock and records its name (a second record of the same object
    // replaces the first). An object that announces its removal from the clock leaves the
    // records by itself: delayed calls just before they fire, processes when they complete.
    void add(const std::shared_ptr<Animatable>& object) { addNamed(object, {}); }
    virtual void addNamed(const std::shared_ptr<Animatable>& object, std::string_view name);

    // One call after `delay` seconds of this clock (0 or less: the next advance, never the
    // current one). None, and nothing scheduled, without a function. A name serves only
    // removeByName and profile: calls of the same name do not replace each other.
    std::shared_ptr<DelayedCall> delayCall(Function f, double delay) { return delayCallNamed(std::move(f), delay, {}); }
    virtual std::shared_ptr<DelayedCall> delayCallNamed(Function f, double delay, std::string_view name);

    // One call on advance frames + 1 after scheduling (0: the next advance).
    std::shared_ptr<DelayedCallFrames> delayCallFrames(Function f, double frames) {
        return delayCallFramesNamed(std::move(f), frames, {});
    }
    virtual std::shared_ptr<DelayedCallFrames> delayCallFramesNamed(Function f, double frames, std::string_view name);

    // A call every `period` seconds until removed. A period that is not above 0 would never
    // end its catching up: it is refused (none, and a client error report).
    std::shared_ptr<TimedCall> timedCall(Function f, double period) { return timedCallNamed(std::move(f), period, {}); }
    virtual std::shared_ptr<TimedCall> timedCallNamed(Function f, double period, std::string_view name);

    bool contains(const Animatable* object) const;
    virtual void remove(const Animatable* object);
    // Removes one object of that name (which one, when several share it, is not defined); an
    // empty name, or none, does nothing. Returns whether one was removed.
    bool removeByName(std::optional<std::string_view> name);

    // Tweens by id.
    bool hasAnimation(std::string_view id) const;
    // Tracks a tween. When the id is taken, the tween tracked under it is completed with its
    // callbacks and the duplicate is reported ("Tween name already exists."). When the tracked
    // tween completes the id is forgotten before its own completion function runs.
    std::shared_ptr<Animation> addTween(std::string_view id, std::shared_ptr<Animation> tween);
    // Jumps the tween to its end (its callbacks fire on the way unless suppressed), kills it
    // and forgets the id.
    void completeTween(std::string_view id, bool suppressEvents = true);
    void completeAllTweens(bool suppressEvents = true);
    // Kills it without completing it; its completion function never runs.
    void killTween(std::string_view id);
    void killAllTweens();
    // Remembers a tween without an id (held weakly) so that purge, pause and resume reach it.
    void addUntrackedTween(const std::shared_ptr<Animation>& tween);

    // Unschedules everything and kills every tween.
    virtual void purge();
    // The name of every scheduled object, each followed by a line break (in no set order).
    std::string profile() const;

    // The console log the scheduler writes its errors to (held weakly); without one, the
    // application's console log, when there is one.
    void setConsoleModel(std::weak_ptr<ConsoleModel> console) { console_ = std::move(console); }

protected:
    void logConsoleError(std::string_view message) const;
    // Tracked and live untracked tweens, for pausing and resuming.
    std::vector<std::shared_ptr<Animation>> allTweens() const;

private:
    struct Record {
        std::weak_ptr<Animatable> object;
        std::string name;
        Connection removal;
    };
    struct Tracked {
        std::shared_ptr<Animation> tween;
        // The completion callback the tween came with, given back when it is killed; none
        // when it already carried a scheduler's wrapper.
        std::optional<TweenCallback> original;
    };

    void forget(const Animatable* object);

    std::shared_ptr<FrameClock> clock_;
    std::unordered_map<const Animatable*, Record> records_;
    std::unordered_map<std::string, Tracked> tweens_;
    std::vector<std::weak_ptr<Animation>> untracked_;
    std::weak_ptr<ConsoleModel> console_;
};

}  // namespace lumi
