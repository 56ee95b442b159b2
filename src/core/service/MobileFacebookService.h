#pragma once

#include <memory>

#include "core/service/IFacebookService.h"

namespace lumi {

class Injector;
class ProcessManager;

// The social network's login on a device without the network's app, as on the desktop: the
// SDK never holds a login and a login is refused, each answered on the next frame, so the
// session goes on as a guest. The network's own service replaces it.
class MobileFacebookService : public IFacebookService {
public:
    void inject(Injector& injector);

    void init(std::function<void()> success, std::function<void()> failure) override;
    void login(std::function<void()> success, std::function<void()> failure) override;
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    std::optional<std::string> userId() const override { return std::nullopt; }

private:
    void later(std::function<void()> call);

    std::weak_ptr<ProcessManager> scheduler_;
};

}  // namespace lumi
