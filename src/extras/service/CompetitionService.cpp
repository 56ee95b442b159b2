/*
 * Asks the server for a competition's game and turns the answer into a CompetitionSummary. A call
 * leaves through requestURL with both callbacks, and the answer arrives in handleLoadComplete,
 * which picks the callback by the status and by whether a summary could be read.
 */
#include "extras/service/CompetitionService.h"

#include <exception>
#include <string>

#include "core/model/ConsoleModel.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/serialization/Serialization.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {

CompetitionService::CompetitionService(ServiceDependencies dependencies) : BaseService(std::move(dependencies)) {}

void CompetitionService::getCurrentStateOf(int32_t specId, int64_t competitionId, ServiceCallback success,
                                           ServiceCallback failure) {
    if (alreadyAsking()) {
        // The refusal runs only this caller's failure function; the callbacks of the running
        // request are not touched.
        if (failure) failure({});
        return;
    }
    auto fields = Object::make();
    fields->set("specId", specId);
    // Written as a whole decimal, whatever its size.
    fields->set("competitionId", std::to_string(competitionId));
    requestURL(std::string(REQUEST_COMPETITION), Value(fields), HttpMethod::Post, {}, std::move(success),
               std::move(failure));
}

void CompetitionService::handleLoadComplete(const Value& decoded) {
    if (getCurrentRequestBase() != REQUEST_COMPETITION) return;
    if (status() == OK_STATUS) {
        const auto answer = decoded.asObject();
        std::shared_ptr<CompetitionSummary> summary;
        if (answer && answer->has("competition")) {
            try {
                // An answer that cannot be mapped throws. The catch logs it and leaves summary
                // null, so the caller still gets its failure call below.
                summary = dependencies().registry->mapper().fromObjectAs<CompetitionSummary>(answer->get("competition"));
            } catch (const std::exception& e) {
                dependencies().log->logError(std::string("CompetitionService: the competition could not be read: ") +
                                             e.what());
            }
        }
        if (summary) {
            // The age is set from the client's own wall clock in milliseconds, so it marks when
            // this client handled the answer.
            summary->age = Date{static_cast<double>(dependencies().clock->wallClockMs())};
            dispatchSuccess({Value(summary)});
        } else {
            dispatchFailure();
        }
    } else if (status() == FAIL_STATUS) {
        dispatchFailure();
    } else {
        dependencies().log->logError(json::write(decoded));
    }
}

}  // namespace lumi
