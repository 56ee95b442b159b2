#pragma once

#include <memory>

#include "platform/value/Value.h"

namespace lumi {

class IViralService;
class Injector;

// Runs on "viral_request_result": hands the record of the sent social request to the viral
// service.
class RecordRequestSentCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    Value info_;
    std::shared_ptr<IViralService> viral_;
};

}  // namespace lumi
