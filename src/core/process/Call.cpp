/*
 * Calls the stored function before completing, so one that throws leaves the step incomplete.
 */
#include "core/process/Call.h"

namespace lumi {

void Call::onReady() {
    if (callee_) callee_();
    dispatchComplete();
}

}  // namespace lumi
