#pragma once

#include "core/service/IAdjustService.h"

namespace lumi {

// The device's attribution adapter. This build talks to no attribution network, so starting
// it does nothing.
class AdjustService : public IAdjustService {
public:
    void init() override {}
};

}  // namespace lumi
