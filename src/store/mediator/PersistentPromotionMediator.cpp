/*
 * Keeps one lobby card in step with the promotion chosen for its slot and runs that promotion when
 * the card is selected. A refresh picks the target, fills the labels, shows the texture and queues
 * the next refresh, so target_ is the state that the label, selection and purchase code share.
 * supply has to run first, because without the promotions service no target is found. A selection
 * goes through the action table when the promotion has an action, and straight to the purchase
 * when it has none.
 */
#include "store/mediator/PersistentPromotionMediator.h"

#include <algorithm>
#include <cmath>

#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAdService.h"
#include "core/service/IPackageUtil.h"
#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "lobby/view/store/PurchaseAttempt.h"
#include "platform/clock/DelayedCall.h"
#include "platform/display/DisplayObject.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ITableGames.h"
#include "server/util/ActiveExperiments.h"
#include "server/util/ValueEntry.h"
#include "store/action/PromotionActions.h"
#include "store/dataModel/PromotionSpec.h"
#include "store/service/PromotionsService.h"

namespace lumi {

// Entry 0 serves the card with index 1 and entry 1 the card with index 2.
const std::array<std::vector<std::string>, 2> PersistentPromotionMediator::persistentTrigger = {
    std::vector<std::string>{"login", "left"}, std::vector<std::string>{"right"}};

namespace {

void show(const std::shared_ptr<DisplayObject>& control, bool visible) {
    if (control) control->setVisible(visible);
}

const Object* dataOf(const PromotionAction& action) { return action.data ? action.data.get() : nullptr; }

// The first package a promotion offers; none when it lists none.
std::optional<int32_t> firstProduct(const PromotionSpec& promotion) {
    const auto& conditions = promotion.showConditions;
    // Each pointer is tested before it is followed, so front() is reached only with at least one
    // entry.
    if (!conditions || !conditions->productSpecs || conditions->productSpecs->empty()) return std::nullopt;
    return Coercion::toInt32(conditions->productSpecs->front());
}

}  // namespace

// self_ points at this object with a deleter that does nothing, so letting go of it never deletes
// the card. It exists so that the card can be handed out as a shared or weak pointer.
PersistentPromotionMediator::PersistentPromotionMediator(const std::shared_ptr<LobbyPageView>& view, int index,
                                                         std::shared_ptr<LobbyCardData> spec)
    : Mediator(view, index, std::move(spec)), self_(this, [](IPromotionActionHolder*) {}) {}

// Repeats the clean-up for a card destroyed without a tear-down. The callbacks capture a raw this,
// so they must be cut off before the members go.
PersistentPromotionMediator::~PersistentPromotionMediator() {
    stopRefreshing();
    if (actions_) actions_->dispose();
}

void PersistentPromotionMediator::supply(Injector& injector) {
    std::shared_ptr<IPromotionsService> promotions;
    injector.fill(promotions);
    // The card needs calls of the concrete service. With another implementation the cast gives
    // null, and chooseTarget then finds no promotion.
    promotions_ = std::dynamic_pointer_cast<PromotionsService>(promotions);
    injector.fill(store_);
    injector.fill(packages_);
    injector.fill(ads_);
    injector.fill(playerModel_);
    injector.fill(experiments_);
    injector.fill(specs_);
    injector.fill(table_);
    injector.fill(players_);
    injector.fill(messageBox_);
    // These signals share one type, so a name tells the injector which one is wanted.
    injector.fill(showSpinner_, "ShowSpinnerSignal");
    injector.fill(hideSpinner_, "HideSpinnerSignal");
    injector.fill(playerDataCommand_, "PlayerDataCommandSignal");
    injector.fill(promotionsUpdated_, "PromotionsUpdatedSignal");
    actions_ = PromotionActions::create(self_, injector);
}

// --- Set-up and tear-down ---

void PersistentPromotionMediator::onSetup() {
    Mediator::onSetup();
    if (promotionsUpdated_) {
        const std::weak_ptr<bool> alive = alive_;
        // The callback tests the token before it touches this; stopRefreshing lets the token
        // expire.
        updated_ = promotionsUpdated_->add([this, alive](const ValueList&) {
            if (alive.lock()) refresh();
        });
    }
}

void PersistentPromotionMediator::onTearDown() {
    stopRefreshing();
    if (actions_) actions_->dispose();
    // With no target clickable() is false, so a late selection does nothing.
    target_.reset();
    Mediator::onTearDown();
}

void PersistentPromotionMediator::stopRefreshing() {
    // Replacing the token expires the weak pointers held by earlier callbacks. A new token, rather
    // than an empty pointer, lets a card that is set up again refresh as before.
    alive_ = std::make_shared<bool>(true);
    updated_.disconnect();
    productsReady_.disconnect();
    if (auto call = pending_.lock()) {
        if (auto scheduler = processManager()) scheduler->remove(call.get());
    }
    pending_.reset();
}

// --- Refresh ---

void PersistentPromotionMediator::refresh() {
    target_ = chooseTarget();
    const auto page = view();
    // The coming-soon texture stays unless the target names a layout whose texture the page has,
    // so a promotion without its art still leaves something to show.
    std::string texture = COMING_SOON_TEXTURE;
    if (target_ && target_->showConditions && !target_->showConditions->layout.empty() && page &&
        page->hasTexture(target_->showConditions->layout)) {
        texture = target_->showConditions->layout;
    }
    if (target_) {
        fillLabels();
        // The price can be filled only once the store has its products, so the labels are filled
        // again when they arrive. The listener reads target_ at that moment, and so serves the
        // promotion shown then.
        if (store_ && !store_->productsReady() && !productsReady_.connected() && store_->productsReadySignal()) {
            const std::weak_ptr<bool> alive = alive_;
            productsReady_ = store_->productsReadySignal()->addOnce([this, alive](const ValueList&) {
                if (alive.lock() && target_) fillLabels();
            });
        }
    }
    showTextureId(texture);
    scheduleRefresh();
}

void PersistentPromotionMediator::scheduleRefresh() {
    const auto scheduler = processManager();
    if (!scheduler) return;
    // A promotions update 0.4 seconds into the wait puts the next refresh 1 second after the
    // update, not 0.6.
    if (auto call = pending_.lock()) scheduler->remove(call.get());
    const std::weak_ptr<bool> alive = alive_;
    pending_ = scheduler->delayCall(
        [this, alive] {
            if (alive.lock()) refresh();
        },
        REFRESH_SECONDS);
}

std::shared_ptr<PromotionSpec> PersistentPromotionMediator::chooseTarget() const {
    // Card indexes start at 1: index 2 gives slot 1, while index 0 or 3 falls outside the two
    // entries and gets no promotion.
    const int slot = index() - 1;
    if (!promotions_ || slot < 0 || slot >= static_cast<int>(persistentTrigger.size())) return nullptr;
    PromotionsService::Promotions candidates;
    // Lists are joined in trigger order, so on the first card a "left" promotion leads only when
    // "login" gave none.
    for (const auto& trigger : persistentTrigger[static_cast<std::size_t>(slot)]) {
        const auto list = promotions_->getPersistentPromotions(trigger);
        candidates.insert(candidates.end(), list.begin(), list.end());
    }
    if (candidates.empty()) return nullptr;
    const auto& first = candidates.front();
    // An ad promotion is passed over when its placement has no ad or it carries no data. The
    // second candidate is then taken without this test; if there is none, the card has no target.
    if (first && first->action && first->action->type == "show_ad") {
        const Object* data = dataOf(*first->action);
        const bool playable =
            data && ads_ && ads_->isAdAvailable(data->get("placement").isNullish() ? std::string()
                                                                                   : Coercion::toText(data->get("placement")));
        if (!playable) return candidates.size() > 1 ? candidates[1] : nullptr;
    }
    return first;
}

// --- Labels ---

std::shared_ptr<DisplayObject> PersistentPromotionMediator::cardControl(std::string_view group) const {
    const auto page = view();
    // A card with index 2 needs a group of at least 2 members and takes the one at position 1.
    if (!page || index() < 1 || page->getControlGroupLength(group) < index()) return nullptr;
    return page->getControlFromGroup(group, index() - 1);
}

std::shared_ptr<IOdometer> PersistentPromotionMediator::counter(std::string_view group) const {
    // Null both when the control is missing and when it is not an odometer, so callers need one
    // test.
    return std::dynamic_pointer_cast<IOdometer>(cardControl(group));
}

bool PersistentPromotionMediator::purchaseLike(const PromotionSpec& promotion) {
    return !promotion.action || promotion.action->type.empty() || promotion.action->type == "purchase";
}

void PersistentPromotionMediator::fillLabels() {
    if (!target_) return;
    if (purchaseLike(*target_)) {
        fillPurchaseLabels(*target_);
    } else {
        // purchaseLike is true for a promotion without an action, so the action is not null here.
        fillActionLabels(*target_->action);
    }
}

void PersistentPromotionMediator::fillPurchaseLabels(const PromotionSpec& promotion) {
    // The same controls serve one promotion after another, so badges left by an earlier one are
    // hidden first.
    show(cardControl("SaleLabelContainer"), false);
    show(cardControl("ComingSoonContainer"), false);
    const auto price = cardControl("PriceLabelContainer");
    const auto chips = cardControl("ChipsLabelContainer");
    const auto& conditions = promotion.showConditions;
    if (!conditions || !conditions->productSpecs) {
        show(price, false);
        show(chips, false);
        return;
    }
    // An empty list leaves the frames as the last promotion had them.
    const auto id = firstProduct(promotion);
    if (!id) return;
    // purchase() refuses the same ids, so no price is shown for a package that cannot be bought.
    if (*id <= 0) {
        show(price, false);
        show(chips, false);
        return;
    }
    // Decides both frames: the chips amount stays hidden as well until the store lists a matching
    // product with a price.
    bool found = false;
    if (const auto priceCounter = counter("PriceLabel"); priceCounter && store_) {
        for (const auto& [specId, product] : store_->getProductsList()) {
            if (specId != *id || product.itemType != "CHIPS") continue;
            priceCounter->setValue(product.rawPrice);
            found = true;
            break;
        }
    }
    if (const auto chipsCounter = counter("ChipsLabel"); chipsCounter && packages_) {
        chipsCounter->setValue(packages_->computePurchaseAmount(*id));
    }
    show(price, found);
    show(chips, found);
}

void PersistentPromotionMediator::fillActionLabels(const PromotionAction& action) {
    show(cardControl("PriceLabelContainer"), false);
    show(cardControl("ChipsLabelContainer"), false);
    const auto sale = cardControl("SaleLabelContainer");
    const auto comingSoon = cardControl("ComingSoonContainer");
    // The sale badge needs both an action that opens the store and a running sale. Without the
    // sale, the same promotion shows neither badge.
    if (action.type == "open_store" && playerModel_ && playerModel_->saleActive) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(cardControl("SaleLabel"))) label->setText(saleText());
        show(sale, true);
        show(comingSoon, false);
        return;
    }
    show(sale, false);
    show(comingSoon, action.type == "coming_soon");
}

std::string PersistentPromotionMediator::saleText() const {
    // Stands in when there is no experiment model, so the lookups below need no second path.
    static const std::vector<std::string> noTags;
    const auto& tags = experiments_ ? experiments_->tags() : noTags;
    const auto settings = specs_ ? specs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    double multiplier = 1;
    if (settings) {
        // The "default" entry is the fallback for the variant lookup. If the result is null or
        // undefined, the multiplier stays 1.
        const Value* fallback = valueEntry(settings->saleMultiplier, "default");
        const Value value = ActiveExperiments::getVariantValue(tags, ActiveExperiments::SALE_MULTIPLIER,
                                                               settings->saleMultiplier, fallback ? *fallback : Value());
        if (!value.isNullish()) multiplier = Coercion::toNumber(value);
    }
    // A multiplier of 1.5 gives 1.5 before "X " with this tag, and 100 * (1.5 - 1) = 50 before "%
    // " without it.
    const bool asTimes = std::find(tags.begin(), tags.end(), ActiveExperiments::SALE_TEXT_V1) != tags.end();
    if (asTimes) return Coercion::toText(Value(multiplier)) + "X ";
    return Coercion::toText(Value(100 * (multiplier - 1))) + "% ";
}

// --- Selection and purchase ---

std::shared_ptr<PromotionAction> PersistentPromotionMediator::action() const {
    return target_ ? target_->action : nullptr;
}

bool PersistentPromotionMediator::clickable() const {
    if (!target_) return false;
    // Only a purchase has to wait for the store's products; other actions can run before they
    // arrive.
    return !purchaseLike(*target_) || (store_ && store_->productsReady());
}

void PersistentPromotionMediator::onSelection() {
    if (!clickable()) return;
    if (target_->action) {
        // "facebook_connect" runs the card's connect flow there; "purchase" comes back to purchase().
        if (actions_) actions_->select();
        return;
    }
    // Reached directly only by a promotion without an action.
    purchase();
}

void PersistentPromotionMediator::purchase() {
    if (!target_ || !store_) return;
    const auto id = firstProduct(*target_);
    // A second tap while the store is still purchasing starts nothing.
    if (!id || *id <= 0 || store_->playerIsCurrentlyPurchasing()) return;

    PurchaseAttempt::Services services;
    services.store = store_;
    services.packages = packages_;
    services.showSpinner = showSpinner_;
    services.hideSpinner = hideSpinner_;
    services.playerDataCommand = playerDataCommand_;
    services.displayMessageBox = messageBox_;
    services.players = players_;
    services.table = table_;
    if (const auto page = view(); page && page->lobbyView()) services.sounds = page->lobbyView()->localSoundManager();
    auto attempt = std::make_shared<PurchaseAttempt>(std::move(services));

    // Shown before the store is asked, so an answer that comes at once finds the spinner there to
    // hide.
    attempt->showSpinner();
    // The promotion shown now: the card may show another one by the time the store answers,
    // or be gone.
    const double promotionId = target_->id;
    std::weak_ptr<PromotionsService> promotions = promotions_;
    ProductInfo product;
    product.specId = *id;
    // The callbacks hold the attempt weakly and so do not keep it alive; once it is gone they do
    // nothing.
    std::weak_ptr<PurchaseAttempt> weak = attempt;
    // Listening starts before makePurchase, so an early answer is not missed. Neither callback
    // captures this, which lets them run after the card has gone.
    attempt->listen(
        [weak, product, promotions, promotionId] {
            auto running = weak.lock();
            if (!running) return;
            running->completed();
            // The purchase is reported from the callback given to confirm, not as soon as the
            // store answers.
            running->confirm(product, [promotions, promotionId] {
                if (auto service = promotions.lock()) service->onPersistentPromotionPurchased(promotionId);
            });
        },
        [weak] {
            if (auto running = weak.lock()) running->hideSpinner();
        });
    store_->makePurchase(*id, 1);
}

// --- Holder ---

Point PersistentPromotionMediator::actionButtonCentre() const {
    const auto button = gameButton();
    if (!button) return Point{0, 0};
    // The centre is taken in the button's own coordinates and then made global: a button of 100 by
    // 40 starts from (50, 20).
    return button->localToGlobal(Point{button->width() / 2, button->height() / 2});
}

std::shared_ptr<BaseProcessManager> PersistentPromotionMediator::scheduler() const { return processManager(); }

}  // namespace lumi
