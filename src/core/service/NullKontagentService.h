#pragma once

#include "core/service/IKontagentService.h"

namespace lumi {

// The social analytics service where the platform has none: every call does nothing.
class NullKontagentService : public IKontagentService {
public:
    void init() override {}
};

}  // namespace lumi
