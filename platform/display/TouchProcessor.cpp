/*
 * Runs queued pointer changes through a small state machine, keyed by pointer id, whose state is
 * the list of active touches. Each change settles the touch's phase, then its target and tap
 * count, and only then dispatches a snapshot of the list, first to observers and then to the
 * target. Listeners may call back in, so touches are looked up by id instead of by kept iterators.
 */
#include "platform/display/TouchProcessor.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

// Disconnecting only clears a flag, so it cannot disturb a loop over the records; inactive ones
// are swept out by the next addObserver. The processor owns the record and the returned Connection
// refers to it weakly.
struct TouchProcessor::ObserverRecord : Connection::Body {
    Observer call;
    bool active = true;
    void disconnect() override { active = false; }
    bool connected() const override { return active; }
};

Connection TouchProcessor::addObserver(Observer observer) {
    std::erase_if(observers_, [](const auto& r) { return !r->active; });
    auto record = std::make_shared<ObserverRecord>();
    record->call = std::move(observer);
    observers_.push_back(record);
    return Connection(std::weak_ptr<Connection::Body>(record));
}

std::size_t TouchProcessor::observerCount() const {
    return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(), [](const auto& r) { return r->active; }));
}

void TouchProcessor::enqueue(int id, TouchPhase phase, double stageX, double stageY) {
    // Stationary is never input: process() derives it for touches that did not change.
    if (phase == TouchPhase::Stationary) return;
    queue_.push_back({id, phase, {stageX, stageY}});
}

void TouchProcessor::advanceTime(double seconds) {
    time_ += seconds;
    // Input that listeners queue while this runs waits for the next frame.
    std::size_t count = queue_.size();
    // The queue is checked as well as the count, since a listener that advances time itself may
    // already have drained it.
    for (std::size_t i = 0; i < count && !queue_.empty(); ++i) {
        Raw raw = queue_.front();
        queue_.pop_front();
        process(raw);
    }
}

void TouchProcessor::cancelTouches() {
    // Ids are gathered first because process() erases from the list. Waiting input stays queued,
    // so a Moved left over for an ended id comes back as a hover.
    std::vector<int> down;
    for (const auto& t : touches_)
        if (t.phase() != TouchPhase::Hover) down.push_back(t.id());
    for (int id : down) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id() == id; });
        if (it != touches_.end()) process({id, TouchPhase::Ended, it->global()});
    }
}

std::shared_ptr<DisplayObject> TouchProcessor::hit(const Point& p) {
    return stage_.hitTest(stage_.globalToLocal(p));
}

void TouchProcessor::dispatchTo(const std::shared_ptr<DisplayObject>& target) {
    if (!target || target->isDisposed()) return;
    TouchEvent event(touches_);
    if (!observers_.empty()) {
        // A copy: an observer may add or remove observers.
        auto observers = observers_;
        for (const auto& o : observers)
            if (o->active) UncaughtErrors::runGuarded([&] { o->call(event); });
        // Checked again because an observer may have disposed the target.
        if (target->isDisposed()) return;
    }
    target->dispatchEvent(event);
}

void TouchProcessor::process(const Raw& raw) {
    // Began and Moved last for one event only; a hovering touch keeps its phase.
    for (auto& t : touches_)
        if (t.phase() == TouchPhase::Began || t.phase() == TouchPhase::Moved) t.setPhase(TouchPhase::Stationary);

    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id() == raw.id; });
    TouchPhase phase;
    if (it == touches_.end()) {
        if (raw.phase == TouchPhase::Ended) return;  // nothing to end
        phase = raw.phase == TouchPhase::Moved ? TouchPhase::Hover : raw.phase;
        touches_.emplace_back(raw.id, phase, raw.position);
        it = touches_.end() - 1;
    } else {
        bool hovering = it->phase() == TouchPhase::Hover;
        if (hovering && raw.phase == TouchPhase::Ended) {
            // The pointer left: the object it hovered hears of it once more, without it.
            auto old = it->target();
            touches_.erase(it);
            dispatchTo(old);
            return;
        }
        if (hovering) {
            phase = raw.phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Hover;
        } else {
            // A pointer already down cannot begin or hover, so both count as a move.
            phase = raw.phase == TouchPhase::Began || raw.phase == TouchPhase::Hover ? TouchPhase::Moved : raw.phase;
        }
        it->moveTo(raw.position);
    }
    it->setPhase(phase);
    it->setTimestamp(time_);
    std::shared_ptr<DisplayObject> oldTarget = it->target();
    const int id = it->id();

    // Only these phases pick a target; Moved and Ended keep the one the touch began on.
    if (phase == TouchPhase::Began || phase == TouchPhase::Hover) {
        auto target = hit(raw.position);
        it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id() == id; });
        it->setTarget(target);
    }
    if (phase == TouchPhase::Began) {
        // Time and distance run from the end of the last touch to the start of this one. After a
        // single tap ending at 1.0, a touch at 1.2 ten points away counts 2, but one at 1.5 counts
        // 1, as 0.5 exceeds 0.3.
        bool again = hasLastTap_ && time_ - lastTapTime_ <= MULTI_TAP_TIME &&
                     (raw.position - lastTapPosition_).length() <= MULTI_TAP_DISTANCE;
        it->setTapCount(again ? lastTapCount_ + 1 : 1);
    }
    if (phase == TouchPhase::Ended) {
        hasLastTap_ = true;
        lastTapPosition_ = raw.position;
        lastTapTime_ = time_;
        lastTapCount_ = it->tapCount();
    }

    std::shared_ptr<DisplayObject> target = it->target();
    dispatchTo(target);
    // The new target hears first. The touch has already moved on, so the old target no longer
    // finds it unless the new one lies inside it.
    if (phase == TouchPhase::Hover && oldTarget && oldTarget != target) dispatchTo(oldTarget);
    if (phase == TouchPhase::Ended) {
        // Erased after the dispatch, so that listeners still see the touch in its Ended phase.
        std::erase_if(touches_, [&](const Touch& t) { return t.id() == id; });
    }
}

}  // namespace lumi
