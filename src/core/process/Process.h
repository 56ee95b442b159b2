#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/clock/Animatable.h"
#include "platform/display/Sprite.h"
#include "platform/inject/Injectable.h"
#include "platform/value/Value.h"

namespace lumi {

class DisplayObject;
class DisplayObjectContainer;
class EventDispatcher;
class Injector;
template <typename Node>
class BasicMediatorMap;
class ProcessManager;

// A cooperative task that lives in the display tree. It waits until every child process has
// completed (children that are not processes count as complete), then does its own work in
// onReady() and completes; completing takes it off the frame clock, out of its parent and
// disposes it, so that the parent in turn may become ready. Nesting makes a sequence and
// siblings run side by side: each level of nesting adds one frame.
//
// A process joins the application's scheduler each time it reaches the stage, and is advanced
// once a frame from then on. Taking it out of the display tree without completing it does not
// stop it: it is advanced until it completes or the scheduler is purged.
//
// Completion: dispatchComplete(data) dispatches "complete" (not bubbling) on the process with
// the data. The process's own completion listener is the first of that event; listeners added
// by other code still run after it, in the order added, although the process has by then left
// its parent and been disposed.
//
// An error raised by onReady() goes to the uncaught-error path; the ready flag stays clear, so
// the work is tried again on the next frame. The same failure (the same kind of error with the
// same message) repeated frame after frame is reported once, until the work succeeds or fails
// differently.
//
// Make processes with std::make_shared.
class Process : public Sprite, public Animatable, public Injectable {
public:
    Process();
    ~Process() override;

    virtual bool isReady() const { return ready_; }
    virtual void setReady(bool ready) { ready_ = ready; }
    virtual bool isComplete() const { return complete_; }
    virtual void setComplete(bool complete) { complete_ = complete; }

    // Called once a frame by the clock; the time is not used.
    void advanceTime(double seconds) override;

    // Announces completion, with optional data for the listeners; a second call does nothing.
    virtual void dispatchComplete(Value data = {});

    void inject(Injector& injector) override;

protected:
    // The process's own work; the base completes at once.
    virtual void onReady();
    // The process's own completion listener: off the clock, out of its parent, disposed.
    virtual void onComplete(Event& event);
    // Joins the scheduler.
    virtual void onAddedToStage(Event& event);

    // The scheduler it joins: the injected one, else the application's.
    std::shared_ptr<ProcessManager> processManager() const;

    std::weak_ptr<DisplayObjectContainer> contextView_;
    std::weak_ptr<EventDispatcher> eventDispatcher_;  // the context's shared event bus
    std::weak_ptr<Injector> injector_;
    std::weak_ptr<BasicMediatorMap<DisplayObject>> mediatorMap_;
    std::weak_ptr<ProcessManager> processManager_;

private:
    bool childrenComplete() const;

    bool ready_ = false;
    bool complete_ = false;
    // The failure of onReady() last reported, to report a repetition only once.
    std::optional<std::string> lastFailure_;
};

}  // namespace lumi
