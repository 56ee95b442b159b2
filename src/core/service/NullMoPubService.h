#pragma once

#include "core/service/IMoPubService.h"

namespace lumi {

// Banner and interstitial ads where the platform has none: every call does nothing.
class NullMoPubService : public IMoPubService {
public:
    void init() override {}
};

}  // namespace lumi
