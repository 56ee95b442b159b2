#pragma once

#include <string_view>

namespace lumi {

// How a tween moves a property between its start and end values.
enum class TweenPropertyKind {
    Number,  // linearly, by the eased progress
    Color,   // 0xRRGGBB, each channel on its own
};

// An object whose numeric properties tweens can move. Properties are found by name once, when
// a tween starts (tweens are also built from data, where names arrive as text), and then read
// and written by index every frame. Tweens hold their targets by weak_ptr: a target that is
// gone is dropped, and a tween left without targets is killed.
class Tweenable {
public:
    virtual ~Tweenable() = default;

    // The index of the property of that name, or -1 when there is none.
    virtual int tweenPropertyIndex(std::string_view name) const = 0;
    virtual double tweenProperty(int index) const = 0;
    virtual void setTweenProperty(int index, double value) = 0;
    virtual TweenPropertyKind tweenPropertyKind(int) const { return TweenPropertyKind::Number; }

protected:
    Tweenable() = default;
    Tweenable(const Tweenable&) = default;
    Tweenable& operator=(const Tweenable&) = default;
};

}  // namespace lumi
