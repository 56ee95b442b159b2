#pragma once

#include "core/service/IHelpshiftService.h"

namespace lumi {

// The help desk where the platform has none: every call does nothing.
class NullHelpshiftService : public IHelpshiftService {
public:
    void init() override {}
};

}  // namespace lumi
