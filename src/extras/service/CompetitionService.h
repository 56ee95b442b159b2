#pragma once

#include <cstdint>

#include "extras/service/ICompetitionService.h"
#include "platform/value/Value.h"
#include "server/service/BaseService.h"

namespace lumi {

// The competition service: posts "slots/competition/get" as a plain form, one request at a
// time. "OK" with a "competition" hands the summary, stamped with the client's time, to the
// success function; "OK" without one and "FAIL" run the failure function; any other status is
// logged as an error and runs neither.
class CompetitionService : public BaseService, public ICompetitionService {
public:
    explicit CompetitionService(ServiceDependencies dependencies);

    bool alreadyAsking() const override { return isProcessing(); }
    void getCurrentStateOf(int32_t specId, int64_t competitionId, ServiceCallback success = {},
                           ServiceCallback failure = {}) override;

protected:
    void handleLoadComplete(const Value& decoded) override;
};

}  // namespace lumi
