/*
 * Runs the tile through its states: a plain look with a looping backing, a multiplier skin, and a
 * win that ends in the paying loop. takeParts must have run first, since the other methods work on
 * the parts it found and pass over those that are null. A win uses trailParticles for the flight
 * and burstPrize for the burst, whose completion leads to prizeLoops; setPrize with a flag brings
 * the tile back. These share skin_, the record of the backing's last skin, and payDone_, the link
 * that turns a finished burst into the loop.
 */
#include "extras/ui/controls/MystarosFortunePrizeDisplayObjectContainer.h"

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/random/Random.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/text/TextField.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "screen/util/IParticleEmitter.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {
namespace {

// A null object and one that emits no particles both give null, so callers need a single test.
IParticleEmitter* emitter(const std::shared_ptr<DisplayObject>& object) {
    return dynamic_cast<IParticleEmitter*>(object.get());
}

}  // namespace

void MystarosFortunePrizeDisplayObjectContainer::takeParts() {
    BrimblePrizeDisplayObjectContainer::takeParts();
    // The base has to take its parts first, because backing, label and sparks are read through its
    // accessors. Without "Brimble" both the trail and the sparkle are null. The orb is asked of
    // the screen, as it belongs to no single tile.
    auto brimble = findBelow(sharedFromThis(), "Brimble");
    trail_ = brimble ? findBelow(brimble, "Smoke") : nullptr;
    sparkle_ = brimble ? findBelow(brimble, "Sparkle") : nullptr;
    auto view = screen();
    orb_ = view ? view->getControl("Charge") : nullptr;
}

void MystarosFortunePrizeDisplayObjectContainer::setPrize(double value, std::optional<bool> largePrize) {
    if (label()) label()->setValue(value);
    // Without the flag only the number changes, so a value can be updated during a win without
    // disturbing the tweens, skin or font.
    if (!largePrize) return;
    // Tweens left from a win are stopped before the font and scale are reset below, or they could
    // go on changing the label afterwards.
    killTween(bounceId());
    killTween(colorId());
    if (const auto& spot = backing()) {
        // The skin is set only when it changes, so a running animation keeps its look.
        if (skin_ != PRIZE_SKIN) {
            spot->setSkin(PRIZE_SKIN);
            skin_ = PRIZE_SKIN;
        }
        if (spot->currentAnimation() != MULTIPLIER_ANIMATION) {
            // The burst's completion link is cut before the plain loop starts; otherwise it could
            // still put the tile into the paying loop. A loop that is already running is left
            // alone, so repeated calls do not make it jump.
            payDone_.disconnect();
            spot->playAnimationAt(MULTIPLIER_ANIMATION, Random::uniform(), true, MULTIPLIER_TIME_SCALE);
        }
    }
    setLabelFont(PRIZE_FONT);
    if (labelContainer()) labelContainer()->setScale(1);
}

void MystarosFortunePrizeDisplayObjectContainer::setMultiplier(double value) {
    if (!backing()) return;
    // For 2 the skin is "2X", for 1.5 "1.5X". Recording it lets the next flagged setPrize see that
    // the skin differs from "1X" and restore it; after a multiplier of 1 there is nothing to
    // restore.
    skin_ = multiplierText(value) + "X";
    backing()->setSkin(skin_);
}

void MystarosFortunePrizeDisplayObjectContainer::brimblePrize(const std::string&, const std::string& skin) {
    if (skin != BASE_SKIN && sparks()) sparks()->start(0);
}

void MystarosFortunePrizeDisplayObjectContainer::trailParticles() {
    auto view = screen();
    auto parent = trail_ ? trail_->parent() : nullptr;
    if (!view || !trail_ || !orb_ || !parent) return;
    // The trail's x and y live in its parent's space: the orb's centre there is the start.
    const Point from = parent->globalToLocal(orb_->localToGlobal(Point{0, 0}));
    // A "from" tween starts at the given values and ends at the trail's present ones, so the
    // tile's layout position is the destination and needs no mention here.
    auto tween = TweenClock::global().from(
        TweenTarget(trail_), TRAIL_TIME,
        TweenVars().set("x", from.x).set("y", from.y).withEase(*Ease::find("Quad.easeIn")));
    // The callback holds the trail weakly, so it does not keep a removed tile's part alive.
    // Stopping here ends the emission started below with -1.
    std::weak_ptr<DisplayObject> weak = trail_;
    tween->setCallback(TweenEvent::Complete, [weak](Animation&, const ValueList&) {
        if (auto trail = weak.lock()) {
            if (auto* e = emitter(trail)) e->stop(false);
        }
    });
    if (auto* e = emitter(trail_)) e->start(-1);
    if (auto scheduler = view->viewProcessManager()) {
        // A new flight replaces a running one.
        scheduler->killTween(trailId());
        scheduler->addTween(trailId(), tween);
    }
}

void MystarosFortunePrizeDisplayObjectContainer::burstPrize() {
    auto view = screen();
    if (view && view->localSoundManager()) view->localSoundManager()->playSoundFromList(LAND_SOUND);
    if (const auto& spot = backing()) {
        // The old link goes before a new one is made, so a burst that restarts has one completion
        // handler. It is connected before the animation plays, and the weak pointer guards the raw
        // this if the tile is gone by then.
        payDone_.disconnect();
        std::weak_ptr<DisplayObject> weak = sharedFromThis();
        payDone_ = spot->addOnComplete([this, weak] {
            if (weak.lock()) prizeLoops();
        });
        spot->playAnimation(PAY_ANIMATION, false);
    }
    if (auto* e = emitter(sparkle_)) e->start(0);
    auto container = labelContainer();
    if (!view || !container) return;
    auto scheduler = view->viewProcessManager();
    if (scheduler) scheduler->killTween(bounceId());
    auto played = view->playAnimation("BounceAwardText", container);
    // With no bounce to wait for, the win font is set at once; otherwise it comes when the bounce
    // completes.
    if (!played) {
        setLabelFont(WIN_FONT);
        return;
    }
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    played->setCallback(TweenEvent::Complete, [this, weak](Animation&, const ValueList&) {
        if (weak.lock()) setLabelFont(WIN_FONT);
    });
    if (scheduler) scheduler->addTween(bounceId(), played);
}

void MystarosFortunePrizeDisplayObjectContainer::prizeLoops() {
    // Cut first, so that a completion reported by the loop itself cannot call this method again
    // and restart it.
    payDone_.disconnect();
    if (backing()) backing()->playAnimation(PAY_LOOP_ANIMATION, true);
}

void MystarosFortunePrizeDisplayObjectContainer::setLabelFont(const std::string& font) {
    // The label is known only as an odometer; one that is not also a text field keeps its font.
    if (auto field = std::dynamic_pointer_cast<TextField>(label())) field->setFontName(font);
}

ReflectClass MystarosFortunePrizeDisplayObjectContainer::reflectClass() {
    using T = MystarosFortunePrizeDisplayObjectContainer;
    // Extending the base tile's class keeps its operations callable by name, and as those methods
    // are virtual they reach the overrides here.
    return ReflectClassBuilder<T>(CLASS_NAME)
        .group(kLayoutElements)
        .extends<BrimblePrizeDisplayObjectContainer>()
        .constructor<>()
        .operation("trailParticles", [](T& t) { t.trailParticles(); })
        .build();
}

}  // namespace lumi
