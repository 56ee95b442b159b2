/*
 * Sends a card to the discard pile with two timelines that run side by side after the same delay.
 * One handles the scale, with or without a turn to face down; the other handles place, alpha and
 * rotation. They share the card but no property, so neither disturbs the other. The completion
 * hangs on the movement alone.
 */
#include "tables/animations/BasicDiscardAnimation.h"

#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {

// Built once, on the first call, and shared by all instances. There is no "onCompleteParams" among
// the fields, which is why the completion gets no arguments.
const ClassInfo& BasicDiscardAnimation::classInfo() {
    static const ClassInfo info = RecordClass<BasicDiscardAnimation>("tables.animation.BasicDiscardAnimation")
                                      .extends<BaseAnimation>()
                                      .field("delay", &BasicDiscardAnimation::delay)
                                      .field("card", &BasicDiscardAnimation::card)
                                      .field("skipFlip", &BasicDiscardAnimation::skipFlip)
                                      .field("x", &BasicDiscardAnimation::x)
                                      .field("y", &BasicDiscardAnimation::y)
                                      .field("endScaleX", &BasicDiscardAnimation::endScaleX)
                                      .field("endScaleY", &BasicDiscardAnimation::endScaleY)
                                      .field("startRotation", &BasicDiscardAnimation::startRotation)
                                      .field("endRotation", &BasicDiscardAnimation::endRotation)
                                      .field("endAlpha", &BasicDiscardAnimation::endAlpha)
                                      .field("beginFlipEase", &BasicDiscardAnimation::beginFlipEase)
                                      .field("endFlipEase", &BasicDiscardAnimation::endFlipEase)
                                      .field("noFlipEase", &BasicDiscardAnimation::noFlipEase)
                                      .field("moveEase", &BasicDiscardAnimation::moveEase)
                                      .field("onComplete", &BasicDiscardAnimation::onComplete)
                                      .build();
    return info;
}

BasicDiscardAnimation::BasicDiscardAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager)
    : CardAnimation(settings, std::move(processManager)) {
    copySettings(settings);
    if (!card) {
        reportMissing(settings, "BasicDiscardAnimation", "a card");
        return;
    }
    const double d = duration;
    // A negative or missing delay starts at once.
    const double wait = delay > 0 ? delay : 0;
    // End values left out are frozen here, from the card as it is before the animation touches it.
    const double scaleX = given(endScaleX, card->scaleX());
    const double scaleY = given(endScaleY, card->scaleY());
    const double rotation = given(endRotation, card->rotation());
    const double alpha = given(endAlpha, card->alpha());
    // Must follow the reading of the end rotation. With the card at 0, a startRotation of 0.5 and
    // no endRotation, the card is set to 0.5 and turns back to 0; in the other order it would stay
    // at 0.5.
    card->setRotation(given(startRotation, card->rotation()));

    auto flip = addTimeline();
    // A card that keeps its face needs no fold, so its scale changes in one tween as long as the
    // movement.
    if (skipFlip) {
        flip->to(target(card), d, TweenVars().set("scaleX", scaleX).set("scaleY", scaleY).withEase(ease(noFlipEase)),
                 wait);
    } else {
        auto faceDown = card;
        // With a wait of 0.2 and a duration of 0.5, the card folds from 0.2 to 0.25, changes its
        // face at 0.25 and unfolds until 0.3, while the movement lasts from 0.2 to 0.7. The turn
        // takes 0.1 s whatever the duration.
        flip->to(target(card), FLIP_HALF, TweenVars().set("scaleX", 0).withEase(ease(beginFlipEase)), wait);
        // The face changes at scaleX 0, when the card has no visible width, so the switch itself
        // is not seen.
        flip->addCall([faceDown](Animation&, const ValueList&) { faceDown->setIsFaceUp(false); }, {}, wait + FLIP_HALF);
        // Unfolds straight to the end scale rather than the old one. scaleY changes only in this
        // half, as the fold leaves it alone.
        flip->to(target(card), FLIP_HALF,
                 TweenVars().set("scaleX", scaleX).set("scaleY", scaleY).withEase(ease(endFlipEase)),
                 wait + FLIP_HALF);
    }
    // Made after the flip timeline, so complete() brings the flip to its end first and the
    // movement, with its completion, second.
    auto move = addTimeline(onComplete);
    move->to(target(card), d,
             TweenVars()
                 .set("x", x)
                 .set("y", y)
                 .set("alpha", alpha)
                 .set("rotation", rotation)
                 .withEase(ease(moveEase)),
             wait);
}

}  // namespace lumi
