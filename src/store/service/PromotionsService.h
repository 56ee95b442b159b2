#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/service/IPromotionsService.h"
#include "server/service/BaseService.h"
#include "store/dataModel/PromotionSpec.h"

namespace lumi {

class BaseSignal;
class PlayerModel;

// The promotions the server activated, taken from the "activePromotions" of every answer the
// game's services read: the pop-ups ("popup") and the lobby cards ("persistent"), each list in
// arrival order with an id at most once. An answer's list is the whole list: promotions it no
// longer names go, new ones are appended (ready to show at their first matching trigger), and
// the ones kept stay the same records with their show counts and timer ends.
// "PromotionsUpdatedSignal" tells when promotions were added or all were taken away.
//
// It reports a purchase made through a lobby card to the server; reports are neither logged
// nor retried, and their answers are taken like any other. Reports do not queue: a report sent
// while another is in flight replaces it.
class PromotionsService : public BaseService, public IPromotionsService {
public:
    static constexpr const char* UPDATE_PROMOTIONS = "common/updatePromotions";
    static constexpr const char* PERSISTENT_TRIGGER = "Persistent";

    using Promotions = std::vector<std::shared_ptr<PromotionSpec>>;

    // The player model's last game feeds the spec filter; the signal is "PromotionsUpdatedSignal".
    PromotionsService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> player,
                      std::shared_ptr<BaseSignal> promotionsUpdated);

    void processPromotions(const Value& answer) override;
    bool hasPromotionsWithTrigger(const std::string& trigger) override;

    // The lobby cards of a slot's trigger that pass the spec filter, by priority, lowest first
    // (equal priorities in arrival order); a card whose end has passed is still one.
    Promotions getPersistentPromotions(const std::string& trigger = "");
    void onPersistentPromotionPurchased(double promotionId);

    const Promotions& popupPromotions() const { return popups_; }
    const Promotions& persistentPromotions() const { return persistent_; }

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void merge(const Promotions& arrived);
    bool passesSpecFilter(const PromotionSpec& promotion) const;
    double nowMs() const;

    std::shared_ptr<PlayerModel> player_;
    std::shared_ptr<BaseSignal> promotionsUpdated_;
    Promotions popups_;
    Promotions persistent_;
};

}  // namespace lumi
