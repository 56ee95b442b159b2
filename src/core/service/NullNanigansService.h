#pragma once

#include "core/service/INanigansService.h"

namespace lumi {

// The ad-campaign tracker where the platform has none: every call does nothing.
class NullNanigansService : public INanigansService {
public:
    void trackEvent(const std::string&, const std::string&, const std::string&, const Value&) override {}
};

}  // namespace lumi
