/*
 * Keeps the server's active promotions in two lists, pop-ups and lobby cards, and answers
 * questions about them. The answers to this service's own requests enter through
 * handleLoadComplete, and other callers can hand an answer to processPromotions directly. Either
 * way the entries are mapped and passed to merge, which decides what stays, goes or is appended.
 * The show count that merge sets is the one choose() later compares and moves when a trigger
 * fires.
 */
#include "store/service/PromotionsService.h"

#include <algorithm>
#include <optional>

#include "core/signals/BaseSignal.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/GameReference.h"
#include "server/model/PlayerModel.h"
#include "server/serialization/Serialization.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {

namespace {

bool holds(const PromotionsService::Promotions& list, double id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& p) { return p->id == id; });
}

}  // namespace

PromotionsService::PromotionsService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> player,
                                     std::shared_ptr<BaseSignal> promotionsUpdated,
                                     std::function<PromotionShowingCollaborators()> showing)
    : BaseService(std::move(dependencies)),
      player_(std::move(player)),
      promotionsUpdated_(std::move(promotionsUpdated)),
      gatherShowing_(std::move(showing)) {
    addSuppressLoggingEntry(UPDATE_PROMOTIONS);
    addIgnoreLoadErrorEntry(UPDATE_PROMOTIONS);
}

// An answer without an array under "activePromotions" changes nothing. That differs from an empty
// array, which clears both lists.
void PromotionsService::processPromotions(const Value& answer) {
    const auto object = answer.asObject();
    if (!object) return;
    const Value* list = object->find("activePromotions");
    if (!list) return;
    const auto array = list->asArray();
    if (!array) return;
    Promotions arrived;
    for (std::size_t i = 0; i < array->size(); ++i) {
        // Only an object can be a promotion; the lenient mapper would make an empty one of
        // anything else.
        if (!array->at(i).asObject()) continue;
        try {
            auto promotion = dependencies().registry->mapper().fromObjectAs<PromotionSpec>(array->at(i));
            if (promotion) arrived.push_back(std::move(promotion));
        } catch (const std::exception&) {
            // A promotion that does not map is left out; the others still count.
        }
    }
    // Measured on the answer's own array, not on what mapped, so entries that were skipped do not
    // make a list count as empty.
    const bool empty = array->size() == 0;
    // Taken out before merging, so that no other reader of this answer merges it again.
    object->remove("activePromotions");
    if (empty) {
        popups_.clear();
        persistent_.clear();
        if (promotionsUpdated_) promotionsUpdated_->dispatch();
        return;
    }
    merge(arrived);
}

void PromotionsService::merge(const Promotions& arrived) {
    // Kept when named anywhere in the new list, whatever its type there; a kept promotion stays
    // the same record, with the show count and timer end it has.
    auto keepNamed = [&arrived](Promotions& list) {
        std::erase_if(list, [&arrived](const auto& p) { return !holds(arrived, p->id); });
    };
    keepNamed(popups_);
    keepNamed(persistent_);
    bool appended = false;
    for (const auto& promotion : arrived) {
        Promotions* list = promotion->promotionType == PromotionSpec::POPUP        ? &popups_
                           : promotion->promotionType == PromotionSpec::PERSISTENT ? &persistent_
                                                                                   : nullptr;
        // A promotion of another type has no list and is ignored. The check reads the list being
        // filled, so an id that appears twice in one answer is taken only the first time.
        if (!list || holds(*list, promotion->id)) continue;
        // Ready to show at its first matching trigger.
        promotion->showCount = promotion->showConditions ? promotion->showConditions->showEvery : 0;
        list->push_back(promotion);
        appended = true;
    }
    // Dropping promotions is not signalled here: a merge that only removes or keeps records stays
    // silent.
    if (appended && promotionsUpdated_) promotionsUpdated_->dispatch();
}

// Without a player or a last game the conditions are asked with an empty value. A promotion
// without conditions does not pass.
bool PromotionsService::passesSpecFilter(const PromotionSpec& promotion) const {
    std::optional<double> lastGame;
    if (player_ && player_->lastGame) lastGame = player_->lastGame->gameSpecId;
    return promotion.showConditions && promotion.showConditions->passesSpecFilter(lastGame);
}

// Neither the show count nor the spec filter is consulted, so true does not promise that
// showPromotions will show something. A promotion without an end date does not expire.
bool PromotionsService::hasPromotionsWithTrigger(const std::string& trigger) {
    const double now = nowMs();
    return std::any_of(popups_.begin(), popups_.end(), [&](const auto& p) {
        return p->showConditions && p->showConditions->hasTrigger(trigger) &&
               (!p->endDate || p->getRemainingMs(now) > 0);
    });
}

PromotionsService::Promotions PromotionsService::getPersistentPromotions(const std::string& trigger) {
    Promotions found;
    for (const auto& p : persistent_) {
        if (p->showConditions && p->showConditions->hasTrigger(trigger) && passesSpecFilter(*p)) found.push_back(p);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a->showConditions->priority < b->showConditions->priority;
    });
    return found;
}

// A purchase implies that the card was seen, so the same id goes into both fields.
void PromotionsService::onPersistentPromotionPurchased(double promotionId) {
    auto form = Object::make();
    form->set("promotionTrigger", PERSISTENT_TRIGGER);
    form->set("promotionSeen", promotionId);
    form->set("promotionPurchased", promotionId);
    requestURL(UPDATE_PROMOTIONS, Value(form), HttpMethod::Post);
}

// The promotion list is taken out of the answer before success is dispatched, so the listeners
// receive the answer without it.
void PromotionsService::handleLoadComplete(const Value& decoded) {
    processPromotions(decoded);
    dispatchSuccess({decoded});
}

double PromotionsService::nowMs() const { return static_cast<double>(dependencies().clock->wallClockMs()); }

}  // namespace lumi
