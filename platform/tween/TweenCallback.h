#pragma once

#include <functional>
#include <string_view>

#include "platform/value/ValueList.h"

namespace lumi {

class Animation;

// The moments at which an animation calls back.
enum class TweenEvent {
    Start,            // the playhead leaves the start going forward
    Update,           // after every render that moved it
    Complete,         // the playhead reaches the end going forward
    ReverseComplete,  // the playhead returns to the start going backward
};

// A callback and its parameters, both readable and replaceable while the animation runs (a
// scheduler rewrites the completion callback and parameters of the tweens it tracks).
//
// The function receives the animation itself and the parameters. A parameter that is the text
// "{self}" stands for the animation: parameters are dynamic values, which cannot hold it, so
// the receiver takes the first argument wherever isSelf(param) holds.
struct TweenCallback {
    using Function = std::function<void(Animation& self, const ValueList& params)>;

    Function function;
    ValueList params;
    // Identifies who installed the function, for code that wraps callbacks and must tell its
    // own wrapper from the owner's function.
    const void* tag = nullptr;

    explicit operator bool() const { return static_cast<bool>(function); }

    static constexpr std::string_view kSelf = "{self}";
    static bool isSelf(const Value& param) { return param.asString() == kSelf; }
};

}  // namespace lumi
