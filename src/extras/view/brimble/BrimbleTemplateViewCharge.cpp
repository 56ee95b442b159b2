// The charge meter: its height tweened on the mask of "Charge", the flare riding its top.

#include <algorithm>
#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "core/util/MathUtil.h"
#include "extras/view/brimble/BrimbleTemplateView.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/ISkeletalAnimationElement.h"

namespace lumi {
namespace {

// The tween facility's curve of that name; "Linear.ease" and the other linear names are the
// straight line, unknown names the facility's default.
Ease easeNamed(const std::string& name) {
    if (auto found = Ease::find(name)) return *found;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind("Linear", 0) == 0) return Ease::linear();
    return Ease::named(name);
}

}  // namespace

// Reads the mask itself, so during a tween it gives the height reached so far and not the target.
double BrimbleTemplateView::chargeHeight() const { return meter_ ? meter_->height() : 0; }

void BrimbleTemplateView::initCharge() {
    auto charge = getControl("Charge");
    charge_ = std::dynamic_pointer_cast<ISkeletalAnimationElement>(charge);
    // Without the control or its mask the pointer is null, and setChargeTo leaves that part out.
    meter_ = charge ? charge->mask() : nullptr;
    flare_ = getControl("BrimbleFlare");
    setChargeTo(0, variableNumber("ChargeTime"));
}

void BrimbleTemplateView::setChargeTo(double height, double time, double delay, const std::string& easeName,
                                      std::function<void()> callback) {
    if (!windowScheduler_) return;
    // A new setting replaces the running one and its pending callback.
    windowScheduler_->killTween("Charge");
    windowScheduler_->completeTween("PlayAgainOff");
    auto timeline = TweenClock::global().timeline();
    const Ease ease = easeNamed(easeName);
    // Negative times and delays count as 0. With a delay of 0.5 and a time of 2, both moves start
    // at 0.5 and the callback runs at 2.5.
    const double seconds = std::max(0.0, time);
    if (meter_) timeline->to(TweenTarget(meter_), seconds, TweenVars().set("height", height).withEase(ease), TimelinePosition::at(std::max(0.0, delay)));
    // The flare takes the negated height, so 120 moves it to y -120 in step with the meter.
    if (flare_) timeline->to(TweenTarget(flare_), seconds, TweenVars().set("y", -height).withEase(ease), TimelinePosition::at(std::max(0.0, delay)));
    if (callback) {
        timeline->addCall([callback = std::move(callback)](Animation&, const ValueList&) { callback(); }, {},
                          TimelinePosition::at(std::max(0.0, delay) + seconds));
    }
    windowScheduler_->addTween("Charge", timeline);
}

// Raises the meter after a loss by a random share of the room left. From 100 with a maximum of 300
// and a share of 0.25 it goes to 150, so a share up to 1 cannot pass the maximum.
void BrimbleTemplateView::addCharge() {
    const auto sounds = variableList("LosingChargeSounds");
    const double maxHeight = variableNumber("MaxLosingHeight");
    const double p = MathUtil::randNumber(variableNumber("MinChargePercent"), variableNumber("MaxChargePercent"));
    const double current = chargeHeight();
    const double height = current + (maxHeight - current) * p;
    const auto n = static_cast<int32_t>(sounds.size());
    if (n > 0) {
        // Each sound covers an equal band of the losing range, the last one everything above.
        const double band = maxHeight / n;
        // With three sounds and a maximum of 300 each band is 100: a height of 150 picks index 1,
        // and 300 gives 3, which the clamp brings down to 2.
        double index = band > 0 ? std::floor(height / band) : 0;
        if (!std::isfinite(index)) index = 0;
        const auto chosen = static_cast<int32_t>(std::clamp(index, 0.0, static_cast<double>(n - 1)));
        if (const auto& manager = localSoundManager()) {
            // The index is kept from an earlier loss, so it is checked against the present list
            // before use.
            if (previousLosingSound_ >= 0 && previousLosingSound_ < n)
                manager->stopSoundBySoundId(sounds[static_cast<std::size_t>(previousLosingSound_)]);
            manager->playSoundFromList(sounds[static_cast<std::size_t>(chosen)]);
        }
        previousLosingSound_ = chosen;
    }
    // Once the rise is done the meter drains again, unless another setting has replaced this one.
    setChargeTo(height, variableNumber("ChargeTime"), 0, variableText("ChargeEase"),
                whileAlive([](BrimbleTemplateView& v) { v.resetCharge(); }));
}

void BrimbleTemplateView::resetCharge(bool) {
    // The prompt to play again waits for the drain, as its callback sits at the end of the
    // timeline.
    setChargeTo(0, variableNumber("ResetDuration"), variableNumber("ResetDelay"), variableText("ResetEase"),
                whileAlive([](BrimbleTemplateView& v) { v.fadeOnPlayAgain(); }));
}

void BrimbleTemplateView::fadeOnPlayAgain() {
    if (!windowScheduler_) return;
    windowScheduler_->killTween("PlayAgainOn");
    windowScheduler_->completeTween("PlayAgainOff");
    // A play started during the drain has left IDLE, and the prompt then stays off.
    if (state() == IDLE) playTracked("FadeOnPlayAgain", "PlayAgainOn");
}

}  // namespace lumi
