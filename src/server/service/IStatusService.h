#pragma once

#include "server/service/ServiceCallback.h"

namespace lumi {

// What the session flow asks the game server about itself.
class IStatusService {
public:
    virtual ~IStatusService() = default;

    // GET "mobileversion" without parameters; success with the decoded answer.
    virtual void ping(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // GET "latest_version"; an answer's "staticDataVersion" becomes the named value of that
    // name. Success means the named version is current (an answer without one keeps it).
    virtual void upgradeStaticDataVersion(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
};

}  // namespace lumi
