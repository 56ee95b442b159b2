#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// Asks for the table to be rebuilt from its last snapshot (no values). One instance: the
// table screen stops its work on it before the reset command rebuilds the model.
class ResetTableCommandSignal : public BaseSignal {
public:
    ResetTableCommandSignal() : BaseSignal("ResetTableCommandSignal") {}
};

}  // namespace lumi
