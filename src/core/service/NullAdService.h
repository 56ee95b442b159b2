#pragma once

#include "core/service/IAdService.h"

namespace lumi {

// Rewarded-video ads where the platform has none: every call does nothing.
class NullAdService : public IAdService {
public:
    void init() override {}
};

}  // namespace lumi
