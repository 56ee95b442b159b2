#pragma once

#include "core/service/ITapstreamService.h"

namespace lumi {

// The install-campaign tracker where the platform has none: every call does nothing.
class NullTapstreamService : public ITapstreamService {
public:
    void create(const std::string&) override {}
};

}  // namespace lumi
