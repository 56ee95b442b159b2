/*
 * Decides whether a promotion can be offered now, fills the pop-up for it and runs its countdown.
 * show() stores the promotion, resets the state of the last showing and asks canShow(); a refusal
 * hides the view and calls the skipped callback. Otherwise the product rows, the parts for the
 * action type, the text input and the timer are set up, in that order, before ON_SHOW plays. The
 * helpers read promotion_ rather than a parameter, so it has to be set before any of them runs.
 * Layout controls and services are optional, and a part whose control is absent is left out.
 */
#include <algorithm>
#include <cmath>

#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAdService.h"
#include "core/service/IProductStoreService.h"
#include "core/service/IPushNotificationService.h"
#include "core/util/LocUtil.h"
#include "lobby/view/store/StoreRow.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/PromotionPendingReward.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/model/ExperimentModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/util/ActiveExperiments.h"
#include "store/dataModel/PromotionSpec.h"
#include "store/view/PromotionPopupView.h"

namespace lumi {

namespace {

// The entry "default" of a dictionary given as an object or a keyed dictionary.
Value defaultEntry(const Value& dictionary) {
    if (auto object = dictionary.asObject()) {
        if (const Value* found = object->find("default")) return *found;
    } else if (auto dict = dictionary.asDictionary()) {
        if (dict->has(Value("default"))) return dict->get(Value("default"));
    }
    return Value();
}

// Missing data, a missing key and a value that is not a string all come back as the empty string,
// so canShow() needs just one test to turn down an ad without a placement.
std::string dataText(const PromotionAction& action, const char* key) {
    if (!action.data) return {};
    const Value* found = action.data->find(key);
    return found && found->isString() ? std::string(*found->asString()) : std::string();
}

// A number as the server's own texts write it: no trailing zeros, no point for a whole one.
std::string numberText(double value) { return Coercion::toText(Value(value)); }

}  // namespace

// The answer depends on the action type. A promotion with no action, or an empty type, follows the
// "purchase" rule and needs the products to be ready. A type not listed here can always show.
bool PromotionPopupView::canShow(const PromotionSpec& promotion) const {
    const auto& action = promotion.action;
    const std::string type = action ? action->type : std::string();
    if (type.empty() || type == "purchase") return productStoreService_ && productStoreService_->productsReady();
    if (type == "enable_push_notifications") return push_ && !push_->canSend() && push_->canOpenSettings();
    // NaN in migratedTo lets the offer through, and so does having no player model; any real
    // number there stops it.
    if (type == "facebook_connect") return !slotsPlayerModel_ || std::isnan(slotsPlayerModel_->migratedTo);
    if (type == "show_ad") {
        const std::string placement = dataText(*action, "placement");
        return !placement.empty() && ads_ && ads_->isAdAvailable(placement);
    }
    // The gift is looked up by promotion_, not by the argument, which is why show() assigns
    // promotion_ before it asks. A gift of 0 chips still passes, since only -1 means that there is
    // none.
    if (type == "claim_reward") return pendingRewardChips() >= 0;
    return true;
}

// The chips of the player's gift for this promotion; -1 without one.
double PromotionPopupView::pendingRewardChips() const {
    if (!promotion_ || !slotsPlayerModel_ || !slotsPlayerModel_->pendingRewards) return -1;
    for (const auto& reward : *slotsPlayerModel_->pendingRewards) {
        // The list holds rewards of several kinds; the cast gives null for the others and they are
        // passed over. The first gift with this promotion's id decides, even if a later one has
        // the same id.
        const auto* gift = dynamic_cast<const PromotionPendingReward*>(reward.get());
        if (gift && gift->promotionID == promotion_->id) return gift->chips();
    }
    return -1;
}

// Exactly one path is taken: a refused promotion is dropped and skipped is called, while an
// accepted one keeps shown for later. promotion_ is reset before skipped runs, so the callback
// finds the view hidden and without a promotion.
void PromotionPopupView::show(std::shared_ptr<PromotionSpec> promotion, Shown shown, Skipped skipped) {
    closing_ = false;
    acting_ = false;
    closeListening_ = false;
    boughtSpecId_.reset();
    promotion_ = std::move(promotion);
    if (!promotion_ || !canShow(*promotion_)) {
        setVisible(false);
        promotion_.reset();
        if (skipped) skipped();
        return;
    }
    shown_ = std::move(shown);
    setVisible(true);
    purchased_ = false;
    fillRows();
    if (promotion_->action) showActionParts(*promotion_->action);
    setUpTextInput();
    startTimer();
    // Already at its end: the timer's first tick has closed it.
    if (closing_) return;
    // A show or hide tween left from an earlier showing is stopped first, so that it cannot run
    // against the new ON_SHOW on the same controls.
    if (const auto& local = viewProcessManager()) {
        local->killTween(ON_SHOW);
        local->killTween(ON_HIDE);
    }
    playTracked(ON_SHOW, &PromotionPopupView::opened);
}

// Collects the promotion's products in the order of its id list, not in catalogue order. Ids that
// are not offered or are not "CHIPS" are dropped. With three rows and three ids, one of them
// dropped, two products remain, the sizes differ and the rows get none.
void PromotionPopupView::fillRows() {
    Products products;
    const auto& ids = promotion_->showConditions ? promotion_->showConditions->productSpecs : std::nullopt;
    if (ids && productStoreService_) {
        const auto offered = productStoreService_->getProductsList();
        for (const double id : *ids) {
            const auto found = offered.find(static_cast<int32_t>(id));
            // Ids arrive as doubles and the cast cuts off a fraction: 12.5 would find product 12.
            // Comparing the key with the original id rejects such a match.
            if (found != offered.end() && static_cast<double>(found->first) == id && found->second.itemType == "CHIPS") {
                products.push_back(found->second);
            }
        }
    }
    // Only a full set fills the rows; otherwise they offer nothing.
    if (products.size() != rows_.size()) products.clear();
    addProductRows(std::move(products), false);
}

// Visibility is set by type first and the amount second, because showReward() may hide the counter
// again when there is nothing to win. For "purchase" no amount is set here.
void PromotionPopupView::showActionParts(const PromotionAction& action) {
    if (message_ && !action.text.empty()) message_->setText(action.text);
    const std::string& type = action.type;
    if (rewardCounter_) {
        rewardCounter_->setVisible(type == "facebook_connect" || type == "claim_reward" || type == "purchase" ||
                                   type == "show_ad");
    }
    if (saleText_ && type == "open_store" && slotsPlayerModel_ && slotsPlayerModel_->saleActive) showSaleHeader();
    if (type == "facebook_connect") {
        const auto settings = gameSettings();
        showReward(experimentNumber(ActiveExperiments::MIGRATION_CHIPS_BONUS,
                                    settings ? settings->migrationChipsBonus : Value()));
    } else if (type == "claim_reward") {
        showReward(pendingRewardChips());
    } else if (type == "show_ad" && ads_) {
        showReward(ads_->getAdReward(dataText(action, "placement")));
    }
}

void PromotionPopupView::showReward(double chips) {
    if (!rewardCounter_) return;
    // Written as a negation so that NaN, which experimentNumber() returns for a missing setting,
    // hides the counter just as zero and negative amounts do.
    if (!(chips > 0)) {
        rewardCounter_->setVisible(false);
        return;
    }
    rewardCounter_->setVisible(true);
    // The duration goes to zero before the value is set, so the amount appears at once instead of
    // rolling up.
    rewardCounter_->setDuration(0);
    rewardCounter_->setValue(chips);
}

// The caller has checked saleText_. A multiplier of 1.5 reads "1.5X CHIPS!" with the short-text
// tag and "50% BONUS CHIPS!" without it, as 100 * (1.5 - 1) is 50.
void PromotionPopupView::showSaleHeader() {
    const auto settings = gameSettings();
    const double m = experimentNumber(ActiveExperiments::SALE_MULTIPLIER, settings ? settings->saleMultiplier : Value());
    // Without a multiplier the layout's own texts stay.
    if (std::isnan(m)) return;
    const bool shortText = hasTag("exp.sale_text.v1");
    saleText_->setText(shortText ? numberText(m) + "X " : numberText(100 * (m - 1)) + "% ");
    if (saleDesc_) saleDesc_->setText(shortText ? "CHIPS!" : "BONUS CHIPS!");
}

// Picks the dictionary's value for the player's variant, with its "default" entry as the fallback.
// NaN reports that neither gave a value, and both callers rely on that.
double PromotionPopupView::experimentNumber(std::string_view experiment, const Value& dictionary) const {
    static const std::vector<std::string> noTags;
    const auto& tags = experiments_ ? experiments_->tags() : noTags;
    const Value found = ActiveExperiments::getVariantValue(tags, experiment, dictionary, defaultEntry(dictionary));
    return found.isNullish() ? NAN : Coercion::toNumber(found);
}

bool PromotionPopupView::hasTag(std::string_view tag) const {
    if (!experiments_) return false;
    const auto& tags = experiments_->tags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void PromotionPopupView::setUpTextInput() {
    if (!textInput_ || !textVisual_) return;
    // The visual button gives the look; the input only takes the typing.
    if (const auto& skin = textInput_->backgroundSkin()) skin->setAlpha(0);
    // The button's label moves into the input and is then cleared, so the two texts do not
    // overlap. A later call that finds the label empty leaves defaultText_ and the input's text
    // alone.
    if (!textVisual_->label().empty()) {
        defaultText_ = textVisual_->label();
        textInput_->setText(defaultText_);
        textVisual_->setLabel("");
    }
    textInput_->setAlpha(1);
}

// Without a timer label there is no countdown and so no closing at the end date. A showDuration of
// 30 sets the end 1,800,000 ms from now; endDateSet keeps a later showing from moving it. With no
// duration, an end date already on the promotion is used.
void PromotionPopupView::startTimer() {
    if (!timer_) return;
    auto& promotion = *promotion_;
    const int32_t minutes = promotion.showConditions ? promotion.showConditions->showDuration : 0;
    if (minutes > 0 && !promotion.endDateSet) {
        // On the service's record: later showings count down to the same end.
        promotion.endDate = Date{nowMs() + minutes * 60'000.0};
        promotion.endDateSet = true;
    }
    if (timerContainer_) timerContainer_->setVisible(promotion.endDate.has_value());
    if (promotion.endDate) onTick();
}

// Writes the time left and books its own next run, so the chain ends when the promotion is gone,
// time is up or there is no process manager. Part seconds are dropped: 61,900 ms shows as 61
// seconds.
void PromotionPopupView::onTick() {
    if (!promotion_ || !promotion_->endDate || !timer_) return;
    const double leftMs = promotion_->getRemainingMs(nowMs());
    timer_->setText(LocUtil::secondsToDaysTimer(std::floor(leftMs / 1000), true));
    if (leftMs <= 0) {
        // An action under way keeps the pop-up open; the timer stops at its last text.
        if (!acting_) close();
        return;
    }
    if (const auto& local = viewProcessManager()) local->delayCallNamed(whileAlive(&PromotionPopupView::onTick), 1, ON_TICK);
}

// Plays the named animation and calls then when it completes. In the fallback then runs before
// this method returns, so callers must have their state ready beforehand. Registering the tween
// under its name is what lets show() kill it later.
void PromotionPopupView::playTracked(const char* name, void (PromotionPopupView::*then)()) {
    const auto& local = viewProcessManager();
    auto played = playAnimation(name);
    if (!played || !local) {
        // Nothing to wait for: the flow goes on at once.
        (this->*then)();
        return;
    }
    auto step = whileAlive(then);
    played->setCallback(TweenEvent::Complete, [step](Animation&, const ValueList&) { step(); });
    local->addTween(name, played);
}

// closeListening_ stays false from the start of show() until ON_SHOW has finished.
void PromotionPopupView::opened() { closeListening_ = true; }

}  // namespace lumi
