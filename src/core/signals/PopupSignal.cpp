/*
 * Appends the function type to a pop-up signal's value types before the base is built, so the
 * callback comes last.
 */
#include "core/signals/PopupSignal.h"

#include "core/signals/SignalTypes.h"

namespace lumi {
namespace {

std::vector<SignalParam> withCallback(std::vector<SignalParam> params) {
    params.emplace_back(signal_types::function());
    return params;
}

}  // namespace

PopupSignal::PopupSignal(std::vector<SignalParam> params) : BaseSignal(withCallback(std::move(params))) {}

}  // namespace lumi
