#pragma once

#include "core/process/Process.h"

namespace lumi {

// A process that becomes ready like any other but completes only when other code calls its
// dispatchComplete; until then its parent waits. Completed before it was ready, it completes
// just the same.
class Barrier : public Process {
protected:
    void onReady() override {}
};

}  // namespace lumi
