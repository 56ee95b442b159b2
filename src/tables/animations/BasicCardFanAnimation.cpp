/*
 * Glides a card from an old place to the layout it already has. The constructor does all the work:
 * it remembers the card's present values as the end, puts the card back at the start given by the
 * settings, and adds one paused timeline. That timeline tweens everything back together and
 * carries the completion; nothing glides until play().
 */
#include "tables/animations/BasicCardFanAnimation.h"

#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {

// The chain names BaseAnimation although the C++ base is CardAnimation, because CardAnimation
// declares no record of its own.
const ClassInfo& BasicCardFanAnimation::classInfo() {
    static const ClassInfo info = RecordClass<BasicCardFanAnimation>("tables.animation.BasicCardFanAnimation")
                                      .extends<BaseAnimation>()
                                      .field("card", &BasicCardFanAnimation::card)
                                      .field("x", &BasicCardFanAnimation::x)
                                      .field("y", &BasicCardFanAnimation::y)
                                      .field("startScaleX", &BasicCardFanAnimation::startScaleX)
                                      .field("startScaleY", &BasicCardFanAnimation::startScaleY)
                                      .field("startRotation", &BasicCardFanAnimation::startRotation)
                                      .field("onComplete", &BasicCardFanAnimation::onComplete)
                                      .field("onCompleteParams", &BasicCardFanAnimation::onCompleteParams)
                                      .build();
    return info;
}

BasicCardFanAnimation::BasicCardFanAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager)
    : CardAnimation(settings, std::move(processManager)) {
    // Has to run in this constructor body: the field initializers (0, NaN) run after the base
    // constructor and would overwrite anything copied earlier.
    copySettings(settings);
    if (!card) {
        reportMissing(settings, "BasicCardFanAnimation", "a card");
        return;
    }
    // The new layout, which the glide ends at.
    const double endX = card->x(), endY = card->y(), endRotation = card->rotation();
    const double endScaleX = card->scaleX(), endScaleY = card->scaleY();
    // From here the card shows its old place, so the end values must have been read above. With
    // the card at x 300 and a setting of 100, endX is 300, the card jumps to 100 and glides back
    // to 300. A start scale or rotation left out equals its end value and does not change.
    card->setPosition(x, y);
    card->setRotation(given(startRotation, endRotation));
    card->setScaleX(given(startScaleX, endScaleX));
    card->setScaleY(given(startScaleY, endScaleY));

    auto glide = addTimeline(onComplete, onCompleteParams);
    glide->to(target(card), duration,
              TweenVars()
                  .set("x", endX)
                  .set("y", endY)
                  .set("rotation", endRotation)
                  .set("scaleX", endScaleX)
                  .set("scaleY", endScaleY),
              0);
}

}  // namespace lumi
