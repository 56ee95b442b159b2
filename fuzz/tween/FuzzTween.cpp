// Tweens and timelines built from designers' data and driven through any sequence of frames
// and controls run without a crash or a sanitizer report, and never touch a freed target.
//
// The input is JSON: {"duration": N, "settings": {...tween settings...}, "from": {...},
// "position": N or "+=N" or "label+=N", "align": "normal"|"sequence"|"start", "stagger": N,
// "timeline": {...timeline settings...}, "frames": [seconds...], "ops": ["seek", 1.5, ...]}.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenPropertyTable.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

// Builds a timeline and a separate tween from one JSON value and drives them first by a list of
// frame steps, then by a list of controls. Sprite is the target: its table turns a property name
// into an index, and the other accessors take that index to read, write or classify the property.
// Numbers that cannot be read fall back to defaults, so an incomplete document still gets a full
// run. The frames come before the controls, so the controls meet animations that may be half done
// or finished.
struct Sprite : Tweenable {
    double x = 0, y = 0, alpha = 1, rotation = 0, tint = 0xFFFFFF;
    // Built once and shared by all sprites. The accessors get the sprite passed in, so the table
    // keeps no target alive.
    static const TweenPropertyTable<Sprite>& table() {
        static const TweenPropertyTable<Sprite> t{
            {"x", [](const Sprite& s) { return s.x; }, [](Sprite& s, double v) { s.x = v; }},
            {"y", [](const Sprite& s) { return s.y; }, [](Sprite& s, double v) { s.y = v; }},
            {"alpha", [](const Sprite& s) { return s.alpha; }, [](Sprite& s, double v) { s.alpha = v; }},
            {"rotation", [](const Sprite& s) { return s.rotation; }, [](Sprite& s, double v) { s.rotation = v; }},
            {"tint", [](const Sprite& s) { return s.tint; }, [](Sprite& s, double v) { s.tint = v; },
             TweenPropertyKind::Color},
        };
        return t;
    }
    int tweenPropertyIndex(std::string_view n) const override { return table().indexOf(n); }
    double tweenProperty(int i) const override { return table().get(*this, i); }
    void setTweenProperty(int i, double v) override { table().set(*this, i, v); }
    TweenPropertyKind tweenPropertyKind(int i) const override { return table().kind(i); }
};

double number(const Value& v, double fallback) {
    auto n = v.asNumber();
    return n ? *n : fallback;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;
    const Value& in = parsed.value;

    TweenClock clock;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto timeline = clock.timeline(AnimationVars::fromValue(in["timeline"]));
    const double duration = number(in["duration"], 1);
    // Two tweens on different targets, and a call that sets its own time scale to 2 while it is
    // being run.
    std::vector<std::shared_ptr<Animation>> items{
        Tween::to(a, duration, TweenVars::fromValue(in["settings"])),
        Tween::fromTo(b, duration, TweenVars::fromValue(in["from"]), TweenVars::fromValue(in["settings"])),
        Tween::call(number(in["stagger"], 0), [](Animation& self, const ValueList&) { self.setTimeScale(2); }),
    };
    auto align = Timeline::Align::Normal;
    if (in["align"].asString() == "sequence") align = Timeline::Align::Sequence;
    if (in["align"].asString() == "start") align = Timeline::Align::Start;
    // A position that cannot be read falls back to the end of the timeline.
    auto position = TimelinePosition::fromValue(in["position"]).value_or(TimelinePosition::end());
    timeline->add(items, position, align, number(in["stagger"], 0));
    timeline->addLabel("mid", TimelinePosition::end(-0.5));
    // Runs beside the timeline with the same target, duration and settings as its first tween, so
    // two tweens compete for the same properties.
    clock.to(a, duration, TweenVars::fromValue(in["settings"]));

    std::size_t step = 0;
    if (auto frames = in["frames"].asArray()) {
        for (const Value& f : frames->dense) {
            clock.advance(number(f, 0));
            // Comes after the third advance, so later frames and the controls run without this
            // reference; with fewer than three frames the sprite stays to the end.
            if (++step == 3) b.reset();  // a target freed while its tweens run
        }
    }
    if (auto ops = in["ops"].asArray()) {
        const auto& list = ops->dense;
        // Walks single elements, not pairs: for seek, 1.5, pause the first turn seeks with arg
        // 1.5, the second does nothing because 1.5 names no control, and the third pauses, with
        // arg 0 because nothing follows.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto op = list[i].asString().value_or("");
            const double arg = i + 1 < list.size() ? number(list[i + 1], 0) : 0;
            // One number serves as both time and flag, so 1.5 passes true as the second argument
            // and 0.5 passes false.
            if (op == "seek") timeline->seek(arg, arg > 1);
            if (op == "reverse") timeline->reverse();
            if (op == "restart") timeline->restart(arg > 0, arg > 1);
            if (op == "end") timeline->jumpToEnd(arg > 0);
            if (op == "scale") timeline->setTimeScale(arg);
            if (op == "clear") timeline->clear();
            if (op == "kill") clock.killTweensOf(a.get());
            if (op == "advance") clock.advance(arg);
            if (op == "pause") clock.pause();
            if (op == "resume") clock.resume();
        }
    }
    // One huge step at the end meets whatever state the controls left behind, be it paused,
    // cleared or reversed.
    clock.catchUp(1e6);
    return 0;
}
