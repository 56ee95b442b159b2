#pragma once

#include "core/service/ITestFlightService.h"

namespace lumi {

// The checkpoint service of a build without beta testing: both operations do nothing.
class TestFlightService : public ITestFlightService {
public:
    void passCheckPoint(std::string_view) override {}
    void log(std::string_view) override {}
};

}  // namespace lumi
