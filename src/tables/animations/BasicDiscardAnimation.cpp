#include "tables/animations/BasicDiscardAnimation.h"

#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "tables/animations/CardAnimationCodecs.h"

namespace lumi {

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
    : BaseAnimation(settings, std::move(processManager)) {
    copySettings(settings);
    if (!card) {
        if (settings.asObject()) CardTimelines::reportMissing("BasicDiscardAnimation", "a card");
        return;
    }
    const double d = duration;
    // A negative or missing delay starts at once.
    const double wait = delay > 0 ? delay : 0;
    const double scaleX = CardTimelines::given(endScaleX, card->scaleX());
    const double scaleY = CardTimelines::given(endScaleY, card->scaleY());
    const double rotation = CardTimelines::given(endRotation, card->rotation());
    const double alpha = CardTimelines::given(endAlpha, card->alpha());
    card->setRotation(CardTimelines::given(startRotation, card->rotation()));

    auto flip = timelines_.add(*this);
    if (skipFlip) {
        flip->to(CardTimelines::target(card), d, TweenVars().set("scaleX", scaleX).set("scaleY", scaleY).withEase(CardTimelines::ease(noFlipEase)),
                 wait);
    } else {
        auto faceDown = card;
        flip->to(CardTimelines::target(card), FLIP_HALF, TweenVars().set("scaleX", 0).withEase(CardTimelines::ease(beginFlipEase)), wait);
        flip->addCall([faceDown](Animation&, const ValueList&) { faceDown->setIsFaceUp(false); }, {}, wait + FLIP_HALF);
        flip->to(CardTimelines::target(card), FLIP_HALF,
                 TweenVars().set("scaleX", scaleX).set("scaleY", scaleY).withEase(CardTimelines::ease(endFlipEase)),
                 wait + FLIP_HALF);
    }
    auto move = timelines_.add(*this, onComplete);
    move->to(CardTimelines::target(card), d,
             TweenVars()
                 .set("x", x)
                 .set("y", y)
                 .set("alpha", alpha)
                 .set("rotation", rotation)
                 .withEase(CardTimelines::ease(moveEase)),
             wait);
}

}  // namespace lumi
