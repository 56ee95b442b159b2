#pragma once

#include <memory>

#include "server/service/BaseService.h"
#include "server/service/IStaticDataService.h"

namespace lumi {

class IGameSpecs;

// GET "staticdata": the answer fills the spec store and is handed to the success function
// as it is, so answers are not emptied after the hook; the request is not logged.
class StaticDataService : public BaseService, public IStaticDataService {
public:
    static constexpr const char* STATIC_DATA_REQUEST = "staticdata";
    static constexpr int RESOURCE_MANAGER_DEFAULT_TTL = 600;

    StaticDataService(ServiceDependencies dependencies, std::shared_ptr<IGameSpecs> specs);

    void getStaticData(ServiceCallback success = {}, ServiceCallback failure = {}) override;

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    std::shared_ptr<IGameSpecs> specs_;
};

}  // namespace lumi
