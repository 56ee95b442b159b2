#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/tween/TimelinePosition.h"
#include "platform/tween/TweenVars.h"

namespace lumi {

class Tween;
class TweenTarget;

// A timeline: child animations placed at times on it, played together as one animation. Its
// duration is the end of its last child. Children are rendered in the order of their start
// times (backwards when the timeline goes backwards), so later children win where two move
// the same property. A timeline repeats, yoyos and scales like any animation; a repeat
// replays the children from their start, their callbacks included.
//
// Children may be added, removed or killed, and the timeline cleared, from inside a callback
// of a child: a child added while the timeline renders is first rendered by the next render.
class Timeline : public Animation {
public:
    enum class Align {
        Normal,    // each child at the position plus its own delay
        Sequence,  // each child when the one before it ends (plus its delay)
        Start,     // every child at the position, delays ignored
    };

    // A timeline of no clock: place it on one (TweenClock::add) or in another timeline.
    static std::shared_ptr<Timeline> make(const AnimationVars& vars = {});
    ~Timeline() override;

    double duration() const override;
    const AnimationVars& vars() const { return vars_; }

    // Places a child, taking it off wherever it was. Adding the timeline to itself or to one
    // of its own children, or adding a killed animation, is an "IllegalOperationError".
    void add(std::shared_ptr<Animation> child, TimelinePosition position = TimelinePosition::end());
    // Places several children in one step; the stagger is added between successive starts.
    void add(const std::vector<std::shared_ptr<Animation>>& children, TimelinePosition position,
             Align align = Align::Normal, double stagger = 0);

    std::shared_ptr<Tween> to(const TweenTarget& target, double duration, TweenVars vars,
                              TimelinePosition position = TimelinePosition::end());
    std::shared_ptr<Tween> from(const TweenTarget& target, double duration, TweenVars vars,
                                TimelinePosition position = TimelinePosition::end());
    std::shared_ptr<Tween> fromTo(const TweenTarget& target, double duration, TweenVars fromVars,
                                  TweenVars toVars, TimelinePosition position = TimelinePosition::end());
    // A zero-length child that calls `fn` when the playhead passes it, either way.
    std::shared_ptr<Tween> addCall(TweenCallback::Function fn, ValueList params = {},
                                   TimelinePosition position = TimelinePosition::end());
    // The same, `delay` seconds after the position.
    std::shared_ptr<Tween> delayedCall(double delay, TweenCallback::Function fn, ValueList params = {},
                                       TimelinePosition position = TimelinePosition::end());
    // An empty stretch of the given length.
    std::shared_ptr<Tween> addPause(double seconds, TimelinePosition position = TimelinePosition::end());

    // Labels name times; they take no time themselves.
    void addLabel(std::string name, TimelinePosition position = TimelinePosition::end());
    bool removeLabel(std::string_view name);
    std::optional<double> labelTime(std::string_view name) const;
    // The time a position stands for now. A label not yet defined is made at the current end.
    double resolve(const TimelinePosition& position);

    bool remove(const Animation& child);
    // Takes every child off (and the labels, unless kept).
    void clear(bool keepLabels = false);
    // Children in order of their start times; nested ones after the timeline holding them.
    std::vector<std::shared_ptr<Animation>> children(bool nested = true, bool tweens = true, bool timelines = true) const;
    std::size_t numChildren() const;

    bool autoRemoveChildren() const { return autoRemoveChildren_; }
    void setAutoRemoveChildren(bool on) { autoRemoveChildren_ = on; }

    // The timeline's own time as last rendered, which its children run against.
    double localTime() const { return localTime_; }

protected:
    explicit Timeline(const AnimationVars& vars, bool root = false);
    void renderContents(double totalTime, double time, std::int64_t iteration, RenderMode mode, Phase phase) override;

private:
    friend class Animation;
    friend class TweenClock;

    bool isRoot() const { return root_; }
    void invalidateDuration();
    // Takes a child off without killing it.
    void detach(Animation& child);
    // Takes back a child that left this root, keeping its position.
    void adopt(std::shared_ptr<Animation> child, double raw);
    void insert(std::shared_ptr<Animation> child);
    void prepare(Animation& child);
    void renderChildren(double time, bool suppressEvents, bool reset, bool jump);
    void endWalk();
    // Called by the clock that owns this root.
    void advanceTo(double clockTime);
    void collect(std::vector<std::shared_ptr<Animation>>& out, bool nested, bool tweens, bool timelines) const;
    void autoRemove(std::size_t slot);
    std::weak_ptr<Timeline> homeRoot();

    AnimationVars vars_;
    bool root_;
    bool autoRemoveChildren_;
    std::vector<std::shared_ptr<Animation>> children_;  // sorted by start time; null slots while walking
    std::vector<std::shared_ptr<Animation>> pending_;   // added while walking
    std::vector<std::pair<std::string, double>> labels_;
    double localTime_ = 0;
    double removedExtent_ = 0;  // the end of children auto-removed: the timeline keeps its length
    mutable double duration_ = 0;
    mutable bool durationDirty_ = false;
    int walking_ = 0;
    bool needsCompaction_ = false;
    bool orderDirty_ = false;  // a child's start moved: sort again before the next walk
    std::uint64_t clearCount_ = 0;
};

}  // namespace lumi
