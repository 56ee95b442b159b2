/*
 * Passes each property request on to the object itself through its Tweenable interface. The
 * adapter holds no state, so one shared instance serves every Tweenable object.
 */
#include "platform/tween/TweenAccessor.h"

namespace lumi {
namespace {

class TweenableAccessor final : public TweenAccessor {
public:
    int indexOf(const void* o, std::string_view name) const override {
        // The pointer must have been a Tweenable*: casting from void* adjusts no base offset.
        return static_cast<const Tweenable*>(o)->tweenPropertyIndex(name);
    }
    double get(const void* o, int i) const override { return static_cast<const Tweenable*>(o)->tweenProperty(i); }
    void set(void* o, int i, double v) const override { static_cast<Tweenable*>(o)->setTweenProperty(i, v); }
    TweenPropertyKind kind(const void* o, int i) const override {
        return static_cast<const Tweenable*>(o)->tweenPropertyKind(i);
    }
};

}  // namespace

const TweenAccessor& TweenAccessor::tweenable() {
    static const TweenableAccessor accessor;
    return accessor;
}

}  // namespace lumi
