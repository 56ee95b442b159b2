/*
 * Flies a row of chips from one point to another and reports their landings. collect() finds the
 * burst, the chips and their particles among the children by name; play() checks that a flight can
 * run, and startFlight() then gives each chip its own delayed tweens on the view's process
 * manager. In land() the earlier chips call onHit, and the last one hides the element and calls
 * onComplete. Scheduled callbacks that use this object first check a weak token, which dispose()
 * drops.
 */
#include "lobby/layout/extensions/ChipSpin.h"

#include <string>
#include <utility>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "lobby/view/ChipSpinView.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/Event.h"
#include "platform/random/Random.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "screen/util/IParticleEmitter.h"

namespace lumi {
namespace {

// The four moves of a chip, as fractions of the flight's duration.
constexpr double GROW_LENGTH = 0.15;
// Counted from the chip's own delay, a flight of 2 seconds grows the chip for 0.3 seconds and
// starts to shrink it at 0.5. The shrinking ends with the move at 2, because 0.25 + 0.75 is 1.
constexpr double SHRINK_START = 0.25;
constexpr double SHRINK_LENGTH = 0.75;
constexpr double LANDED_SCALE = 0.25;

// Takes a null pointer as well as an empty function, and does nothing for either.
void call(const std::shared_ptr<ChipSpin::Function>& f) {
    if (f && *f) UncaughtErrors::runGuarded([&] { (*f)(); });
}

// An emitter's own position is its emitter's, so it moves the particles and not the element.
void moveTo(DisplayObject& object, const Point& p) {
    if (auto* emitter = dynamic_cast<ParticleEmitterSprite*>(&object)) {
        emitter->setX(p.x);
        emitter->setY(p.y);
        return;
    }
    object.setX(p.x);
    object.setY(p.y);
}

// Gives null both for a missing object and for one that is no emitter, so callers need a single
// test.
IParticleEmitter* emitterOf(const std::shared_ptr<DisplayObject>& object) {
    return dynamic_cast<IParticleEmitter*>(object.get());
}

}  // namespace

ChipSpin::ChipSpin() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        // Only the element's own arrival on the stage counts, not an event that has another
        // target.
        if (e.target() != this) return;
        collect();
        setVisible(false);
    });
}

ChipSpin::~ChipSpin() = default;

void ChipSpin::setChipSpinView(const std::shared_ptr<ChipSpinView>& view) {
    view_ = view;
    collect();
}

// The view is held weakly, so this is null before a view is set and after it is gone. play() then
// completes at once without a flight.
std::shared_ptr<MiniProcessManager> ChipSpin::localProcessManager() const {
    const auto view = view_.lock();
    return view ? view->viewProcessManager() : nullptr;
}

// Keeps chips_ and particles_ parallel: a chip without a particle child gets a null entry, so one
// index means the same chip in both. The order of the children decides the order of launch.
void ChipSpin::collect() {
    burst_ = getChildByName(BURST);
    chips_.clear();
    particles_.clear();
    for (const auto& child : children()) {
        if (!child || child->name() != CHIP) continue;
        chips_.push_back(child);
        const auto* holder = dynamic_cast<const DisplayObjectContainer*>(child.get());
        particles_.push_back(holder ? holder->getChildByName(CHIP_PARTICLE) : nullptr);
    }
}

void ChipSpin::play(const Point& start, const Point& end, double duration, Function onHit, Function onComplete) {
    auto completion = std::make_shared<Function>(std::move(onComplete));
    // Each early exit below still runs onComplete, so a caller that waits for it is not left
    // hanging; onHit is not called on these paths.
    if (busy()) {
        call(completion);
        return;
    }
    const auto scheduler = localProcessManager();
    if (chipCount() < MIN_CHIPS) {
        // The flag limits the report to one for this element, however often it is played.
        if (!reportedTooFew_) {
            reportedTooFew_ = true;
            ErrorReporting::current().reportClientError("ChipSpin", std::string(TOO_FEW_CHIPS) + " (" + name() + ")",
                                                        std::nullopt, std::nullopt, Value::null());
        }
        call(completion);
        return;
    }
    if (!scheduler) {
        call(completion);
        return;
    }
    setVisible(true);
    if (burst_) {
        moveTo(*burst_, start);
        if (auto* emitter = emitterOf(burst_)) emitter->start(0);
    }
    // Both functions are shared among the chips' tweens, which need them after play() has
    // returned.
    auto hit = std::make_shared<Function>(std::move(onHit));
    for (int i = 0; i < chipCount(); ++i) startFlight(i, start, end, duration, *scheduler, hit, completion);
}

void ChipSpin::startFlight(int index, const Point& start, const Point& end, double duration,
                           MiniProcessManager& scheduler, const std::shared_ptr<Function>& onHit,
                           const std::shared_ptr<Function>& onComplete) {
    const auto& chip = chips_[static_cast<std::size_t>(index)];
    // Spreads the launches evenly over one duration: 5 chips and 2 seconds give delays of 0, 0.4,
    // 0.8, 1.2 and 1.6, so the last chip lands at 3.6 seconds.
    const double delay = index * duration / chipCount();
    chip->setX(start.x);
    chip->setY(start.y);
    chip->setScale(0);
    chip->setVisible(index == 0);
    if (index == 0) {
        startParticle(0);
    } else {
        // The lambda captures this as a bare pointer, so the token has to be tested before it is
        // used. The random factor varies when the particles start during the chip's wait.
        std::weak_ptr<int> alive = alive_;
        scheduler.delayCall(
            [this, alive, index] {
                if (!alive.expired()) startParticle(index);
            },
            Random::uniform() * delay);
    }

    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<DisplayObject> weakChip = chip;
    auto tween = [&](double at, double length, const char* property, double to, Ease ease) {
        TweenVars vars;
        vars.set(property, to).withEase(ease).withDelay(at);
        vars.owner = alive_;
        return std::make_pair(std::move(vars), length);
    };
    auto launch = [&](std::pair<TweenVars, double> made) {
        scheduler.addUntrackedTween(TweenClock::global().to(TweenTarget(chip), made.second, std::move(made.first)));
    };

    auto grow = tween(delay, GROW_LENGTH * duration, "scale", 1, Ease::named("Quint.easeOut"));
    // A chip after the first shows when its delay has passed.
    grow.first.on(TweenEvent::Start, [weakChip](Animation&, const ValueList&) {
        if (const auto c = weakChip.lock()) c->setVisible(true);
    });
    launch(std::move(grow));

    // A linear x move and an eased y move of the same length bend the path into a curve. The end
    // of the x move counts as the landing.
    auto across = tween(delay, duration, "x", end.x, Ease::linear());
    across.first.on(TweenEvent::Complete, [this, alive, index, onHit, onComplete](Animation&, const ValueList&) {
        if (!alive.expired()) land(index, onHit, onComplete);
    });
    launch(std::move(across));

    auto down = tween(delay, duration, "y", end.y, Ease::named("Quad.easeOut"));
    down.first.on(TweenEvent::Complete, [weakChip](Animation&, const ValueList&) {
        if (const auto c = weakChip.lock()) c->setVisible(false);
    });
    launch(std::move(down));

    // The second scale tween begins at 0.25 of the duration, after the growing has ended at 0.15,
    // so the two do not compete for the scale.
    launch(tween(delay + SHRINK_START * duration, SHRINK_LENGTH * duration, "scale", LANDED_SCALE,
                 Ease::named("Quint.easeIn")));
}

void ChipSpin::startParticle(int index) {
    if (index >= static_cast<int>(particles_.size())) return;
    if (auto* emitter = emitterOf(particles_[static_cast<std::size_t>(index)])) emitter->start(0);
}

void ChipSpin::land(int index, const std::shared_ptr<Function>& onHit, const std::shared_ptr<Function>& onComplete) {
    // The bound is checked because collect() may have rebuilt a shorter list while the chip was in
    // flight.
    if (index < chipCount()) chips_[static_cast<std::size_t>(index)]->setVisible(false);
    if (index < chipCount() - 1) {
        call(onHit);
        return;
    }
    // The last chip: emission ends and the live particles fade on their own.
    for (const auto& particle : particles_)
        if (auto* emitter = emitterOf(particle)) emitter->stop(false);
    // Hidden before onComplete runs; the other way round, a callback that plays the element again
    // would have its new flight hidden.
    setVisible(false);
    call(onComplete);
}

void ChipSpin::dispose() {
    // Dropping the token before the base class disposes turns landings and particle starts that
    // are still pending into no-ops.
    alive_.reset();
    Sprite::dispose();
}

}  // namespace lumi
