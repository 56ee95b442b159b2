#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "core/signals/CountedSignal.h"
#include "core/util/Queueable.h"

namespace lumi {

// Pop-ups asked for by many screens and services, shown one at a time. Each entry is a named
// function that gets a done callback; the queue calls the head's function and starts the next
// entry only when that one has called back. Entries shown back to back make a run; when a run
// is over, popupSignal fires once (a slot screen holds its next spin on it).
//
// A run is active while popupSignal still waits for its dispatch (waitingForModalPopup); the
// entry showing stays at the head until its done callback comes, so its name still counts as
// queued. Names are unique: a second entry of a name that waits or shows is dropped, and its
// function never runs. The queue gives no name a meaning of its own.
//
// Three things keep one pop-up from blocking or breaking the others:
// - each function is called inside a guard: an error it raises is reported as an uncaught
//   error (ErrorReporting) and its entry is handled as done;
// - each entry gets a done callback of its own, which acts once: a second call, or one after
//   clear() took the entry away, is ignored, so it never removes another pop-up's entry.
// - a run is over before popupSignal's listeners are called, so a listener that queues the
//   next pop-up starts a new run of its own.
//
// Done callbacks may come at once from inside the function, or on any later frame; they hold
// the queue weakly and do nothing once it is gone.
class PopupQueue {
public:
    using Done = Queueable::Done;
    using Functor = Queueable::Functor;

    PopupQueue();
    ~PopupQueue();
    PopupQueue(const PopupQueue&) = delete;
    PopupQueue& operator=(const PopupQueue&) = delete;

    // Appends.
    void enqueue(std::string name, Functor functor);
    // Right behind the head: the entry showing, or the next to show while the queue is held.
    void insertAfter(std::string name, Functor functor);
    // At that position; a negative one, or one at or past the end, appends. While a run is
    // active position 0 becomes 1, so nothing goes in front of the entry showing. On an idle,
    // unpaused queue the entry's function is called at once.
    void insertAt(int position, std::string name, Functor functor);

    // A held queue starts nothing new; the entry showing is not interrupted, and when it is
    // done the run ends with the others still waiting. Releasing a held queue with entries
    // waiting and no run active starts a run with the head.
    bool paused() const;
    void setPaused(bool paused);

    // Drops every entry and ends the active run without firing popupSignal; listeners of the
    // signal stay. The pause does not change.
    void clear();

    // Fires once at the end of each run; callers add one-shot listeners.
    CountedSignal& popupSignal();
    bool waitingForModalPopup() const;
    // Whether an entry of that name waits or shows.
    bool isInQueue(std::string_view name) const;

private:
    struct State;
    static void startHead(const std::shared_ptr<State>& state);
    static void finish(const std::shared_ptr<State>& state, uint64_t serial);

    std::shared_ptr<State> state_;
};

}  // namespace lumi
