/*
 * Keeps a group of timelines for an animation that owns this object as a helper instead of
 * inheriting the handling. add() creates each one paused, hands it to the owner for tracking and
 * stores it; the other steps then act on the whole group in the order of adding. Stored timelines
 * are not removed, even once killed.
 */
#include "tables/animations/CardTimelines.h"

#include <cmath>
#include <optional>
#include <string>

#include "controls/animations/util/BaseAnimation.h"
#include "core/error/ErrorReporting.h"
#include "core/record/FunctionValue.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"
#include "tables/layout/extensions/BlackjackCard.h"

namespace lumi {

// The owner is used only during this call and is not stored, so this object holds no reference
// back to the animation.
std::shared_ptr<Timeline> CardTimelines::add(BaseAnimation& owner, const std::shared_ptr<FunctionValue>& completion,
                                             const Value& params) {
    AnimationVars vars;
    vars.paused = true;
    if (completion) {
        ValueList args;
        // The list's values are copied into the arguments now, so the completion gets the entries
        // the list has at this moment. Anything other than a list gives no arguments.
        if (const auto list = params.asArray()) {
            for (std::size_t i = 0; i < list->size(); ++i) args.push_back(list->at(i));
        }
        vars.on(TweenEvent::Complete, [completion](Animation&, const ValueList& p) { completion->call(p); },
                std::move(args));
    }
    auto timeline = TweenClock::global().timeline(vars);
    owner.trackTween(timeline);
    timelines_.push_back(timeline);
    return timeline;
}

void CardTimelines::play() {
    for (const auto& t : timelines_) t->play();
}

// Pausing keeps each position, so a later play() goes on from there; kill() is the step that
// cannot be resumed.
void CardTimelines::stop() {
    for (const auto& t : timelines_) t->pause();
}

void CardTimelines::complete(bool suppressEvents) {
    for (const auto& t : timelines_) {
        // Makes complete() harmless to repeat: a timeline already ended or killed is neither moved
        // nor asked for its callbacks again.
        if (t->killed()) continue;
        t->jumpToEnd(suppressEvents);
        t->kill();
    }
}

void CardTimelines::kill() {
    for (const auto& t : timelines_) t->kill();
}

double CardTimelines::given(double setting, double current) { return std::isnan(setting) ? current : setting; }

TweenTarget CardTimelines::target(const std::shared_ptr<BlackjackCard>& card) {
    // BlackjackCard must be a complete type here for the cast to its DisplayObject base, hence the
    // include of its header.
    return TweenTarget(std::static_pointer_cast<DisplayObject>(card));
}

Ease CardTimelines::ease(std::string_view name) { return Ease::named(name); }

// Reports on each call; a caller that wants silence for an animation made without settings has to
// check that itself.
void CardTimelines::reportMissing(std::string_view animation, std::string_view what) {
    ErrorReporting::current().reportClientError(animation, std::string(animation) + " was made without " + std::string(what) + ".",
                                                std::nullopt, std::nullopt, Value::null());
}

}  // namespace lumi
