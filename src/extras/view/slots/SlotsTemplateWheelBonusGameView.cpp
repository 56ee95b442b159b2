/*
 * Presents the pick bonus outcome as spinning wheels. At layout completion it caches one wheel
 * control per stage and fills the slice odometers from the stage boards; getPrizeWheel then reads
 * only that cache. A spin is one named tween on the local scheduler, and the presence of that
 * tween is also the busy flag, so there is no separate state to keep in step.
 */
#include "extras/view/slots/SlotsTemplateWheelBonusGameView.h"

#include "core/schedule/MiniProcessManager.h"
#include "lobby/util/wheel.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"

namespace lumi {
namespace {

// The chips a slice shows: its own when it is a chips prize, else its first additional chips.
const PickGamePrize* chipsShown(const PickGamePrize& slice) {
    // The result points into the slice or one of its additional prizes and owns nothing, so it
    // must not outlive them. A non-chips slice with extra chips prizes of 500 and 200, in that
    // order, gives the 500 one.
    if (slice.type == PickGamePrize::CHIPS) return &slice;
    for (const auto& extra : slice.additionalPrizes)
        if (extra && extra->type == PickGamePrize::CHIPS) return extra.get();
    return nullptr;
}

}  // namespace

ReflectClass SlotsTemplateWheelBonusGameView::reflectClass() {
    return ReflectClassBuilder<SlotsTemplateWheelBonusGameView>("view.slots.SlotsTemplateWheelBonusGameView")
        .extends<SlotsTemplatePickGameView>()
        .build();
}

std::string SlotsTemplateWheelBonusGameView::wheelName(int32_t stage) { return "Wheel" + std::to_string(stage); }

std::string SlotsTemplateWheelBonusGameView::sliceLabelName(int32_t stage, int32_t slice) {
    return wheelName(stage) + "_Slice" + std::to_string(slice);
}

void SlotsTemplateWheelBonusGameView::layoutComplete() {
    SlotsTemplatePickGameView::layoutComplete();
    wheels_.clear();
    const auto single = getControl("Wheel", true);
    for (int32_t s = 0; s < getStageCount(); ++s) {
        auto own = getControl(wheelName(s), true);
        // Index s must stay stage s, so an entry is pushed even when it is null. With three stages
        // and only "Wheel" and "Wheel1" in the layout, the list is Wheel, Wheel1, Wheel.
        wheels_.push_back(own ? own : single);
    }
    showSliceLabels();
}

void SlotsTemplateWheelBonusGameView::showSliceLabels() {
    for (int32_t s = 0; s < getStageCount(); ++s) {
        const auto stage = getStage(s);
        if (!stage) continue;
        for (std::size_t k = 0; k < stage->board.size(); ++k) {
            const auto label = getOdometer(sliceLabelName(s, static_cast<int32_t>(k)), true);
            auto shown = std::dynamic_pointer_cast<DisplayObject>(label);
            if (!label || !shown) continue;
            // Hidden before the prize is looked at, so a null slice or one without chips leaves no
            // stale number on the wheel.
            shown->setVisible(false);
            const auto& slice = stage->board[k];
            const PickGamePrize* chips = slice ? chipsShown(*slice) : nullptr;
            if (!chips) continue;
            label->setValue(chips->amount);
            shown->setVisible(true);
        }
    }
}

std::shared_ptr<DisplayObject> SlotsTemplateWheelBonusGameView::getPrizeWheel(int32_t stage) const {
    if (stage < 0 || stage >= static_cast<int32_t>(wheels_.size())) return nullptr;
    return wheels_[static_cast<std::size_t>(stage)];
}

bool SlotsTemplateWheelBonusGameView::spinning() const {
    const auto& scheduler = localProcessManager();
    return scheduler && scheduler->hasAnimation(SPIN);
}

void SlotsTemplateWheelBonusGameView::startSpin(const std::shared_ptr<DisplayObject>& wheelControl, double radians,
                                                unsigned loops, double duration, bool ccw,
                                                std::function<void()> onComplete) {
    const auto& scheduler = localProcessManager();
    // An ignored call never runs its onComplete.
    if (!scheduler || !wheelControl || scheduler->hasAnimation(SPIN)) return;
    TweenVars to;
    // The target is derived from the wheel's present rotation. A parameter named wheel would hide
    // the function called here.
    to.set("rotation", wheel(wheelControl->rotation(), ccw, loops, radians));
    to.owner = sharedFromThis();
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    // The view is captured weakly and checked again at the end, so onComplete is skipped once the
    // view is gone or removed.
    to.on(TweenEvent::Complete, [weak, onComplete = std::move(onComplete)](Animation&, const ValueList&) {
        auto self = std::static_pointer_cast<SlotsTemplateWheelBonusGameView>(weak.lock());
        if (self && !self->removed() && onComplete) onComplete();
    });
    scheduler->addTween(SPIN, TweenClock::global().to(wheelControl, duration, std::move(to)));
}

void SlotsTemplateWheelBonusGameView::playPegTick() {
    if (localSoundManager()) localSoundManager()->playSoundFromList(PEG_TICK_SOUND);
}

}  // namespace lumi
