#pragma once

#include <string_view>

namespace lumi {

// The beta-test checkpoint service.
class ITestFlightService {
public:
    virtual ~ITestFlightService() = default;
    virtual void passCheckPoint(std::string_view name) = 0;
    virtual void log(std::string_view message) = 0;
};

}  // namespace lumi
