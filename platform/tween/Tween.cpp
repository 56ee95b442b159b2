/*
 * Moves properties of one or more targets from start to end values. Making a tween mostly stores
 * its settings; the first render reads each target's current values and turns the settings into
 * tracks and an optional path, and each render then writes the values for its eased progress.
 * Targets can expire while the tween lives: rendering drops them, and a tween made with targets
 * kills itself when none remain. Tweens made without targets serve as pauses and calls.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace lumi {
namespace {

// Blends each 8-bit channel by itself, as blending the whole number would carry from one channel
// into the next. Halfway from 0xFF0000 to 0x0000FF, red and blue are both 127.5 and round to 128,
// giving 0x800080. The clamp on each channel absorbs eases that overshoot.
double blendColor(double from, double to, double p) {
    // Converting NaN to an integer is undefined, so a bad input yields the start colour, or black
    // when that is bad too.
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(p)) return std::isfinite(from) ? from : 0;
    const auto a = static_cast<std::uint32_t>(std::clamp(from, 0.0, 16777215.0));
    const auto b = static_cast<std::uint32_t>(std::clamp(to, 0.0, 16777215.0));
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        const double c = std::clamp(std::round(ca + (cb - ca) * p), 0.0, 255.0);
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

const TweenProperty* findProperty(const std::vector<TweenProperty>& list, const std::string& name) {
    for (const auto& p : list) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// A relative 50 on a current value of 100 gives 150.
double valueOf(const TweenProperty& p, double current) { return p.relative ? current + p.value : p.value; }

}  // namespace

// The base is built before the members, so it reads vars before vars_ moves them away. A negative
// or non-finite duration becomes 0, and empty targets are dropped. The tween's own ease wins over
// the one in the bezier settings.
Tween::Tween(Private, std::vector<TweenTarget> targets, double duration, TweenVars vars, Form form, TweenVars fromVars)
    : Animation(vars),
      madeWithTargets_(false),
      duration_(std::isfinite(duration) ? std::max(0.0, duration) : 0),
      vars_(std::move(vars)),
      fromVars_(std::move(fromVars)),
      form_(form) {
    for (auto& t : targets) {
        if (!t.empty()) targets_.push_back(Target{std::move(t), {}, std::nullopt, {}});
    }
    madeWithTargets_ = !targets_.empty();
    if (vars_.ease) {
        ease_ = *vars_.ease;
    } else if (vars_.bezier && vars_.bezier->ease) {
        ease_ = *vars_.bezier->ease;
    }
}

std::shared_ptr<Tween> Tween::make(std::vector<TweenTarget> targets, double duration, TweenVars vars, Form form) {
    return make(std::move(targets), duration, std::move(vars), form, TweenVars());
}

std::shared_ptr<Tween> Tween::make(std::vector<TweenTarget> targets, double duration, TweenVars vars, Form form,
                                   TweenVars fromVars) {
    // Read before vars is moved into the tween. From and FromTo show their start values at once by
    // default, while To waits for its first render.
    const bool immediate = vars.immediateRender.value_or(form != Form::To);
    auto tween = std::make_shared<Tween>(Private{}, std::move(targets), duration, std::move(vars), form, std::move(fromVars));
    if (immediate) tween->renderStart();
    return tween;
}

std::shared_ptr<Tween> Tween::to(const TweenTarget& target, double duration, TweenVars vars) {
    return make({target}, duration, std::move(vars), Form::To);
}

std::shared_ptr<Tween> Tween::from(const TweenTarget& target, double duration, TweenVars vars) {
    return make({target}, duration, std::move(vars), Form::From);
}

std::shared_ptr<Tween> Tween::fromTo(const TweenTarget& target, double duration, TweenVars fromVars,
                                     TweenVars toVars) {
    // The end settings carry the timing and callbacks, as they are the tween's own.
    return make({target}, duration, std::move(toVars), Form::FromTo, std::move(fromVars));
}

std::shared_ptr<Tween> Tween::interval(double duration, const AnimationVars& vars) {
    TweenVars v;
    // Copies just the timing and callback part; the tween-specific settings keep their defaults.
    static_cast<AnimationVars&>(v) = vars;
    return make({}, duration, std::move(v));
}

std::shared_ptr<Tween> Tween::call(double delay, TweenCallback::Function fn, ValueList params) {
    TweenVars v;
    v.delay = delay;
    TweenCallback cb{std::move(fn), std::move(params), nullptr};
    // The same callback serves both events, so it runs whichever way the playhead passes.
    v.callback(TweenEvent::Complete) = cb;
    v.callback(TweenEvent::ReverseComplete) = cb;
    return make({}, 0, std::move(v));
}

std::vector<TweenTarget> Tween::targets() const {
    std::vector<TweenTarget> out;
    for (const auto& t : targets_) {
        if (!t.target.expired()) out.push_back(t.target);
    }
    return out;
}

bool Tween::hasTargetIdentity(const void* identity) const {
    // An expired target does not count even if its identity matches, as a pointer value can be
    // used again once its object is gone.
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return t.target.identity() == identity && !t.target.expired(); });
}

bool Tween::revivable() const {
    // A tween made without targets has nothing to lose; any other needs at least one target still
    // alive.
    if (!madeWithTargets_) return true;
    return std::any_of(targets_.begin(), targets_.end(), [](const Target& t) { return !t.target.expired(); });
}

void Tween::killTargetIdentity(const void* identity) {
    // Expired targets are swept out along with the named one, so they cannot keep the tween going.
    std::erase_if(targets_, [&](const Target& t) { return t.target.identity() == identity || t.target.expired(); });
    if (madeWithTargets_ && targets_.empty()) kill();
}

void Tween::initialize() {
    for (auto& t : targets_) {
        if (std::shared_ptr<void> alive = t.target.lock()) initializeTarget(t);
    }
    initialized_ = true;
}

// Called with the target locked.
void Tween::initializeTarget(Target& target) {
    // Lets a second initialization replace the tracks instead of doubling them.
    target.tracks.clear();
    const TweenAccessor& access = target.target.accessor();
    void* object = target.target.object();
    auto track = [&](const std::string& name, auto&& startAndEnd) {
        const int index = access.indexOf(object, name);
        // The target has no property of this name; it is passed over without an error, and the
        // others still move.
        if (index < 0) return;
        const double current = access.get(object, index);
        auto [start, end] = startAndEnd(current);
        target.tracks.push_back({index, access.kind(object, index), start, end});
    };
    for (const TweenProperty& p : vars_.properties) {
        switch (form_) {
            case Form::To:
                track(p.name, [&](double c) { return std::pair{c, valueOf(p, c)}; });
                break;
            // The current value becomes the end. With x at 10, a From value of 0 runs from 0 to 10
            // and a relative -50 from -40 to 10.
            case Form::From:
                track(p.name, [&](double c) { return std::pair{valueOf(p, c), c}; });
                break;
            case Form::FromTo: {
                const TweenProperty* f = findProperty(fromVars_.properties, p.name);
                // Relative values on either side count from the current value, not from each
                // other. A property given no start begins at its current value.
                track(p.name, [&](double c) { return std::pair{f ? valueOf(*f, c) : c, valueOf(p, c)}; });
                break;
            }
        }
    }
    // Properties named only in the start settings run from there back to their current value.
    if (form_ == Form::FromTo) {
        for (const TweenProperty& f : fromVars_.properties) {
            if (!findProperty(vars_.properties, f.name)) {
                track(f.name, [&](double c) { return std::pair{valueOf(f, c), c}; });
            }
        }
    }
    if (vars_.bezier) initializePath(target);
}

// Builds one column for each property named in any point, in the order they first appear. A point
// that leaves a property out repeats its last value, or the current one if none came before: {x:
// 0, y: 5}, {x: 10} becomes (0, 5), (10, 5). The object's current place is not added as a point.
void Tween::initializePath(Target& target) {
    const BezierSettings& b = *vars_.bezier;
    const TweenAccessor& access = target.target.accessor();
    void* object = target.target.object();
    std::vector<std::string> dims;
    for (const auto& point : b.points) {
        for (const auto& [name, value] : point) {
            if (std::find(dims.begin(), dims.end(), name) == dims.end()) dims.push_back(name);
        }
    }
    target.pathIndex.clear();
    std::vector<double> carried;
    for (const auto& name : dims) {
        const int index = access.indexOf(object, name);
        // An unknown property keeps its column, with index -1, so that columns and path values
        // stay lined up; apply skips it when writing.
        target.pathIndex.push_back(index);
        carried.push_back(index >= 0 ? access.get(object, index) : 0);
    }
    std::vector<std::vector<double>> points;
    for (const auto& point : b.points) {
        for (const auto& [name, value] : point) {
            carried[std::find(dims.begin(), dims.end(), name) - dims.begin()] = value;
        }
        points.push_back(carried);
    }
    target.path.emplace(b.type, std::move(points), b.curviness);
    auto dimOf = [&](const char* name) {
        auto it = std::find(dims.begin(), dims.end(), name);
        return it == dims.end() ? -1 : static_cast<int>(it - dims.begin());
    };
    target.pathX = dimOf("x");
    target.pathY = dimOf("y");
    // Turning needs both x and y on the path. Note that pathX and pathY are columns of the path,
    // whereas rotation is a property index.
    target.rotation = b.autoRotate && target.pathX >= 0 && target.pathY >= 0 ? access.indexOf(object, "rotation") : -1;
}

void Tween::renderContents(double, double time, std::int64_t, RenderMode, Phase phase) {
    if (!madeWithTargets_) return;
    if (!initialized_) initialize();
    // A tween without length has no progress to divide by, so it is at its start until its end has
    // been passed. Otherwise 0.5 seconds into 2 gives 0.25, which a quadratic ease-out turns into
    // 0.4375.
    const double p = duration_ > 0 ? time / duration_ : (phase == Phase::After ? 1 : 0);
    apply(ease_(p));
}

// Writes the plain tracks first, then the path, then the rotation, so the path wins where both
// move the same property. Expired targets are noted in the loop and erased after it, since erasing
// inside would upset the iteration.
void Tween::apply(double eased) {
    bool lost = false;
    for (auto& t : targets_) {
        // Held for the writes: a setter may let go of the object's last other owner.
        std::shared_ptr<void> alive = t.target.lock();
        if (!alive) {
            lost = true;
            continue;
        }
        const TweenAccessor& access = t.target.accessor();
        void* object = t.target.object();
        for (const Track& track : t.tracks) {
            const double v = track.kind == TweenPropertyKind::Color ? blendColor(track.start, track.end, eased)
                                                                     : track.start + (track.end - track.start) * eased;
            access.set(object, track.index, v);
        }
        if (t.path) {
            // position_ and direction_ are buffers shared by the targets and overwritten for each.
            // The direction is asked for only when the target is to be turned.
            t.path->evaluate(eased, position_, t.rotation >= 0 ? &direction_ : nullptr);
            for (std::size_t d = 0; d < position_.size(); ++d) {
                if (t.pathIndex[d] >= 0) access.set(object, t.pathIndex[d], position_[d]);
            }
            if (t.rotation >= 0) {
                const double dx = direction_[t.pathX];
                const double dy = direction_[t.pathY];
                // Where the path has no direction the object keeps its last rotation, since
                // atan2(0, 0) would snap it to 0. A direction of (1, 1) gives a quarter of pi plus
                // the offset.
                if (dx != 0 || dy != 0) access.set(object, t.rotation, std::atan2(dy, dx) + vars_.bezier->autoRotateOffset);
            }
        }
    }
    if (lost) {
        std::erase_if(targets_, [](const Target& t) { return t.target.expired(); });
        if (targets_.empty()) kill();
    }
}

}  // namespace lumi
