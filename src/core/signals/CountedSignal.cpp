/*
 * Drops early dispatches: at threshold 3, the third one's values reach listeners.
 */
#include "core/signals/CountedSignal.h"

namespace lumi {

void CountedSignal::dispatch(const ValueList& values) {
    ++count_;
    if (count_ < threshold_) return;
    BaseSignal::dispatch(values);
    clear();
}

}  // namespace lumi
