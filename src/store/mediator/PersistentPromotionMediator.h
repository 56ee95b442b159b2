#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/mediator/lobby/Mediator.h"
#include "platform/event/Connection.h"
#include "store/action/IPromotionActionHolder.h"

namespace lumi {

class BaseSignal;
class DelayedCall;
class DisplayMessageBoxSignal;
class ExperimentModel;
class IAdService;
class IGameSpecs;
class IOdometer;
class IPackageUtil;
class IPlayerService;
class IProductStoreService;
class ITableModel;
class PlayerModel;
class PromotionActions;
class PromotionsService;

// A promotion card of the lobby's first page: it shows the best lobby-card promotion of its
// slot's triggers (its texture, the offered package's price and chips, or its sale or
// coming-soon badge) and runs it when chosen: a one-tap purchase of the package, or the
// promotion's action through the card's variant of the action table.
//
// It refreshes once a second on the page's scheduler and whenever the promotions change; an
// update replaces the pending refresh, so there is only ever one cycle. A purchase lives in a
// purchase attempt of its own: a card torn down while the store verifies still lets the
// confirmation show, updates resume and the purchase be reported.
class PersistentPromotionMediator : public lobby::Mediator, public IPromotionActionHolder {
public:
    static constexpr const char* TYPE = "PersistentPromotion";
    static constexpr const char* COMING_SOON_TEXTURE = "LC_ComingSoon_Lg";
    static constexpr double REFRESH_SECONDS = 1;
    // The triggers of the first and the second card, best first.
    static const std::array<std::vector<std::string>, 2> persistentTrigger;

    PersistentPromotionMediator(const std::shared_ptr<LobbyPageView>& view, int index,
                                std::shared_ptr<LobbyCardData> spec);
    ~PersistentPromotionMediator() override;

    void supply(Injector& injector) override;
    void onSetup() override;
    void onTearDown() override;
    void onSelection() override;

    // The promotion the card shows now; none shows the coming-soon card.
    const std::shared_ptr<PromotionSpec>& target() const { return target_; }
    // The refresh: target, texture and labels.
    void refresh();

    // --- The action holder: the card never closes and is never busy ---
    Kind holderKind() const override { return Kind::Card; }
    std::shared_ptr<PromotionSpec> promotion() const override { return target_; }
    std::shared_ptr<PromotionAction> action() const override;
    bool acting() const override { return false; }
    void setActing(bool) override {}
    void close() override {}
    bool showing() const override { return true; }
    Point actionButtonCentre() const override;
    std::shared_ptr<BaseProcessManager> scheduler() const override;
    // The one-tap purchase of the shown promotion's first package.
    void purchase() override;

    // Whether the promotion's action buys its package: no action, no type, or "purchase".
    static bool purchaseLike(const PromotionSpec& promotion);

protected:
    void setTexture() override { refresh(); }

private:
    std::shared_ptr<PromotionSpec> chooseTarget() const;
    bool clickable() const;
    void fillLabels();
    void fillPurchaseLabels(const PromotionSpec& promotion);
    void fillActionLabels(const PromotionAction& action);
    std::string saleText() const;
    void scheduleRefresh();
    void stopRefreshing();
    // Member position − 1 of a group of the card controls: the promotion cards are the page's
    // second and third slot.
    std::shared_ptr<DisplayObject> cardControl(std::string_view group) const;
    std::shared_ptr<IOdometer> counter(std::string_view group) const;

    // The card as its action table sees it; the table holds it weakly, so its callbacks end
    // with the card.
    std::shared_ptr<IPromotionActionHolder> self_;
    std::shared_ptr<PromotionActions> actions_;
    std::shared_ptr<PromotionSpec> target_;
    // Lives as long as the card: the pending refresh checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::weak_ptr<DelayedCall> pending_;
    Connection updated_;
    // At most one: a store without products would otherwise gain a listener every second.
    Connection productsReady_;

    std::shared_ptr<PromotionsService> promotions_;
    std::shared_ptr<IProductStoreService> store_;
    std::shared_ptr<IPackageUtil> packages_;
    std::shared_ptr<IAdService> ads_;
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<ExperimentModel> experiments_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ITableModel> table_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> hideSpinner_;
    std::shared_ptr<BaseSignal> playerDataCommand_;
    std::shared_ptr<BaseSignal> promotionsUpdated_;
};

}  // namespace lumi
