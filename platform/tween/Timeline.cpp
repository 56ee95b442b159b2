/*
 * Holds animations at times and renders them in order as its own time moves. A child placed by add
 * passes through prepare, which checks it and takes it off its old parent, then placeAt, then
 * insert. A clock drives its root through advanceTo, other timelines are driven through
 * renderContents, and both end in renderChildren. While that walks, the slots of children_ must
 * not move: additions wait in pending_, removals leave null slots, and endWalk tidies up after the
 * outermost walk. The lists own the children, which point back with a bare parent_, so whatever
 * takes a child off must clear it.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/error/Error.h"
#include "platform/tween/Tween.h"

namespace lumi {
namespace {

// The time on the parent at which the child ends: one that starts at 1 and is 4 long ends at 3
// with a time scale of 2. A scale of 0 or less counts as no length, which also avoids the division
// by zero.
double endOf(const Animation& a) {
    const double ts = a.timeScale();
    return ts > 0 ? a.startTime() + a.totalDuration() / ts : a.startTime();
}

}  // namespace

Timeline::Timeline(const AnimationVars& vars, bool root)
    : Animation(vars), vars_(vars), root_(root), autoRemoveChildren_(vars.autoRemoveChildren || root) {}

// A child held elsewhere outlives the timeline, so its back pointer must not be left dangling.
Timeline::~Timeline() {
    for (auto& c : children_) {
        if (c) c->parent_ = nullptr;
    }
    for (auto& c : pending_) {
        if (c) c->parent_ = nullptr;
    }
}

std::shared_ptr<Timeline> Timeline::make(const AnimationVars& vars) {
    return std::shared_ptr<Timeline>(new Timeline(vars));
}

double Timeline::duration() const {
    if (root_) return std::numeric_limits<double>::infinity();
    if (durationDirty_) {
        double extent = removedExtent_;
        // Children still waiting in pending_ count too, so a callback that adds one sees the new
        // length at once.
        for (const auto* list : {&children_, &pending_}) {
            for (const auto& c : *list) {
                if (c) extent = std::max(extent, endOf(*c));
            }
        }
        duration_ = std::max(0.0, extent);
        durationDirty_ = false;
    }
    return duration_;
}

void Timeline::invalidateDuration() {
    // A clock's root has no length, and the order of its children only matters where they
    // move the same property, which the order they were made in settles well enough.
    if (root_) return;
    // Set before the early return below: a start can move again while the duration is already
    // marked, and the order must still be restored.
    orderDirty_ = true;
    // The parent was told when the flag went up, so there is no need to climb again.
    if (durationDirty_) return;
    durationDirty_ = true;
    invalidateParentDuration();
}

std::weak_ptr<Timeline> Timeline::homeRoot() {
    if (root_) return std::static_pointer_cast<Timeline>(shared_from_this());
    return home_;
}

// Checks first and changes afterwards, so a refused child stays where it was. The loop climbs from
// this timeline through its parents; meeting the child there would close a ring. Detaching may
// drop a list's reference to the child, so the caller must hold one of its own.
void Timeline::prepare(Animation& child) {
    if (child.killed()) throw Error("A killed animation cannot be placed on a timeline", 0, "IllegalOperationError");
    for (Timeline* t = this; t; t = t->parent_) {
        if (t == &child) throw Error("A timeline cannot be placed inside itself", 0, "IllegalOperationError");
    }
    if (child.parent_) child.parent_->detach(child);
    child.parent_ = this;
    if (std::weak_ptr<Timeline> home = homeRoot(); !home.expired()) child.home_ = home;
}

void Timeline::insert(std::shared_ptr<Animation> child) {
    if (walking_ > 0) {
        // No index fits this value, so detach falls back to searching.
        child->slotHint_ = std::numeric_limits<std::size_t>::max();
        pending_.push_back(std::move(child));
    } else {
        const double start = child->startTime();
        // upper_bound places the child behind those with the same start, so equal starts keep the
        // order they were added in. The comparison reads through each pointer, which works because
        // null slots are swept out before anything is inserted here.
        auto it = std::upper_bound(children_.begin(), children_.end(), start,
                                   [](double s, const std::shared_ptr<Animation>& c) { return s < c->startTime(); });
        child->slotHint_ = static_cast<std::size_t>(it - children_.begin());
        children_.insert(it, std::move(child));
    }
    invalidateDuration();
}

void Timeline::add(std::shared_ptr<Animation> child, TimelinePosition position) {
    if (!child) return;
    // Comes before resolve so that a child moved within this timeline no longer counts towards its
    // end. With children at 0 to 2 and 2 to 5, adding the second again at the end puts it at 2,
    // not 5.
    prepare(*child);
    const double at = resolve(position);
    // The clamp comes before the delay: a position of -2 with a delay of 1 starts at 1.
    child->placeAt(std::max(0.0, at) + child->delay());
    insert(std::move(child));
}

void Timeline::add(const std::vector<std::shared_ptr<Animation>>& children, TimelinePosition position, Align align,
                   double stagger) {
    // All are taken off first, so the base does not depend on where they were. The base is
    // resolved once; children inserted below do not shift it.
    for (const auto& c : children) {
        if (c) prepare(*c);
    }
    const double base = std::max(0.0, resolve(position));
    double previousEnd = base;
    int i = 0;
    for (const auto& c : children) {
        if (!c) continue;
        double start = base;
        switch (align) {
            case Align::Normal: start = base + c->delay() + i * stagger; break;
            // With base 2, stagger 0.5 and two children of length 1 without delays, the first runs
            // from 2 to 3 and the second from 3.5 to 4.5. A negative stagger makes them overlap.
            case Align::Sequence: start = (i == 0 ? base : previousEnd + stagger) + c->delay(); break;
            case Align::Start: start = base + i * stagger; break;
        }
        c->placeAt(start);
        insert(c);
        previousEnd = endOf(*c);
        // Counts the children placed, so a null entry leaves no gap in the stagger.
        ++i;
    }
}

std::shared_ptr<Tween> Timeline::to(const TweenTarget& target, double duration, TweenVars vars,
                                    TimelinePosition position) {
    auto t = Tween::to(target, duration, std::move(vars));
    add(t, std::move(position));
    return t;
}

std::shared_ptr<Tween> Timeline::from(const TweenTarget& target, double duration, TweenVars vars,
                                      TimelinePosition position) {
    // Unless immediateRender is set to false, this renders the tween's start while making it,
    // before it has a place here.
    auto t = Tween::from(target, duration, std::move(vars));
    add(t, std::move(position));
    return t;
}

std::shared_ptr<Tween> Timeline::fromTo(const TweenTarget& target, double duration, TweenVars fromVars,
                                        TweenVars toVars, TimelinePosition position) {
    auto t = Tween::fromTo(target, duration, std::move(fromVars), std::move(toVars));
    add(t, std::move(position));
    return t;
}

std::shared_ptr<Tween> Timeline::addCall(TweenCallback::Function fn, ValueList params, TimelinePosition position) {
    return delayedCall(0, std::move(fn), std::move(params), std::move(position));
}

std::shared_ptr<Tween> Timeline::delayedCall(double delay, TweenCallback::Function fn, ValueList params,
                                             TimelinePosition position) {
    auto t = Tween::call(delay, std::move(fn), std::move(params));
    add(t, std::move(position));
    return t;
}

std::shared_ptr<Tween> Timeline::addPause(double seconds, TimelinePosition position) {
    auto t = Tween::interval(seconds);
    add(t, std::move(position));
    return t;
}

void Timeline::addLabel(std::string name, TimelinePosition position) {
    // Resolved before the loop because resolve may itself append to labels_. Moving an existing
    // label leaves the children placed by it where they are, since a position is turned into a
    // time when the child is added.
    const double at = std::max(0.0, resolve(position));
    for (auto& [n, t] : labels_) {
        if (n == name) {
            t = at;
            return;
        }
    }
    labels_.emplace_back(std::move(name), at);
}

bool Timeline::removeLabel(std::string_view name) {
    return std::erase_if(labels_, [&](const auto& l) { return l.first == name; }) > 0;
}

std::optional<double> Timeline::labelTime(std::string_view name) const {
    for (const auto& [n, t] : labels_) {
        if (n == name) return t;
    }
    return std::nullopt;
}

// The result can be negative, so the callers here clamp it. On a timeline 4 long, "intro+=1" with
// no such label makes "intro" at 4 and returns 5.
double Timeline::resolve(const TimelinePosition& position) {
    // The end of a clock's root is now: that is where anything new starts.
    const double end = root_ ? localTime_ : duration();
    switch (position.kind()) {
        case TimelinePosition::Kind::At: return position.offset();
        case TimelinePosition::Kind::End: return end + position.offset();
        case TimelinePosition::Kind::Label: {
            std::optional<double> t = labelTime(position.labelName());
            if (!t) {
                labels_.emplace_back(position.labelName(), end);
                t = end;
            }
            return *t + position.offset();
        }
    }
    return end;
}

void Timeline::detach(Animation& child) {
    auto matches = [&](const std::shared_ptr<Animation>& c) { return c.get() == &child; };
    auto drop = [&](std::vector<std::shared_ptr<Animation>>& list, std::size_t i, bool compactLater) {
        // Cleared while the child surely exists: the list may hold its last reference, so child is
        // not touched after the slot is emptied.
        child.parent_ = nullptr;
        if (compactLater) {
            list[i] = nullptr;
            needsCompaction_ = true;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        invalidateDuration();
    };
    // The hint goes stale when slots shift, so it counts only if the slot really holds this child;
    // otherwise both lists are searched.
    std::size_t i = child.slotHint_;
    if (i >= children_.size() || !matches(children_[i])) {
        i = static_cast<std::size_t>(std::find_if(children_.begin(), children_.end(), matches) - children_.begin());
    }
    if (i < children_.size()) return drop(children_, i, walking_ > 0);
    auto p = std::find_if(pending_.begin(), pending_.end(), matches);
    if (p != pending_.end()) drop(pending_, static_cast<std::size_t>(p - pending_.begin()), walking_ > 0);
}

void Timeline::adopt(std::shared_ptr<Animation> child, double raw) {
    prepare(*child);
    // Ties the child's raw time to this timeline's present time, so it carries on from raw instead
    // of jumping.
    child->anchorParent_ = localTime_;
    child->anchorRaw_ = raw;
    if (child->paused_) child->pausedRaw_ = raw;
    insert(std::move(child));
}

bool Timeline::remove(const Animation& child) {
    // Direct children only; one inside a nested timeline is not found here.
    if (child.parent_ != this) return false;
    detach(const_cast<Animation&>(child));
    return true;
}

void Timeline::clear(bool keepLabels) {
    // Tells a walk in progress that its children are gone, so that it stops after the current one.
    ++clearCount_;
    std::vector<std::shared_ptr<Animation>> released;  // freed after the lists are consistent
    for (auto* list : {&children_, &pending_}) {
        for (auto& c : *list) {
            if (!c) continue;
            c->parent_ = nullptr;
            released.push_back(std::move(c));
        }
    }
    if (walking_ > 0) {
        // The moved-out slots are already null; the vector itself keeps its size because a walk is
        // still indexing it.
        needsCompaction_ = true;
    } else {
        children_.clear();
    }
    pending_.clear();
    if (!keepLabels) labels_.clear();
    removedExtent_ = 0;
    invalidateDuration();
}

void Timeline::collect(std::vector<std::shared_ptr<Animation>>& out, bool nested, bool tweens, bool timelines) const {
    for (const auto* list : {&children_, &pending_}) {
        for (const auto& c : *list) {
            if (!c) continue;
            if (auto* t = dynamic_cast<Timeline*>(c.get())) {
                if (timelines) out.push_back(c);
                // Descends even when timelines are not wanted, so their tweens are still listed.
                if (nested) t->collect(out, nested, tweens, timelines);
            } else if (tweens) {
                out.push_back(c);
            }
        }
    }
}

std::vector<std::shared_ptr<Animation>> Timeline::children(bool nested, bool tweens, bool timelines) const {
    std::vector<std::shared_ptr<Animation>> out;
    collect(out, nested, tweens, timelines);
    return out;
}

std::size_t Timeline::numChildren() const {
    std::size_t n = 0;
    for (const auto* list : {&children_, &pending_}) {
        n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& c) { return c != nullptr; }));
    }
    return n;
}

void Timeline::autoRemove(std::size_t slot) {
    if (!autoRemoveChildren_) return;
    std::shared_ptr<Animation>& c = children_[slot];
    if (!c || c->paused_ || !c->finishedInItsDirection()) return;
    // Keeps the length as it was, which is why nothing is invalidated: once a child at 0 to 2 is
    // gone, the timeline is still at least 2 long.
    if (!root_) removedExtent_ = std::max(removedExtent_, endOf(*c));
    c->parent_ = nullptr;
    c = nullptr;
    needsCompaction_ = true;
}

void Timeline::renderChildren(double time, bool suppressEvents, bool reset, bool jump) {
    // Sorting during an outer walk of this same timeline would make that walk miss or repeat
    // children. Outside a walk there are no null slots, so the comparison may read through each
    // pointer.
    if (orderDirty_ && walking_ == 0) {
        std::stable_sort(children_.begin(), children_.end(),
                         [](const auto& a, const auto& b) { return a->startTime() < b->startTime(); });
        orderDirty_ = false;
    }
    // Must be worked out before localTime_ is overwritten. Standing still counts as forward.
    const bool forward = time >= localTime_;
    localTime_ = time;
    const std::uint64_t clears = clearCount_;
    ++walking_;
    // The size holds for the whole walk, since insert diverts to pending_ and removals only empty
    // slots.
    const std::size_t n = children_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        Animation* c = children_[i].get();
        if (!c || c->paused_) continue;
        const double raw = c->rawAt(time);
        const Phase next = c->phaseFor(raw, reset);
        // Skipped: a child never drawn that has not reached its start (a to-tween takes its
        // start values when it starts), and one that stays before its start or after its end.
        // A child exactly at its start is drawn, so that zero-length children at its own time 0
        // run when the parent reaches it; a jump to the start redraws every child drawn before.
        bool skip = false;
        if (!c->rendered_) {
            // A never drawn child already past its end is still rendered: a step from 0 to 5 does
            // not lose one that runs from 2 to 3.
            skip = next == Phase::Before && (raw < 0 || reset);
        } else if (!reset) {
            skip = c->phase_ == next && next != Phase::Inside && !(next == Phase::Before && raw == 0);
        }
        if (!skip) {
            // A callback may take the child off this timeline, so this reference keeps it alive
            // until its render returns.
            std::shared_ptr<Animation> keep = children_[i];
            c->render(raw, RenderMode{suppressEvents, jump, reset});
            if (clears != clearCount_ || killed()) break;
        }
        autoRemove(i);
    }
    endWalk();
}

void Timeline::endWalk() {
    if (--walking_ > 0) return;
    // Null slots must go before the waiting children come in, as insert reads through each pointer
    // it compares.
    if (needsCompaction_) {
        std::erase(children_, nullptr);
        needsCompaction_ = false;
    }
    if (!pending_.empty()) {
        std::vector<std::shared_ptr<Animation>> added;
        added.swap(pending_);
        for (auto& c : added) {
            if (c && c->parent_ == this) insert(std::move(c));
        }
    }
}

void Timeline::renderContents(double, double time, std::int64_t iteration, RenderMode mode, Phase) {
    // Passing into another iteration: finish the one left, then replay from its start.
    if (!mode.jump && iteration != this->iteration() && !effectiveYoyo()) {
        const double d = duration();
        const bool onward = iteration > this->iteration();
        renderChildren(onward ? d : 0, mode.suppressEvents, false, false);
        // A callback in the walk above may have killed the timeline.
        if (killed()) return;
        renderChildren(onward ? 0 : d, true, onward, true);
        if (killed()) return;
    }
    renderChildren(time, mode.suppressEvents, mode.reset, mode.jump);
}

void Timeline::advanceTo(double clockTime) { renderChildren(clockTime, false, false, false); }

}  // namespace lumi
