#pragma once

#include <memory>

#include "core/process/Process.h"

namespace lumi {

class IViralService;
class LoginModel;

// Points the viral service at the implementation of the session's social network, when the
// viral service is the selector; placed on "hidden" by each change of the network.
class MapViralService : public Process {
public:
    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    std::shared_ptr<LoginModel> loginModel_;
    std::shared_ptr<IViralService> viral_;
};

}  // namespace lumi
