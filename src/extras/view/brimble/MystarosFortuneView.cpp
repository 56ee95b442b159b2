/*
 * Drives a charge meter shown as a scaled orb over a dimmed background, and keeps a character
 * looping through idle animations drawn by weight. initCharge has to run first, since it looks up
 * the two controls that setChargeTo tweens. loopIdle and mystaroWin both end in loopIdle, so the
 * character returns to idling after each animation. The window scheduler's ids are the shared
 * state: each new run first ends what is running under its id.
 */
#include "extras/view/brimble/MystarosFortuneView.h"

#include <algorithm>
#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/random/Random.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "platform/value/Object.h"

namespace lumi {

MystarosFortuneView::MystarosFortuneView(int32_t specId, std::string theme)
    : BrimbleTemplateView(specId, std::move(theme)) {}

ReflectClass MystarosFortuneView::reflectClass() {
    using V = MystarosFortuneView;
    return ReflectClassBuilder<V>(std::string("view.brimble.") + CLASS_NAME)
        .operation("mystaroWin", [](V& v) { v.mystaroWin(); })
        .operation("loopIdle", [](V& v) { v.loopIdle(); })
        .build();
}

double MystarosFortuneView::orbScale() const { return orb_ ? orb_->scaleX() : 0; }

void MystarosFortuneView::initCharge() {
    orb_ = getControl("Charge");
    dim_ = getControl("BKGDim");
    setChargeTo(0, variableNumber("ChargeTime"));
    loopIdle();
}

// Moves orb and dim together on one timeline, starting after the delay. Negative times and delays
// count as 0. Without a scheduler the meter stays as it is and the callback does not run.
void MystarosFortuneView::setChargeTo(double value, double time, double delay, const std::string& easeName,
                                      std::function<void()> callback) {
    const auto& scheduler = windowScheduler();
    if (!scheduler) return;
    scheduler->killTween("Charge");
    scheduler->completeTween("PlayAgainOff");
    auto timeline = TweenClock::global().timeline();
    const Ease ease = easeNamed(easeName);
    const double seconds = std::max(0.0, time);
    const auto start = TimelinePosition::at(std::max(0.0, delay));
    // The scale is floored but the dim below uses the raw value: a charge of 0 leaves the orb at
    // 0.2, and currentCharge then reads 0.2, not 0.
    if (orb_) timeline->to(TweenTarget(orb_), seconds, TweenVars().set("scale", std::max(MIN_SCALE, value)).withEase(ease), start);
    if (dim_) {
        // Floor last: the lowest opacity wins when the range is upside down.
        const double opacity = std::max(variableNumber("MinDim"), std::min(variableNumber("MaxDim"), value));
        timeline->to(TweenTarget(dim_), seconds, TweenVars().set("alpha", opacity).withEase(ease), start);
    }
    if (callback) {
        // Placed where both tweens end: a delay of 0.5 and a time of 2 put the call at 2.5.
        timeline->addCall([callback = std::move(callback)](Animation&, const ValueList&) { callback(); }, {},
                          TimelinePosition::at(std::max(0.0, delay) + seconds));
    }
    scheduler->addTween("Charge", timeline);
}

void MystarosFortuneView::resetCharge(bool winner) {
    // The prompt fades in as the fall starts, whatever the state.
    if (const auto& scheduler = windowScheduler()) {
        scheduler->killTween("PlayAgainOn");
        scheduler->completeTween("PlayAgainOff");
    }
    playTracked(winner ? "FadeOnPlayAgainWinner" : "FadeOnPlayAgain", "PlayAgainOn");
    setChargeTo(0, variableNumber("ResetDuration"), variableNumber("ResetDelay"), variableText("ResetEase"));
}

// With weights 0.2, 0.7, 1.0 and three idles, a draw of 0.5 fails the first weight and takes index
// 1. The scan stops at the first match, so the weights must ascend.
int32_t MystarosFortuneView::idleIndex(double r, const std::vector<double>& weights, std::size_t idles) {
    // Also keeps the unsigned idles - 1 below from wrapping round.
    if (idles == 0) return -1;
    std::size_t index = weights.size();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r <= weights[i]) {
            index = i;
            break;
        }
    }
    // A draw above every weight (or more weights than idles) takes the last idle.
    return static_cast<int32_t>(std::min(index, idles - 1));
}

void MystarosFortuneView::loopIdle() {
    const double r = Random::uniform();
    const auto idles = variableList("MystaroIdles");
    const int32_t index = idleIndex(r, variableNumbers("MystaroIdleWeights"), idles.size());
    if (index >= 0) {
        // Set before the loop is played, because "MystaroIdleLoop" reads this context value.
        setContextValue("idleAnimation", Value(idles[static_cast<std::size_t>(index)]));
    } else {
        reportOnce("Variables", "no idle animation in \"MystaroIdles\"");
    }
    if (const auto& scheduler = windowScheduler()) {
        // The loop can follow either itself or a win, so both ids are cleared before one of them
        // is used again.
        for (const char* id : {"LoopMystaro", "MystaroWin"}) {
            scheduler->completeTween(id);
            scheduler->killTween(id);
        }
    }
    playTracked("MystaroIdleLoop", "LoopMystaro", whileThemed([](MystarosFortuneView& v) { v.loopIdle(); }));
}

void MystarosFortuneView::mystaroWin() {
    if (const auto& scheduler = windowScheduler()) {
        for (const char* id : {"LoopMystaro", "MystaroWin"}) {
            scheduler->completeTween(id);
            scheduler->killTween(id);
        }
    }
    playTracked("MystaroWin", "MystaroWin", whileThemed([](MystarosFortuneView& v) { v.loopIdle(); }));
}

// A missing list is reported and gives no weights, which makes idleIndex choose idle 0. An entry
// that is no number becomes NaN and keeps its place, so later weights still line up with their
// idles.
std::vector<double> MystarosFortuneView::variableNumbers(const std::string& key) {
    std::vector<double> out;
    const auto object = variables().asObject();
    const auto list = object ? object->get(key).asArray() : nullptr;
    if (!list) {
        reportOnce("Variables", "no list \"" + key + "\"");
        return out;
    }
    // A non-number never holds a draw.
    for (const Value& entry : list->dense) out.push_back(entry.asNumber().value_or(std::nan("")));
    return out;
}

// The cast holds because the guarded view is this very object.
std::function<void()> MystarosFortuneView::whileThemed(std::function<void(MystarosFortuneView&)> step) {
    return whileAlive([step = std::move(step)](BrimbleTemplateView& v) { step(static_cast<MystarosFortuneView&>(v)); });
}

}  // namespace lumi
