#pragma once

#include <string>

namespace lumi {

// The analytics service of the social network.
class IKontagentService {
public:
    virtual ~IKontagentService() = default;
    virtual void init() = 0;
    // The player sat down at a machine of that theme.
    virtual void enterTheme(const std::string& /*playerId*/, const std::string& /*themeName*/) {}
};

}  // namespace lumi
