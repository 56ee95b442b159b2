#include "core/util/PopupQueue.h"

#include <exception>
#include <utility>

#include "core/error/ErrorReporting.h"

namespace lumi {

struct PopupQueue::State {
    struct Entry {
        Queueable item;
        uint64_t serial;  // tells an entry's done callback which entry it belongs to
    };
    std::deque<Entry> entries;
    bool paused = false;
    uint64_t nextSerial = 0;
    CountedSignal signal{0};

    bool runActive() const { return signal.remaining() > 0; }
};

PopupQueue::PopupQueue() : state_(std::make_shared<State>()) {}

PopupQueue::~PopupQueue() = default;

void PopupQueue::enqueue(std::string name, Functor functor) { insertAt(-1, std::move(name), std::move(functor)); }

void PopupQueue::insertAfter(std::string name, Functor functor) { insertAt(1, std::move(name), std::move(functor)); }

void PopupQueue::insertAt(int position, std::string name, Functor functor) {
    State& s = *state_;
    if (isInQueue(name)) return;
    if (s.runActive() && position == 0) position = 1;
    State::Entry entry{Queueable{std::move(name), std::move(functor)}, s.nextSerial++};
    if (position >= 0 && position < static_cast<int>(s.entries.size())) {
        s.entries.insert(s.entries.begin() + position, std::move(entry));
    } else {
        s.entries.push_back(std::move(entry));
    }
    if (!s.runActive() && !s.paused) {
        s.signal.setThreshold(s.signal.threshold() + 1);
        startHead(state_);
    }
}

bool PopupQueue::paused() const { return state_->paused; }

void PopupQueue::setPaused(bool paused) {
    State& s = *state_;
    const bool release = !paused && s.paused && !s.runActive() && !s.entries.empty();
    // Stored before the head starts: a head that is done at once must see the queue released,
    // or the run would end there with the others left waiting in an unpaused queue.
    s.paused = paused;
    if (release) {
        s.signal.setThreshold(s.signal.threshold() + 1);
        startHead(state_);
    }
}

void PopupQueue::clear() {
    state_->signal.clear();
    state_->entries.clear();
}

CountedSignal& PopupQueue::popupSignal() { return state_->signal; }

bool PopupQueue::waitingForModalPopup() const { return state_->runActive(); }

bool PopupQueue::isInQueue(std::string_view name) const {
    for (const auto& entry : state_->entries) {
        if (entry.item.name == name) return true;
    }
    return false;
}

void PopupQueue::startHead(const std::shared_ptr<State>& state) {
    const uint64_t serial = state->entries.front().serial;
    // A copy: the function may clear the queue, or be done and start the next, while it runs.
    const Functor functor = state->entries.front().item.functor;
    std::weak_ptr<State> weak = state;
    Done done = [weak, serial] {
        if (auto s = weak.lock()) finish(s, serial);
    };
    try {
        if (!functor) throw std::bad_function_call();
        functor(done);
    } catch (...) {
        ErrorReporting::current().onUncaughtError(std::current_exception());
        done();
    }
}

void PopupQueue::finish(const std::shared_ptr<State>& state, uint64_t serial) {
    State& s = *state;
    // Only the entry showing is done, and only once: after its first call, or after clear(),
    // the head is another entry or none.
    if (s.entries.empty() || s.entries.front().serial != serial) return;
    s.entries.pop_front();
    if (!s.entries.empty() && !s.paused) {
        startHead(state);
    } else if (s.runActive()) {
        // The run ends before its listeners hear of it: one that queues the next pop-up starts
        // a new run, which a reset after the listeners would otherwise wipe out while that
        // pop-up shows.
        s.signal.clear();
        s.signal.BaseSignal::dispatch(ValueList{});
    }
}

}  // namespace lumi
