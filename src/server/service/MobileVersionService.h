#pragma once

#include <memory>

#include "server/service/BaseService.h"

namespace lumi {

class BaseSignal;

// Asks the game server for its version and announces the answer on "MobileVersionSignal".
class MobileVersionService : public BaseService {
public:
    static constexpr const char* MOBILE_VERSION = "mobileversion";

    // `versionSignal` is the named "MobileVersionSignal"; none: the answer is announced to nobody.
    MobileVersionService(ServiceDependencies dependencies, std::shared_ptr<BaseSignal> versionSignal);

    void getMobileVersion();

protected:
    // Dispatches inside the hook, while the answer still holds its fields.
    void handleLoadComplete(const Value& decoded) override;

private:
    std::shared_ptr<BaseSignal> versionSignal_;
};

}  // namespace lumi
