#pragma once

#include <cstdint>

#include "core/signals/BaseSignal.h"

namespace lumi {

// A signal that passes a dispatch only once the number of dispatches reaches its threshold,
// and then starts over with threshold and count at 0. Users raise the threshold by one for
// each piece of work that must finish and dispatch once as each finishes; with threshold 0
// every dispatch passes.
//
// The clear after a passing dispatch also clears a threshold that a listener raised during
// that dispatch: work registered from inside the passing dispatch is not waited for.
class CountedSignal : public BaseSignal {
public:
    explicit CountedSignal(int32_t threshold = 0, std::vector<SignalParam> params = {})
        : BaseSignal(std::move(params)), threshold_(threshold) {}
    template <typename... P>
        requires(sizeof...(P) > 0 && (std::is_convertible_v<P, SignalParam> && ...))
    explicit CountedSignal(int32_t threshold, P&&... params)
        : CountedSignal(threshold, std::vector<SignalParam>{SignalParam(std::forward<P>(params))...}) {}

    int32_t threshold() const { return threshold_; }
    void setThreshold(int32_t threshold) { threshold_ = threshold; }
    int32_t dispatchCount() const { return count_; }
    int32_t remaining() const { return threshold_ - count_; }
    // The count to 0; the threshold stays.
    void reset() { count_ = 0; }
    // Count and threshold to 0.
    void clear() {
        count_ = 0;
        threshold_ = 0;
    }

    using BaseSignal::dispatch;
    void dispatch(const ValueList& values) override;

private:
    int32_t threshold_;
    int32_t count_ = 0;
};

}  // namespace lumi
