#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/service/IPromotionsService.h"
#include "platform/event/Connection.h"
#include "platform/value/Array.h"
#include "server/service/BaseService.h"
#include "store/dataModel/PromotionSpec.h"
#include "store/service/PromotionShowingCollaborators.h"

namespace lumi {

class BaseLayoutView;
class BaseSignal;
class PlayerModel;

// The promotions the server activated, taken from the "activePromotions" of every answer the
// game's services read: the pop-ups ("popup") and the lobby cards ("persistent"), each list in
// arrival order with an id at most once. An answer's list is the whole list: promotions it no
// longer names go, new ones are appended (ready to show at their first matching trigger), and
// the ones kept stay the same records with their show counts and timer ends.
// "PromotionsUpdatedSignal" tells when promotions were added or all were taken away.
//
// At a moment of play it shows the pop-ups of that moment's trigger one after another on the
// layer "popup", each on a screen named by the promotion's template, then reports to the server
// what was seen and calls the caller back once. A promotion is chosen at its first matching
// trigger and then at every (showEvery + 1)-th; the chosen ones that have ended are dropped, a
// chosen one marked clobber pushes the others aside, and the rest show by priority, lowest
// first. A pop-up that cannot show its promotion, or whose screen fails to load, is passed
// over without a report entry; one shown at a game over leaves the list until an answer lists
// it again. Template and extra bundle names come from the server and are taken only as plain
// bundle names: another promotion is reported and passed over.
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
                      std::shared_ptr<BaseSignal> promotionsUpdated,
                      std::function<PromotionShowingCollaborators()> showing = {});
    ~PromotionsService() override;

    void processPromotions(const Value& answer) override;
    bool hasPromotionsWithTrigger(const std::string& trigger) override;
    // The trigger extended by the kind of the last game ("_slot", "_bj", "_vp") and, with
    // includeBust while the chips cannot pay that game's smallest bet, by "_busted".
    void showPromotionsWithGameType(const std::string& trigger, bool includeBust, std::function<void()> done) override;
    void showPromotions(const std::string& trigger, std::function<void()> done) override;

    // The lobby cards of a slot's trigger that pass the spec filter, by priority, lowest first
    // (equal priorities in arrival order); a card whose end has passed is still one.
    Promotions getPersistentPromotions(const std::string& trigger = "");
    void onPersistentPromotionPurchased(double promotionId);

    const Promotions& popupPromotions() const { return popups_; }
    const Promotions& persistentPromotions() const { return persistent_; }

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    // The showing in progress: its trigger (suffixes included), the caller's callback, the
    // chosen pop-ups with the current index, the current screen and the report entries.
    struct Showing {
        Showing();
        std::string trigger;
        std::function<void()> done;
        Promotions chosen;
        std::size_t index = 0;
        std::shared_ptr<BaseLayoutView> view;
        Connection layoutComplete;
        Connection removed;
        Ref<Array> seen = Array::make();
        // The current screen's layout completed; it answered (shown or skipped).
        bool laidOut = false;
        bool answered = false;
    };

    void merge(const Promotions& arrived);
    bool passesSpecFilter(const PromotionSpec& promotion) const;
    double nowMs() const;

    std::string triggerWithGameType(const std::string& trigger, bool includeBust);
    Promotions choose(const std::string& trigger);
    void showIndex(std::size_t index);
    void onLayoutComplete(uint64_t serial);
    void onViewRemoved(uint64_t serial);
    void onPromotionShown(uint64_t serial, bool interacted, bool skipRest, std::optional<double> purchaseSpec);
    void onPromotionSkipped(uint64_t serial);
    // Takes the current screen off the layer and disposes it (when it is still there).
    void dropView();
    // Runs on the next frame, unless the service is gone or another pop-up has become current.
    void later(uint64_t serial, std::function<void()> step);
    void finish();
    void reportShowing(const std::string& trigger, const Ref<Array>& seen);

    std::shared_ptr<PlayerModel> player_;
    std::shared_ptr<BaseSignal> promotionsUpdated_;
    const PromotionShowingCollaborators& showing();

    std::function<PromotionShowingCollaborators()> gatherShowing_;
    std::optional<PromotionShowingCollaborators> showing_;
    Promotions popups_;
    Promotions persistent_;
    std::optional<Showing> current_;
    // Moves with every pop-up made, so that a late answer of an older one changes nothing.
    uint64_t serial_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumi
