#pragma once

#include "core/command/ActivityIndicatorCommand.h"

namespace lumi {

// The device's activity-indicator command; it also receives the store platform
// ("subPlatform"). This platform has no native indicator: nothing happens.
class NativeActivityIndicatorCommand : public ActivityIndicatorCommand {
public:
    void inject(Injector& injector) override {
        ActivityIndicatorCommand::inject(injector);
        subPlatform_ = injector.value("subPlatform");
    }
    void execute() override {}

private:
    Value subPlatform_;
};

}  // namespace lumi
