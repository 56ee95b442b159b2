/*
 * Turns a player's card face up on one timeline, folding about the right edge, unfolding to the
 * right of it and sliding back by the card's width. The constructor moves the pivot to the right
 * edge at once, and callbacks move it to the left edge at the turn and to the centre at the end.
 * Each pivot change goes with a position that keeps the card from jumping.
 */
#include "tables/animations/PlayerCardFlipAnimation.h"

#include "controls/animations/util/ControlsAnimationUtil.h"
#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {

const ClassInfo& PlayerCardFlipAnimation::classInfo() {
    static const ClassInfo info = RecordClass<PlayerCardFlipAnimation>("tables.animation.PlayerCardFlipAnimation")
                                      .extends<BaseAnimation>()
                                      .field("card", &PlayerCardFlipAnimation::card)
                                      .field("onComplete", &PlayerCardFlipAnimation::onComplete)
                                      .field("onCompleteParams", &PlayerCardFlipAnimation::onCompleteParams)
                                      .build();
    return info;
}

PlayerCardFlipAnimation::PlayerCardFlipAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager)
    : CardAnimation(settings, std::move(processManager)) {
    copySettings(settings);
    if (!card) {
        reportMissing(settings, "PlayerCardFlipAnimation", "a card");
        return;
    }
    const double quarter = duration / 4;
    // Both are needed at full size, before the fold takes scaleX to 0.
    const double scaleX = card->scaleX(), width = card->width();
    // The card folds about its right edge, without moving.
    card->setX(card->x() + card->pivotX());
    // The shift in x above uses the centred pivotX, so it has to come before this call. At scale
    // 1, a card 100 wide centred at x 200 gets x 250 and still covers 150 to 250.
    ControlsAnimationUtil::setPivotPoint(card, 1, 0.5);

    const Ease in = Ease::named("Expo.easeIn"), out = Ease::named("Expo.easeOut"), inOut = Ease::named("Expo.easeInOut");
    auto flipped = card;
    auto line = addTimeline(onComplete, onCompleteParams);
    // The first quarter is a pause: for a duration of 1 s the fold runs from 0.25 to 0.5, the
    // unfolding until 0.75 and the slide until 1.
    line->to(target(card), quarter, TweenVars().set("scaleX", 0).withEase(in), quarter);
    line->addCall(
        [flipped, scaleX](Animation&, const ValueList&) {
            flipped->setIsFaceUp(true);
            // The full scale is put back only while the pivot is set, because a card folded to
            // nothing has no width to place it by. Both scale changes happen within one callback,
            // so the card is not drawn unfolded in between.
            flipped->setScaleX(scaleX);
            ControlsAnimationUtil::setPivotPoint(flipped, 0, 0.5);
            flipped->setScaleX(0);
        },
        {}, 2 * quarter);
    line->to(target(card), quarter, TweenVars().set("scaleX", scaleX).withEase(out), 2 * quarter);
    // In the example the card has unfolded over 250 to 350 with its left-edge pivot at 250; the
    // slide takes that pivot to 150.
    line->to(target(card), quarter, TweenVars().by("x", -width).withEase(inOut), 3 * quarter);
    line->addCall(
        [flipped](Animation&, const ValueList&) {
            // Centring comes first because the shift uses the new pivotX: 150 + 50 is 200, where
            // the card began.
            ControlsAnimationUtil::setPivotPoint(flipped, 0.5, 0.5);
            flipped->setX(flipped->x() + flipped->pivotX());
        },
        {}, 4 * quarter);
}

}  // namespace lumi
