/*
 * Requests the daily prize wheel and turns the server's answer into a reward object. The base
 * service's answer arrives in handleLoadComplete and ends in one of two ways: the reward goes out
 * on the response signal, or the refusal path dispatches the player data command and reports a
 * client error. Listeners of the response therefore hear nothing about a refused answer.
 */
#include "lobby/service/PrizeWheelService.h"

#include <exception>
#include <string>

#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "platform/value/Object.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/serialization/Serialization.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {

PrizeWheelService::PrizeWheelService(ServiceDependencies dependencies, std::shared_ptr<BaseSignal> playerDataCommand)
    : BaseService(std::move(dependencies)),
      playerDataCommand_(std::move(playerDataCommand)),
      response_(std::make_shared<BaseSignal>("prizeWheelResponse")) {}

void PrizeWheelService::dailyPrizeWheelRequest() { requestURL(std::string(REQUEST_DAILY_PRIZE_WHEEL)); }

void PrizeWheelService::handleLoadComplete(const Value& decoded) {
    // An answer to another request passes without a signal or a report.
    if (getCurrentRequestBase() != REQUEST_DAILY_PRIZE_WHEEL) return;
    if (status() != OK_STATUS) {
        refused(decoded, status() + " status");
        return;
    }
    std::shared_ptr<PrizeWheelPendingReward> reward;
    std::string problem = "no reward in the answer";
    try {
        // An answer that is not an object keeps the default problem text, while a mapper that
        // throws supplies its own, so the report tells the two apart.
        if (decoded.asObject()) reward = dependencies().registry->mapper().fromObjectAs<PrizeWheelPendingReward>(decoded);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!reward) {
        refused(decoded, "OK status, " + problem);
        return;
    }
    response_->dispatch(Value(std::shared_ptr<HostObject>(reward)));
}

void PrizeWheelService::refused(const Value& decoded, const std::string& reason) {
    if (playerDataCommand_) playerDataCommand_->dispatch();
    const Value& message = decoded["message"];
    auto details = Object::make();
    details->set("request", std::string(REQUEST_DAILY_PRIZE_WHEEL));
    // A missing message is reported as null, which keeps it distinct from an empty one.
    details->set("response_message", message.isNullish() ? Value::null() : Value(Coercion::toText(message)));
    if (dependencies().errors) {
        dependencies().errors->reportClientError(ERROR_NAME, reason, "PrizeWheelService.handleLoadComplete",
                                                 std::nullopt, Value(details));
    }
}

}  // namespace lumi
