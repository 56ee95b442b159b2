#pragma once

#include "server/service/ServiceCallback.h"

namespace lumi {

// Fetches the whole static data from the game server (the game loads the static-data bundle
// instead; nothing calls it).
class IStaticDataService {
public:
    virtual ~IStaticDataService() = default;

    virtual void getStaticData(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
};

}  // namespace lumi
