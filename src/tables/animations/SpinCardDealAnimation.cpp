/*
 * Builds the whole deal on one timeline inside the constructor, so later changes to the settings
 * fields do not move steps already added. Each step is placed at an absolute time worked out from
 * the duration, and the steps share the card as their target. The card's rotation and horizontal
 * scale are read while it is still at rest, because the tweens change both.
 */
#include "tables/animations/SpinCardDealAnimation.h"

#include <numbers>

#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {

// The description is built on the first call and lives as long as the program, so the returned
// reference stays valid.
const ClassInfo& SpinCardDealAnimation::classInfo() {
    static const ClassInfo info = RecordClass<SpinCardDealAnimation>("tables.animation.SpinCardDealAnimation")
                                      .extends<BaseAnimation>()
                                      .field("card", &SpinCardDealAnimation::card)
                                      .field("skipFlip", &SpinCardDealAnimation::skipFlip)
                                      .field("x", &SpinCardDealAnimation::x)
                                      .field("y", &SpinCardDealAnimation::y)
                                      .field("startRotation", &SpinCardDealAnimation::startRotation)
                                      .field("endRotation", &SpinCardDealAnimation::endRotation)
                                      .field("beginFlipEase", &SpinCardDealAnimation::beginFlipEase)
                                      .field("endFlipEase", &SpinCardDealAnimation::endFlipEase)
                                      .field("moveEase", &SpinCardDealAnimation::moveEase)
                                      .field("beginFlipDurationPercent", &SpinCardDealAnimation::beginFlipDurationPercent)
                                      .field("endFlipDurationPercent", &SpinCardDealAnimation::endFlipDurationPercent)
                                      .field("onComplete", &SpinCardDealAnimation::onComplete)
                                      .field("onCompleteParams", &SpinCardDealAnimation::onCompleteParams)
                                      .build();
    return info;
}

SpinCardDealAnimation::SpinCardDealAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager)
    : CardAnimation(settings, std::move(processManager)) {
    copySettings(settings);
    // Without a card there is nothing to animate: the problem is reported and no timeline is added
    // here.
    if (!card) {
        reportMissing(settings, "SpinCardDealAnimation", "a card");
        return;
    }
    const double d = duration;
    // Worked out before the start rotation is applied, since the card's present rotation is the
    // fallback for both. With the card at 0, a start of 1 and no end given, the target is 2 pi;
    // read after the change it would be 1 + 2 pi.
    const double endTurn = given(endRotation, card->rotation()) + 2 * std::numbers::pi;
    card->setAlpha(0);
    card->setRotation(given(startRotation, card->rotation()));

    const Ease move = ease(moveEase);
    auto line = addTimeline(onComplete, onCompleteParams);
    line->to(target(card), 0.5 * d, TweenVars().set("alpha", 1).withEase(move), 0);
    line->to(target(card), d, TweenVars().set("x", x).set("y", y).set("rotation", endTurn).withEase(move), 0.5 * d);
    if (skipFlip) return;
    // With a duration of 1 and the default shares, the fold takes 0.375 and the unfold 0.125: the
    // flip starts at 1.5, the face changes at 1.875 and the end is at 2.
    const double fold = d / 2 * beginFlipDurationPercent, unfold = d / 2 * endFlipDurationPercent;
    auto faceUp = card;
    line->to(target(card), fold, TweenVars().set("scaleX", 0).withEase(ease(beginFlipEase)), 1.5 * d);
    // The face changes when the card has no width, so the switch is not seen. The call holds its
    // own pointer to the card and needs nothing from this object.
    line->addCall([faceUp](Animation&, const ValueList&) { faceUp->setIsFaceUp(true); }, {}, 1.5 * d + fold);
    // The scale to return to is read now, before the timeline runs; by the time of the unfold the
    // card's own scale is 0.
    line->to(target(card), unfold, TweenVars().set("scaleX", card->scaleX()).withEase(ease(endFlipEase)),
             1.5 * d + fold);
}

}  // namespace lumi
