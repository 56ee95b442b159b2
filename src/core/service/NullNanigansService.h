#pragma once

#include "core/service/INanigansService.h"

namespace lumi {

// The ad-campaign tracker where the platform has none: every call does nothing.
class NullNanigansService : public INanigansService {
public:
    void init() override {}
};

}  // namespace lumi
