/*
 * Fetches two tournament lists through one shared request slot and keeps the latest good copy of
 * each. A request goes through ask to the base service, and the answer comes back in
 * handleLoadComplete, which tells the lists apart by the request's path. An answer is read
 * completely before it replaces anything, so a malformed one leaves the held list as it was.
 */
#include "extras/service/SlotsTournamentsService.h"

#include <exception>
#include <string>

#include "core/model/ConsoleModel.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/serialization/Serialization.h"
#include "server/service/ServiceRegistry.h"
#include "slots/dataModel/GameList.h"
#include "slots/util/SlotsUtil.h"

namespace lumi {

SlotsTournamentsService::SlotsTournamentsService(ServiceDependencies dependencies)
    : BaseService(std::move(dependencies)) {}

void SlotsTournamentsService::expireAvailableTournaments() {
    // Changes the held list in place, so whoever shares the pointer sees the old age too. The
    // games stay readable until a new answer replaces the list.
    if (available_) available_->age = Date{0};
}

void SlotsTournamentsService::getAvailableTournaments(ServiceCallback success, ServiceCallback failure) {
    ask(REQUEST_AVAILABLE_TOURNAMENTS, std::move(success), std::move(failure));
}

void SlotsTournamentsService::getCurrentTournaments(ServiceCallback success, ServiceCallback failure) {
    ask(REQUEST_CURRENT_TOURNAMENTS, std::move(success), std::move(failure));
}

void SlotsTournamentsService::ask(std::string_view path, ServiceCallback success, ServiceCallback failure) {
    // Both lists share the one request slot: a caller that finds it taken tries again later.
    if (alreadyAsking()) {
        if (failure) failure({});
        return;
    }
    requestURL(std::string(path), {}, HttpMethod::Post, {}, std::move(success), std::move(failure));
}

// Absent, null or undefined "games" gives an empty list that is still stamped with the time. One
// unreadable entry throws, so a partial list is never returned.
std::shared_ptr<GameList> SlotsTournamentsService::readList(const Value& decoded) const {
    auto list = std::make_shared<GameList>();
    const auto answer = decoded.asObject();
    const Value games = answer && answer->has("games") ? answer->get("games") : Value();
    if (const auto items = games.asArray()) {
        auto& mapper = dependencies().registry->mapper();
        for (std::size_t i = 0; i < items->size(); ++i) {
            const Value& item = items->at(i);
            // Non-objects are turned away before the mapper sees them; both they and a null
            // mapping end in the throw below.
            auto summary = item.asObject() ? mapper.fromObjectAs<SlotGameSummary>(item) : nullptr;
            if (!summary) throw std::runtime_error("game " + std::to_string(i) + " is not a game summary");
            SlotsUtil::sortPlayersByPlace(summary->players);
            list->games.push_back(std::move(summary));
        }
    } else if (!games.isNull() && !games.isUndefined()) {
        throw std::runtime_error("\"games\" is not a list");
    }
    list->age = Date{static_cast<double>(dependencies().clock->wallClockMs())};
    return list;
}

void SlotsTournamentsService::handleLoadComplete(const Value& decoded) {
    const std::string path = getCurrentRequestBase();
    const bool forAvailable = path == REQUEST_AVAILABLE_TOURNAMENTS;
    // An answer to some other path is dropped without running either function.
    if (!forAvailable && path != REQUEST_CURRENT_TOURNAMENTS) return;
    if (status() == OK_STATUS) {
        std::shared_ptr<GameList> list;
        try {
            list = readList(decoded);
        } catch (const std::exception& e) {
            // Neither function runs and the held list stays: the readers ask again on their tick.
            dependencies().log->logError(std::string("SlotsTournamentsService: the games could not be read: ") +
                                         e.what());
            return;
        }
        (forAvailable ? available_ : current_) = list;
        // The list is stored before this call, so a success function that reads it back through
        // the accessors gets the new one.
        dispatchSuccess({Value(list)});
    } else if (status() == FAIL_STATUS) {
        dispatchFailure();
    } else {
        dependencies().log->logError(json::write(decoded));
    }
}

}  // namespace lumi
