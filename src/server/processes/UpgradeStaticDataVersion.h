#pragma once

#include <memory>

#include "core/process/Process.h"

namespace lumi {

class IStatusService;

// Asks the server for the latest static-data version. Completes with no result on success
// and with the result "fatalError" on failure.
class UpgradeStaticDataVersion : public Process {
public:
    static constexpr const char* FATAL_ERROR = "fatalError";

    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    std::shared_ptr<IStatusService> status_;
};

}  // namespace lumi
