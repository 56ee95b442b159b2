#include "tables/service/VideoPokerService.h"

#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "platform/value/Object.h"
#include "server/dataModel/BankData.h"
#include "server/model/PlayerModel.h"
#include "server/serialization/Serialization.h"
#include "server/service/ServiceRegistry.h"
#include "tables/dataModel/DealResponse.h"
#include "tables/dataModel/DrawResponse.h"

namespace lumi {
namespace {

Value specQuery(int32_t specId) {
    auto query = Object::make();
    query->set("specId", Value(specId));
    return Value(query);
}

}  // namespace

VideoPokerService::VideoPokerService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> player, Signals signals,
                                     std::function<std::shared_ptr<IPromotionsService>()> promotions)
    : BasePlayerService(std::move(dependencies), std::move(player)),
      signals_(std::move(signals)),
      promotions_(std::move(promotions)) {
    if (!signals_.deal) signals_.deal = std::make_shared<BaseSignal>("VideoPokerDealResponse", ValueType::any());
    if (!signals_.draw) signals_.draw = std::make_shared<BaseSignal>("VideoPokerDrawResponse", ValueType::any());
    if (!signals_.failure) signals_.failure = std::make_shared<BaseSignal>("VideoPokerFailureResponse", ValueType::any());
}

void VideoPokerService::sit(int32_t specId, ServiceCallback success, ServiceCallback failure) {
    requestURL(std::string(SIT_REQUEST), Value(), HttpMethod::Post, specQuery(specId), std::move(success), std::move(failure));
}

void VideoPokerService::deal(int32_t specId, int32_t betPerLine, int32_t linesPlayed) {
    auto fields = Object::make();
    fields->set("specId", Value(specId));
    fields->set("betPerLine", Value(betPerLine));
    fields->set("linesPlayed", Value(linesPlayed));
    requestURL(std::string(DEAL_REQUEST), Value(fields));
}

void VideoPokerService::draw(int32_t specId, const std::vector<int32_t>& discard, bool anticipation) {
    std::string positions;
    for (std::size_t i = 0; i < discard.size(); ++i) positions += (i ? "," : "") + std::to_string(discard[i]);
    auto fields = Object::make();
    fields->set("specId", Value(specId));
    fields->set("discard", Value(positions));
    fields->set("anticipation", Value(anticipation));
    requestURL(std::string(DRAW_REQUEST), Value(fields));
}

void VideoPokerService::leave(int32_t specId, ServiceCallback success, ServiceCallback failure) {
    requestURL(std::string(LEAVE_REQUEST), Value(), HttpMethod::Post, specQuery(specId), std::move(success), std::move(failure));
}

void VideoPokerService::dispatchLater(const std::shared_ptr<BaseSignal>& signal, Value value) {
    std::weak_ptr<BaseSignal> weak = signal;
    dependencies().scheduler->delayCall(
        [weak, value] {
            if (const auto s = weak.lock()) s->dispatch(ValueList{value});
        },
        0);
}

void VideoPokerService::handleLoadComplete(const Value& decoded) {
    const std::string path = getCurrentRequestBase();
    const auto answer = decoded.asObject();
    if (status() == "FAIL") {
        dispatchFailure();
        const Value message = answer ? answer->get("message") : Value();
        dispatchLater(signals_.failure, message.isString() ? message : Value(std::string()));
        return;
    }
    Serialization& mapper = dependencies().registry->mapper();
    if (answer && !answer->get("playerBank").isNullish()) {
        if (auto bank = mapper.fromObjectAs<BankData>(answer->get("playerBank"))) playerModel()->setChipBank(std::move(bank));
    }
    if (promotions_) {
        if (const auto promotions = promotions_()) promotions->processPromotions(decoded);
    }
    if (path == DEAL_REQUEST) {
        dispatchLater(signals_.deal, Value(std::static_pointer_cast<HostObject>(mapper.fromObjectAs<DealResponse>(decoded))));
    } else if (path == DRAW_REQUEST) {
        dispatchLater(signals_.draw, Value(std::static_pointer_cast<HostObject>(mapper.fromObjectAs<DrawResponse>(decoded))));
    } else if (path == SIT_REQUEST || path == LEAVE_REQUEST) {
        dispatchSuccess();
    }
}

}  // namespace lumi
