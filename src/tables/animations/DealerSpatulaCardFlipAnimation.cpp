/*
 * Reveals the hole card while its neighbour moves like a spatula, on two timelines started
 * together. The main one folds, turns and slides the hole card and carries the completion; the
 * second moves the neighbour. They depend on each other: the second also sets the left-edge pivot
 * the main one folds about. The drawing order is exchanged in the constructor, before play(), and
 * again at seven eighths of the duration.
 */
#include "tables/animations/DealerSpatulaCardFlipAnimation.h"

#include <numbers>

#include "controls/animations/util/ControlsAnimationUtil.h"
#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {
namespace {

// Exchanging the same two cards twice restores their order, so one helper serves both the start
// and the end. Without a hand, cards that have no parent or different parents are left as they
// are.
void swapOrder(const std::shared_ptr<ICardHand>& hand, const std::shared_ptr<BlackjackCard>& a,
               const std::shared_ptr<BlackjackCard>& b) {
    if (hand) {
        hand->swapCards(a, b);
        return;
    }
    auto* parent = a->parentPointer();
    if (parent && parent == b->parentPointer()) parent->swapChildren(a, b);
}

}  // namespace

const ClassInfo& DealerSpatulaCardFlipAnimation::classInfo() {
    static const ClassInfo info =
        RecordClass<DealerSpatulaCardFlipAnimation>("tables.animation.DealerSpatulaCardFlipAnimation")
            .extends<BaseAnimation>()
            .field("card", &DealerSpatulaCardFlipAnimation::card)
            .field("card2", &DealerSpatulaCardFlipAnimation::card2)
            .field("hand", &DealerSpatulaCardFlipAnimation::hand)
            .field("onComplete", &DealerSpatulaCardFlipAnimation::onComplete)
            .field("onCompleteParams", &DealerSpatulaCardFlipAnimation::onCompleteParams)
            .build();
    return info;
}

DealerSpatulaCardFlipAnimation::DealerSpatulaCardFlipAnimation(const Value& settings,
                                                               std::shared_ptr<BaseProcessManager> processManager)
    : CardAnimation(settings, std::move(processManager)) {
    copySettings(settings);
    if (!card || !card2) {
        reportMissing(settings, "DealerSpatulaCardFlipAnimation", "its two cards");
        return;
    }
    const double quarter = duration / 4, eighth = duration / 8;
    // Read while the card is unfolded; later its scaleX passes through 0 and could no longer
    // supply these values.
    const double scaleX = card->scaleX(), width = card->width();
    // The swell is relative but the shrink goes to these saved scales, so the neighbour lands
    // exactly on its old size.
    const double spatulaScaleX = card2->scaleX(), spatulaScaleY = card2->scaleY();
    swapOrder(hand, card, card2);

    const Ease in = Ease::named("Expo.easeIn"), out = Ease::named("Expo.easeOut"), inOut = Ease::named("Expo.easeInOut");
    auto hole = card;
    auto spatula = card2;
    auto holder = hand;

    auto main = addTimeline(onComplete, onCompleteParams);
    // For a duration of 0.8 s the hole card folds from 0.2 to 0.4, turns and unfolds until 0.6,
    // and slides until 0.8.
    main->to(target(card), quarter, TweenVars().set("scaleX", 0).withEase(in), quarter);
    main->addCall(
        [hole, scaleX](Animation&, const ValueList&) {
            hole->setIsFaceUp(true);
            // The pivot is measured on the card at its width, then the card is folded again.
            hole->setScaleX(scaleX);
            // The fold ended as a line at the left edge. With the pivot now on the right edge, the
            // card unfolds leftwards from that same line.
            ControlsAnimationUtil::setPivotPoint(hole, 1, 0.5);
            hole->setScaleX(0);
        },
        {}, 2 * quarter);
    main->to(target(card), quarter, TweenVars().set("scaleX", scaleX).withEase(out), 2 * quarter);
    // Take a card at scale 1, 100 wide, with its centre at x 200. It folds at 150, unfolds over 50
    // to 150, and this slide takes the right-edge pivot from 150 to 250.
    main->to(target(card), quarter, TweenVars().by("x", width).withEase(inOut), 3 * quarter);
    main->addCall(
        [hole](Animation&, const ValueList&) {
            // The pivot must be set first, since the next line needs the new pivotX: 250 - 50
            // gives 200, the starting centre.
            ControlsAnimationUtil::setPivotPoint(hole, 0.5, 0.5);
            hole->setX(hole->x() - hole->pivotX());
        },
        {}, 4 * quarter);

    auto nudge = addTimeline();
    nudge->to(target(card2), quarter,
              TweenVars().by("x", -SPATULA_OFFSET).set("rotation", SPATULA_DEGREES * std::numbers::pi / 180).withEase(inOut),
              0);
    // The hole card folds about its left edge.
    nudge->addCall(
        [hole](Animation&, const ValueList&) {
            // Here the order is the reverse: x moves by the old, centred pivotX before the pivot
            // goes to the left edge. In the example x goes from 200 to 150 and the card stays in
            // place.
            hole->setX(hole->x() - hole->pivotX());
            ControlsAnimationUtil::setPivotPoint(hole, 0, 0.5);
        },
        {}, quarter);
    // With a duration of 0.8 s the neighbour swells from 0.2 to 0.3, holds its size until 0.4 and
    // shrinks until 0.5.
    nudge->to(target(card2), eighth, TweenVars().by("scaleX", SPATULA_SWELL).by("scaleY", SPATULA_SWELL).withEase(in), quarter);
    nudge->to(target(card2), eighth, TweenVars().set("scaleX", spatulaScaleX).set("scaleY", spatulaScaleY).withEase(out),
              quarter + 2 * eighth);
    // Returns from 0.5 to 0.7 in that example, and the drawing order is restored at 0.7, while the
    // hole card is still sliding.
    nudge->to(target(card2), quarter, TweenVars().by("x", SPATULA_OFFSET).set("rotation", 0).withEase(inOut), quarter + 3 * eighth);
    // Captures the cards and the hand rather than the animation, which may be gone by then.
    nudge->addCall([holder, hole, spatula](Animation&, const ValueList&) { swapOrder(holder, hole, spatula); }, {},
                   2 * quarter + 3 * eighth);
}

}  // namespace lumi
