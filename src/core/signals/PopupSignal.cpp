/*
 * Adds a function type behind a pop-up's own value types and wraps its done callback as the
 * matching last value.
 */
#include "core/signals/PopupSignal.h"

#include <memory>
#include <span>

#include "core/signals/SignalTypes.h"
#include "core/record/FunctionValue.h"

namespace lumi {
namespace {

std::vector<SignalParam> withCallback(std::vector<SignalParam> params) {
    // Goes last, so a leading text stays first and is still read as the signal's name.
    params.emplace_back(signal_types::function());
    return params;
}

}  // namespace

PopupSignal::PopupSignal(std::vector<SignalParam> params) : BaseSignal(withCallback(std::move(params))) {}

Value PopupSignal::doneValue(std::function<void()> done) {
    return Value(std::make_shared<FunctionValue>([done = std::move(done)](std::span<const Value>) {
        // An empty callback still yields a callable value; calling it does nothing.
        if (done) done();
        return Value();
    }));
}

}  // namespace lumi
