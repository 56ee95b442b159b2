/*
 * Runs one showing of pop-ups, from choosing them for a trigger to reporting what was seen.
 * showIndex puts one screen on the layer; its layout signal leads to show(), and its answer or
 * removal leads, one scheduled step later, back to showIndex or to finish(). The state lives in
 * current_, which is set only while a showing runs. Callbacks carry the serial of their screen and
 * a weak reference to alive_, so that answers of an older screen or after the service's end are
 * ignored.
 */
#include <algorithm>
#include <cstdint>

#include "core/error/ErrorReporting.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Object.h"
#include "screen/view/BaseLayoutView.h"
#include "server/dataModel/GameReference.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "store/service/PromotionsService.h"
#include "store/util/BundleNames.h"
#include "store/view/IPromotionPopup.h"

namespace lumi {

namespace {

constexpr std::string_view POPUP_LAYER = "popup";
constexpr std::string_view GAME_OVER = "game_over";

// The details name the promotion, its template and its layout, so that the entry can be traced to
// the server's data. Missing conditions give empty texts.
void reportUnshowable(const PromotionSpec& promotion, std::string_view why) {
    auto details = Object::make();
    details->set("promotionId", promotion.id);
    details->set("template", promotion.showConditions ? promotion.showConditions->templateName : std::string());
    details->set("layout", promotion.showConditions ? promotion.showConditions->layout : std::string());
    ErrorReporting::current().reportClientError("PromotionPopupError", std::string(why), std::nullopt, std::nullopt,
                                                Value(details));
}

}  // namespace

PromotionsService::Showing::Showing() = default;

// Gathered once, at the first need, and kept for the life of the service; later calls return the
// same set. Without a gathering function the set is empty, and showings then end without a pop-up.
const PromotionShowingCollaborators& PromotionsService::showing() {
    if (!showing_) showing_ = gatherShowing_ ? gatherShowing_() : PromotionShowingCollaborators{};
    return *showing_;
}

// The caller's callback is not called for a showing cut off here. alive_ is the last member
// declared and so the first destroyed: callbacks that still hold a weak reference find it expired
// before current_ and its screen go.
PromotionsService::~PromotionsService() {
    if (!current_) return;
    current_->layoutComplete.disconnect();
    current_->removed.disconnect();
}

void PromotionsService::showPromotionsWithGameType(const std::string& trigger, bool includeBust,
                                                   std::function<void()> done) {
    showPromotions(triggerWithGameType(trigger, includeBust), std::move(done));
}

// With a slot as last game, a first valid line bet of 100 and 50 chips, "game_over" becomes
// "game_over_slot_busted". With 100 chips it stays "game_over_slot", since the bet must exceed the
// chips. A missing last game or an unknown spec class leaves the trigger unchanged.
std::string PromotionsService::triggerWithGameType(const std::string& trigger, bool includeBust) {
    if (!player_ || !player_->lastGame || !player_->lastGame->gameSpecClass) return trigger;
    const GameReference& game = *player_->lastGame;
    const std::string& specClass = *game.gameSpecClass;
    const auto specId = static_cast<int32_t>(game.gameSpecId);
    const auto slots = std::dynamic_pointer_cast<VTGSlotsPlayerModel>(player_);
    const auto& specs = showing().gameSpecs;
    std::string suffix;
    std::optional<double> smallestBet;
    if (specClass == GameReference::SLOTS_SPEC) {
        suffix = "_slot";
        if (slots && !slots->validLineBets.empty()) smallestBet = slots->validLineBets.front();
    } else if (specClass == GameReference::TABLE_SPEC) {
        suffix = "_bj";
        if (specs) smallestBet = specs->getTableMinBet(specId);
    } else if (specClass == GameReference::VIDEO_POKER_SPEC) {
        suffix = "_vp";
        if (specs) {
            // A negative level is raised to 0 first, because the cast to unsigned would turn it
            // into a huge one.
            const auto level = static_cast<uint32_t>(std::max<int32_t>(player_->level(), 0));
            if (const auto bet = specs->getVideoPokerLineBet(specId, level)) smallestBet = *bet;
        }
    } else {
        return trigger;
    }
    std::string extended = trigger + suffix;
    // The chips are read from the slots player model, so a player of another model never gets the
    // suffix, whatever the game.
    if (includeBust && slots && smallestBet && *smallestBet > slots->chips()) extended += "_busted";
    return extended;
}

void PromotionsService::showPromotions(const std::string& trigger, std::function<void()> done) {
    // The pop-up queue never starts a second showing while one runs. Should one come anyway
    // (the queue was cleared by a restart), the older showing is given up: its screen goes
    // and its callback, which the cleared queue no longer waits for, is dropped.
    if (current_) dropView();
    current_.emplace();
    current_->trigger = trigger;
    current_->done = std::move(done);
    current_->chosen = choose(trigger);
    // This either makes a new screen, which moves the serial, or ends the showing. In both cases a
    // step still scheduled by an older showing no longer runs.
    showIndex(0);
}

PromotionsService::Promotions PromotionsService::choose(const std::string& trigger) {
    Promotions chosen;
    for (const auto& promotion : popups_) {
        const auto& conditions = promotion->showConditions;
        if (!conditions || !conditions->hasTrigger(trigger)) continue;
        // The count moves whether or not the filter then keeps the promotion back.
        if (promotion->showCount == conditions->showEvery) {
            promotion->showCount = 0;
            if (passesSpecFilter(*promotion)) chosen.push_back(promotion);
        } else {
            promotion->showCount += 1;
        }
    }
    const double now = nowMs();
    std::erase_if(chosen, [now](const auto& p) { return p->endDate && p->getRemainingMs(now) <= 0; });
    // Judged after the spec filter and the end dates, so a clobbering promotion that has dropped
    // out pushes nothing aside. Those pushed aside have already had their count reset and wait a
    // full round again.
    if (std::any_of(chosen.begin(), chosen.end(), [](const auto& p) { return p->showConditions->clobber; })) {
        std::erase_if(chosen, [](const auto& p) { return !p->showConditions->clobber; });
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
        return a->showConditions->priority < b->showConditions->priority;
    });
    return chosen;
}

void PromotionsService::showIndex(std::size_t index) {
    if (!current_) return;
    Showing& s = *current_;
    if (index >= s.chosen.size()) {
        finish();
        return;
    }
    s.index = index;
    const auto promotion = s.chosen[index];
    // Not null: choose() takes only promotions that have conditions.
    const ConditionsData& conditions = *promotion->showConditions;
    // Erasing moves the next promotion into the same index: when B of A, B, C fails at index 1,
    // the list is A, C and index 1 is C. The nested showIndex may end the showing and destroy what
    // s refers to, so callers must return right after it.
    auto passOver = [this, index, &promotion](std::string_view why) {
        reportUnshowable(*promotion, why);
        auto& chosen = current_->chosen;
        chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(index));
        showIndex(index);
    };
    // The names reach asset addresses and cache paths.
    if (!BundleNames::isPlain(conditions.templateName) ||
        (!conditions.layout.empty() && !BundleNames::isPlain(conditions.layout))) {
        passOver("A promotion's template and layout must be plain bundle names");
        return;
    }
    const auto& layers = showing().layers;
    if (!layers || !layers->hasLayer(POPUP_LAYER) || !showing().makePopup) {
        // Nowhere to show: nothing of this showing can be seen.
        s.chosen.clear();
        finish();
        return;
    }
    auto view = showing().makePopup(conditions.templateName);
    // onLayoutComplete relies on this check and uses its own cast without testing for null.
    if (!view || !dynamic_cast<IPromotionPopup*>(view.get())) {
        passOver("No promotion pop-up screen could be made");
        return;
    }
    if (!conditions.layout.empty()) view->resourceBundleDependencies().push_back(conditions.layout);
    // From here on, answers and scheduled steps of the previous screen no longer match. The
    // serial, the flags and both handlers must be set before the screen joins the layer, as its
    // signals may fire during that call.
    const uint64_t serial = ++serial_;
    s.answered = false;
    s.laidOut = false;
    s.view = view;
    const std::weak_ptr<bool> alive = alive_;
    s.layoutComplete = view->layoutCompleteSignal()->addOnce([this, alive, serial](const ValueList&) {
        if (!alive.expired()) onLayoutComplete(serial);
    });
    // Before its layout completes this is a screen that could not load (it removes itself);
    // afterwards one taken away by someone else. Either way it will never answer.
    s.removed = view->removeFromStageSignal()->addOnce([this, alive, serial](const ValueList&) {
        if (!alive.expired()) onViewRemoved(serial);
    });
    // Dispatched before the screen is added, so that a layout completing at once hides the spinner
    // after it was shown and not before.
    if (showing().showSpinner) showing().showSpinner->dispatch();
    layers->layerAddChild(POPUP_LAYER, view);
}

void PromotionsService::onLayoutComplete(uint64_t serial) {
    if (!current_ || serial != serial_ || current_->answered) return;
    current_->laidOut = true;
    if (showing().hideSpinner) showing().hideSpinner->dispatch();
    // Held here: an answer given inside show drops the service's own reference later.
    const auto view = current_->view;
    auto* popup = dynamic_cast<IPromotionPopup*>(view.get());
    const std::weak_ptr<bool> alive = alive_;
    popup->show(
        current_->chosen[current_->index],
        [this, alive, serial](bool interacted, bool skipRest, std::optional<double> purchaseSpec) {
            if (!alive.expired()) onPromotionShown(serial, interacted, skipRest, purchaseSpec);
        },
        [this, alive, serial] {
            if (!alive.expired()) onPromotionSkipped(serial);
        });
}

void PromotionsService::onViewRemoved(uint64_t serial) {
    if (!current_ || serial != serial_ || current_->answered) return;
    // A layout that completes after the removal must not start show() on a screen that is gone.
    current_->layoutComplete.disconnect();
    // A screen that could not load leaves with the spinner still up.
    if (!current_->laidOut && showing().hideSpinner) showing().hideSpinner->dispatch();
    onPromotionSkipped(serial);
}

void PromotionsService::onPromotionShown(uint64_t serial, bool interacted, bool skipRest,
                                         std::optional<double> purchaseSpec) {
    if (!current_ || serial != serial_ || current_->answered) return;
    Showing& s = *current_;
    // Set at once, although the screen stays until the next step: a second answer or a removal in
    // between is then ignored.
    s.answered = true;
    const auto promotion = s.chosen[s.index];
    auto entry = Object::make();
    entry->set("specID", promotion->id);
    entry->set("interacted", interacted);
    // The key is present even without a purchase, with null as its value.
    entry->set("purchaseSpec", purchaseSpec ? Value(*purchaseSpec) : Value::null());
    s.seen->push(Value(entry));
    // A game-over pop-up shows once; it comes back only as new, with a later answer.
    if (s.trigger.starts_with(GAME_OVER)) std::erase(popups_, promotion);
    // A shown promotion stays in the chosen list, so the index moves on. The wish to skip the rest
    // counts only together with an interaction.
    const std::size_t next = s.index + 1;
    const bool stop = interacted && skipRest;
    later(serial, [this, next, stop] {
        dropView();
        if (stop) finish();
        else showIndex(next);
    });
}

void PromotionsService::onPromotionSkipped(uint64_t serial) {
    if (!current_ || serial != serial_ || current_->answered) return;
    current_->answered = true;
    later(serial, [this] {
        dropView();
        Showing& s = *current_;
        // A skipped promotion is erased instead, so the unchanged index already names the next
        // one. No entry is made for the report.
        if (s.index < s.chosen.size()) s.chosen.erase(s.chosen.begin() + static_cast<std::ptrdiff_t>(s.index));
        showIndex(s.index);
    });
}

void PromotionsService::later(uint64_t serial, std::function<void()> step) {
    // The pop-up answers from inside its own show, animation or removal; its screen is taken
    // down and the next one made only once that has returned.
    const std::weak_ptr<bool> alive = alive_;
    dependencies().scheduler->delayCall(
        [this, alive, serial, step = std::move(step)] {
            // Checked when the step runs, not when it is scheduled. The steps rely on this and use
            // current_ without a test of their own.
            if (!alive.expired() && current_ && serial == serial_) step();
        },
        0);
}

void PromotionsService::dropView() {
    if (!current_) return;
    Showing& s = *current_;
    // Disconnected before the screen is taken down, as its removal would otherwise come back
    // through onViewRemoved as a skip.
    s.layoutComplete.disconnect();
    s.removed.disconnect();
    const auto view = std::move(s.view);
    s.view.reset();
    if (!view) return;
    const auto& layers = showing().layers;
    // A screen that already left the layer, such as one that failed to load, cannot be removed
    // again and is only disposed.
    if (layers && layers->hasLayer(POPUP_LAYER) && layers->layerGetChildIndex(POPUP_LAYER, view.get()) >= 0) {
        layers->layerRemoveChild(POPUP_LAYER, view, Dispose::Yes);
    } else {
        view->dispose();
    }
}

void PromotionsService::finish() {
    if (!current_) return;
    // The showing is moved out and current_ cleared before the callback runs, so the callback may
    // start a new showing without this one counting as still running. The report goes out first,
    // and only if a pop-up was shown.
    Showing s = std::move(*current_);
    current_.reset();
    if (s.seen->size() > 0) reportShowing(s.trigger, s.seen);
    if (s.done) s.done();
}

void PromotionsService::reportShowing(const std::string& trigger, const Ref<Array>& seen) {
    auto form = Object::make();
    form->set("promotionTrigger", trigger);
    // The entries travel as one JSON text inside a single form field.
    form->set("promotionData", json::write(Value(seen)));
    requestURL(UPDATE_PROMOTIONS, Value(form), HttpMethod::Post);
}

}  // namespace lumi
