#pragma once

#include <functional>
#include <vector>

#include "core/signals/BaseSignal.h"

namespace lumi {

// The signal of a pop-up: the given value types, then a function, the pop-up's done callback,
// which the pop-up queue hands along with each dispatch.
class PopupSignal : public BaseSignal {
public:
    PopupSignal() : PopupSignal(std::vector<SignalParam>{}) {}
    explicit PopupSignal(std::vector<SignalParam> params);
    template <typename... P>
        requires(sizeof...(P) > 0 && (std::is_convertible_v<P, SignalParam> && ...))
    explicit PopupSignal(P&&... params) : PopupSignal(std::vector<SignalParam>{SignalParam(std::forward<P>(params))...}) {}

    // A pop-up's done callback as the last value of a dispatch.
    static Value doneValue(std::function<void()> done);
};

}  // namespace lumi
