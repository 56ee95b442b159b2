/*
 * Gives the card animations their shared timeline handling. Derived constructors call
 * addTimeline() and fill what it returns; the playback steps then loop over the stored timelines
 * in the order they were added. The list is never emptied, so a killed timeline stays in it and
 * complete() has to skip it.
 */
#include "tables/animations/CardAnimation.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/error/ErrorReporting.h"
#include "core/record/FunctionValue.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"
#include "tables/layout/extensions/BlackjackCard.h"

namespace lumi {

std::shared_ptr<Timeline> CardAnimation::addTimeline(const std::shared_ptr<FunctionValue>& completion,
                                                     const Value& params) {
    AnimationVars vars;
    // Paused, so that several timelines of one animation can be filled at leisure and then started
    // together by play().
    vars.paused = true;
    if (completion) {
        ValueList args;
        // Only a list supplies arguments: [7, "a"] calls the completion with two, while a single
        // value that is not a list calls it with none.
        if (const auto list = params.asArray()) {
            for (std::size_t i = 0; i < list->size(); ++i) args.push_back(list->at(i));
        }
        // The completion is captured by value, so the timeline shares its ownership and needs no
        // pointer to the animation.
        vars.on(TweenEvent::Complete, [completion](Animation&, const ValueList& p) { completion->call(p); },
                std::move(args));
    }
    auto timeline = TweenClock::global().timeline(vars);
    trackTween(timeline);
    timelines_.push_back(timeline);
    return timeline;
}

void CardAnimation::play() {
    for (const auto& t : timelines_) t->play();
}

void CardAnimation::stop() {
    for (const auto& t : timelines_) t->pause();
}

void CardAnimation::complete(bool suppressEvents) {
    for (const auto& t : timelines_) {
        // After kill() or an earlier complete() the card is left where it is, and no callback runs
        // a second time.
        if (t->killed()) continue;
        t->jumpToEnd(suppressEvents);
        t->kill();
    }
}

void CardAnimation::kill() {
    for (const auto& t : timelines_) t->kill();
}

TweenTarget CardAnimation::target(const std::shared_ptr<BlackjackCard>& card) {
    return TweenTarget(std::static_pointer_cast<DisplayObject>(card));
}

Ease CardAnimation::ease(std::string_view name) { return Ease::named(name); }

// NaN is the only mark for "left out", so zero is a real setting: given(0, 1.5) is 0 and
// given(NaN, 1.5) is 1.5.
double CardAnimation::given(double setting, double current) { return std::isnan(setting) ? current : setting; }

void CardAnimation::reportMissing(const Value& settings, std::string_view animation, std::string_view what) {
    if (!settings.asObject()) return;
    ErrorReporting::current().reportClientError(animation, std::string(animation) + " was made without " + std::string(what) + ".",
                                                std::nullopt, std::nullopt, Value::null());
}

}  // namespace lumi
