/*
 * Fades a colour by letting a timeline tween one number, the ratio, from 0 to 1. The constructor
 * copies the settings, builds a Blend that reads the start colour, and starts a timeline on it;
 * each step of the tween then reaches setRatio, which mixes the two colours and writes the result
 * to the object. The animation and its timeline share that Blend, so a ratio set by hand and one
 * set by the tween act on the same state. Playing, stopping, completing and killing are passed to
 * the timeline.
 */
#include "controls/animations/util/ColorAnimation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/Tweenable.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/view/ScreenServices.h"

namespace lumi {

// The state of one blend, which its timeline's tween moves through "ratio".
class ColorAnimation::Blend : public Tweenable {
public:
    Blend(Value colorable, uint32_t target, std::shared_ptr<const ReflectRegistry> registry)
        : colorable_(std::move(colorable)), target_(target), registry_(std::move(registry)) {
        // The start colour is read once, here, so later changes to the object's colour by others
        // do not alter the blend and are overwritten by its next step.
        start_ = read().value_or(0);
    }

    uint32_t start() const { return start_; }
    double ratio() const { return ratio_; }
    void setRatio(double ratio) {
        ratio_ = ratio;
        write(ColorAnimation::blend(start_, target_, ratio));
    }

    // The tween finds the ratio by this name and then works by index; -1 says that there is no
    // such property. As there is one property, the accessors below ignore the index.
    int tweenPropertyIndex(std::string_view name) const override { return name == "ratio" ? 0 : -1; }
    double tweenProperty(int) const override { return ratio_; }
    void setTweenProperty(int, double value) override { setRatio(value); }

private:
    // A plain data object is asked directly and anything else goes through the registry. Nothing
    // comes back when there is no "color", no registry or a failed read, and the blend then starts
    // from 0.
    std::optional<uint32_t> read() const {
        if (const auto object = colorable_.asObject()) {
            if (!object->has("color")) return std::nullopt;
            return Coercion::toUint32(object->get("color"));
        }
        if (!registry_ || !registry_->hasProperty(colorable_, "color")) return std::nullopt;
        const ReflectResult r = registry_->getProperty(colorable_, "color");
        return r.ok() ? std::optional(Coercion::toUint32(r.value())) : std::nullopt;
    }
    void write(uint32_t rgb) const {
        if (const auto object = colorable_.asObject()) {
            // The member is tested first so that a blend never adds a "color" to an object that
            // had none.
            if (object->has("color")) object->set("color", Value(rgb));
            return;
        }
        if (registry_ && registry_->hasProperty(colorable_, "color")) registry_->setProperty(colorable_, "color", Value(rgb));
    }

    Value colorable_;
    uint32_t target_;
    std::shared_ptr<const ReflectRegistry> registry_;
    uint32_t start_ = 0;
    double ratio_ = 0;
};

const ClassInfo& ColorAnimation::classInfo() {
    static const ClassInfo info = RecordClass<ColorAnimation>("animation.ColorAnimation")
                                      .extends<BaseAnimation>()
                                      .field("colorable", &ColorAnimation::colorable)
                                      .field("color", &ColorAnimation::color)
                                      .field("onComplete", &ColorAnimation::onComplete)
                                      .field("onCompleteParams", &ColorAnimation::onCompleteParams)
                                      .build();
    return info;
}

// From 0x000000 to 0xFF8000 at ratio 0.5, red is 127.5, cut to 127 (0x7F), green is 64 (0x40) and
// blue is 0, which gives 0x7F4000. Bits above the lowest 24 are dropped.
uint32_t ColorAnimation::blend(uint32_t from, uint32_t to, double ratio) {
    auto channel = [&](int shift) -> uint32_t {
        const double a = double((from >> shift) & 0xFF), b = double((to >> shift) & 0xFF);
        const double mixed = (b - a) * ratio + a;
        // A ratio beyond [0, 1] (or NaN) must not reach the conversion outside its range.
        if (!(mixed > 0)) return 0;
        return static_cast<uint32_t>(std::min(mixed, 255.0));
    };
    // Each channel is held within 0..255, so none can spill into its neighbour.
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

ColorAnimation::ColorAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager,
                               std::shared_ptr<const ReflectRegistry> registry)
    : BaseAnimation(settings, processManager) {
    // The base constructor ran before this class's fields existed, so the settings are copied
    // again now. This must come before the Blend is made, because it takes colorable and color
    // from those fields.
    copySettings(settings);
    blend_ = std::make_shared<Blend>(colorable, color, registry ? std::move(registry) : ScreenServices::registry());
    // Writes the start colour back at once, before the timeline takes its first step.
    blend_->setRatio(0);

    AnimationVars vars;
    if (onComplete) {
        ValueList params;
        // Parameters that are not a list are ignored, and the callback is then called with none.
        // The list is copied now, so later changes to it do not reach the callback.
        if (const auto list = onCompleteParams.asArray()) {
            for (std::size_t i = 0; i < list->size(); ++i) params.push_back(list->at(i));
        }
        // The callback holds the blend, so that a blend let go by its owner still ends.
        vars.on(TweenEvent::Complete, [f = onComplete, blend = blend_](Animation&, const ValueList& p) { f->call(p); },
                std::move(params));
    }
    timeline_ = TweenClock::global().timeline(vars);
    TweenVars to;
    to.set("ratio", 1);
    // Placed at time 0, so the timeline lasts exactly as long as the blend.
    timeline_->to(TweenTarget(blend_), duration, std::move(to), 0);
    timeline_->play();
    trackTween(timeline_);
}

ColorAnimation::~ColorAnimation() = default;

uint32_t ColorAnimation::startColor() const { return blend_->start(); }
double ColorAnimation::ratio() const { return blend_->ratio(); }
void ColorAnimation::setRatio(double ratio) { blend_->setRatio(ratio); }

void ColorAnimation::play() { timeline_->play(); }
void ColorAnimation::stop() { timeline_->pause(); }

void ColorAnimation::complete(bool suppressEvents) {
    // The jump has to come before the kill, since it is what brings the ratio to 1 and writes the
    // target colour.
    timeline_->jumpToEnd(suppressEvents);
    timeline_->kill();
}

void ColorAnimation::kill() { timeline_->kill(); }

}  // namespace lumi
