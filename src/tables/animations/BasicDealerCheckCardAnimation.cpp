/*
 * Tilts, squeezes and lays down one card on a single timeline of four equal steps. The constructor
 * moves the pivot to the bottom edge before play(), and a callback at the end of the last step
 * undoes that. Movement is relative and cancels out, while scale and rotation go to absolute
 * values.
 */
#include "tables/animations/BasicDealerCheckCardAnimation.h"

#include <numbers>

#include "controls/animations/util/ControlsAnimationUtil.h"
#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {

const ClassInfo& BasicDealerCheckCardAnimation::classInfo() {
    static const ClassInfo info =
        RecordClass<BasicDealerCheckCardAnimation>("tables.animation.BasicDealerCheckCardAnimation")
            .extends<BaseAnimation>()
            .field("card", &BasicDealerCheckCardAnimation::card)
            .field("onComplete", &BasicDealerCheckCardAnimation::onComplete)
            .field("onCompleteParams", &BasicDealerCheckCardAnimation::onCompleteParams)
            .build();
    return info;
}

BasicDealerCheckCardAnimation::BasicDealerCheckCardAnimation(const Value& settings,
                                                             std::shared_ptr<BaseProcessManager> processManager)
    : CardAnimation(settings, std::move(processManager)) {
    copySettings(settings);
    // Without a card no timeline is added, so play(), stop() and the other steps have nothing to
    // drive and the completion is not called.
    if (!card) {
        reportMissing(settings, "BasicDealerCheckCardAnimation", "a card");
        return;
    }
    // For a duration of 1 s a step is 0.25 s: tweens start at 0, 0.25, 0.5 and 0.75, and the pivot
    // returns at 1.
    const double step = duration / 4;
    // Height and scale are read before any tween runs. The callback subtracts this same half
    // height, so the shift in y cancels exactly.
    const double halfHeight = card->height() / 2;
    const double scaleY = card->scaleY();
    ControlsAnimationUtil::setPivotPoint(card, 0.5, 1);
    card->setY(card->y() + halfHeight);

    auto line = addTimeline(onComplete, onCompleteParams);
    line->to(target(card), step,
             TweenVars().by("x", -OFFSET_X).by("y", -OFFSET_Y).set("rotation", TILT_DEGREES * std::numbers::pi / 180), 0);
    // The squeeze is a factor of the card's own scale: a card at 0.8 goes to 0.68, then back to
    // 0.8.
    line->to(target(card), step, TweenVars().set("scaleY", SQUEEZE * scaleY), step);
    line->to(target(card), step, TweenVars().set("scaleY", scaleY), 2 * step);
    line->to(target(card), step, TweenVars().by("x", OFFSET_X).by("y", OFFSET_Y).set("rotation", 0), 3 * step);
    // This local hides the inherited target() helper for the rest of the constructor, so further
    // tweens must be added above it. The callback captures it by value, which keeps the card alive
    // without the animation.
    auto target = card;
    line->addCall(
        [target, halfHeight](Animation&, const ValueList&) {
            ControlsAnimationUtil::setPivotPoint(target, 0.5, 0.5);
            target->setY(target->y() - halfHeight);
        },
        {}, 4 * step);
}

}  // namespace lumi
