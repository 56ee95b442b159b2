/*
 * Deals one card with two timelines that the constructor builds on the same card: one turns it
 * face up, the other moves and rotates it to its place. Both are timed from duration, and they
 * overlap. classInfo() registers the settings by name, and the constructor copies them in before
 * it uses any of them.
 */
#include "tables/animations/BasicCardDealAnimation.h"

#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {

const ClassInfo& BasicCardDealAnimation::classInfo() {
    static const ClassInfo info = RecordClass<BasicCardDealAnimation>("tables.animation.BasicCardDealAnimation")
                                      .extends<BaseAnimation>()
                                      .field("card", &BasicCardDealAnimation::card)
                                      .field("skipFlip", &BasicCardDealAnimation::skipFlip)
                                      .field("x", &BasicCardDealAnimation::x)
                                      .field("y", &BasicCardDealAnimation::y)
                                      .field("startRotation", &BasicCardDealAnimation::startRotation)
                                      .field("endRotation", &BasicCardDealAnimation::endRotation)
                                      .field("beginFlipEase", &BasicCardDealAnimation::beginFlipEase)
                                      .field("endFlipEase", &BasicCardDealAnimation::endFlipEase)
                                      .field("moveEase", &BasicCardDealAnimation::moveEase)
                                      .field("onComplete", &BasicCardDealAnimation::onComplete)
                                      .field("onCompleteParams", &BasicCardDealAnimation::onCompleteParams)
                                      .build();
    return info;
}

BasicCardDealAnimation::BasicCardDealAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager)
    : CardAnimation(settings, std::move(processManager)) {
    copySettings(settings);
    // Without a card the problem is reported and no timeline is added, so onComplete is not
    // attached to anything either.
    if (!card) {
        reportMissing(settings, "BasicCardDealAnimation", "a card");
        return;
    }
    const double d = duration;
    card->setRotation(given(startRotation, card->rotation()));
    card->setAlpha(1);

    // With skipFlip the card keeps the face it has.
    if (!skipFlip) {
        auto flip = addTimeline();
        auto faceUp = card;
        flip->to(target(card), FLIP_HALF, TweenVars().set("scaleX", 0).withEase(ease(beginFlipEase)), d);
        // The face changes at the moment the width is zero, so the swap cannot be seen.
        flip->addCall([faceUp](Animation&, const ValueList&) { faceUp->setIsFaceUp(true); }, {}, d + FLIP_HALF);
        // scaleX is read now, before any tween has run, so the card opens to its original width
        // and not to the zero of the first half.
        flip->to(target(card), FLIP_HALF, TweenVars().set("scaleX", card->scaleX()).withEase(ease(endFlipEase)),
                 d + FLIP_HALF);
    }
    // The move starts at half of d and lasts d: with a duration of 0.4 it runs from 0.2 to 0.6,
    // while the flip starts at 0.4. onComplete belongs to this timeline and so does not wait for
    // the flip. Without an endRotation the card keeps the start rotation set above.
    auto move = addTimeline(onComplete, onCompleteParams);
    move->to(target(card), d,
             TweenVars()
                 .set("x", x)
                 .set("y", y)
                 .set("rotation", given(endRotation, card->rotation()))
                 .withEase(ease(moveEase)),
             0.5 * d);
}

}  // namespace lumi
