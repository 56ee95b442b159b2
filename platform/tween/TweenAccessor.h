#pragma once

#include <string_view>

#include "platform/tween/Tweenable.h"

namespace lumi {

// Reads and writes the tweenable properties of objects of one kind, found by name once and
// then used by index. Tweenable objects answer for themselves; other objects (display
// objects, which know nothing of tweens) are reached through a TweenPropertyTable.
class TweenAccessor {
public:
    virtual ~TweenAccessor() = default;

    // The index of the property of that name, or -1.
    virtual int indexOf(const void* object, std::string_view name) const = 0;
    virtual double get(const void* object, int index) const = 0;
    virtual void set(void* object, int index, double value) const = 0;
    virtual TweenPropertyKind kind(const void* object, int index) const = 0;

    // The accessor of Tweenable objects, which asks the object itself.
    static const TweenAccessor& tweenable();
};

}  // namespace lumi
