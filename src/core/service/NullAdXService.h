#pragma once

#include "core/service/IAdXService.h"

namespace lumi {

// The ad-exchange tracker where the platform has none: every call does nothing.
class NullAdXService : public IAdXService {
public:
    void init() override {}
};

}  // namespace lumi
