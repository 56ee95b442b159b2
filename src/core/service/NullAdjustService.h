#pragma once

#include "core/service/IAdjustService.h"

namespace lumi {

// Install attribution where the game has none: starting it does nothing.
class NullAdjustService : public IAdjustService {
public:
    void init() override {}
};

}  // namespace lumi
