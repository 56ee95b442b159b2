// The lobby HUD's arrival in the lobby: the list's slide with the pop-up queue held, the first
// start, the store offer and the promotions of the moment.

#include <cmath>
#include <string>

#include "core/controller/IStatsController.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "lobby/mediator/lobby/LobbyControlsMediator.h"
#include "lobby/view/lobby/IMyTournamentsView.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/PageIndicator.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/Login.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/model/ExperimentModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IEncryptedStorage.h"

namespace lumi {
namespace {

// The plain start holds the queue this long, for the list to settle at its start.
constexpr double kPlainHold = 0.33;
// The intro slide waits this long before it scrolls back, and this long at the start after.
constexpr double kIntroScrollDelay = 0.1;
constexpr double kIntroSettle = 0.5;
// Seconds of the scroll back per page, and in all when the list has no data.
constexpr double kIntroSecondsPerPage = 0.5;
constexpr double kIntroSecondsWithoutData = 10;
// When the store and the promotions are offered: later behind the intro slide or the wheel.
constexpr double kStoreCheckAfterIntro = 3;
constexpr double kStoreCheck = 1;
constexpr double kReturnPromotions = 1;
constexpr double kLoginPromotionsLate = 3.1;
constexpr double kLoginPromotions = 1.1;
// Stands in for showStoreOnLoginLevel when there are no GameSettings.
constexpr int32_t kDefaultStoreLevel = 2;

// Matches a whole tag exactly. A player without an experiment model counts as having no tags, so
// the intro slide is then left to the ftue flag alone.
bool hasTag(const VTGSlotsPlayerModel& player, std::string_view tag) {
    const auto& experiments = player.experimentModel();
    if (!experiments) return false;
    for (const auto& t : experiments->tags()) {
        if (t == tag) return true;
    }
    return false;
}

}  // namespace

// Compares the current login's time with the last play of the last game, looked up under the spec
// id as a decimal string. A login at 1000 with a play at 1500 is a Return; with a play at 900, or
// at exactly 1000, it is a FreshLogin. A missing game, play record, login or login time gives
// Neither, which beginArrival treats like a fresh login for the promotions but not for the store.
LobbyControlsMediator::Arrival LobbyControlsMediator::arrivalOf(const VTGSlotsPlayerModel* player) {
    if (!player || !player->lastGame) return Arrival::Neither;
    const auto played = player->lastSpecPlays.find(std::to_string(player->lastGame->gameSpecId));
    if (played == player->lastSpecPlays.end()) return Arrival::Neither;
    const auto identity = player->identity();
    const auto login = identity ? identity->currentLogin() : nullptr;
    if (!login || !login->time) return Arrival::Neither;
    return login->time->ms < played->second ? Arrival::Return : Arrival::FreshLogin;
}

// The one entry point of the arrival, run once, in its first frame.
void LobbyControlsMediator::beginArrival() {
    // Set before any step runs, so a second call cannot wire the buttons, add the listeners or
    // schedule the offers twice.
    if (arrivalBegun_) return;
    arrivalBegun_ = true;
    const Arrival arrival = arrivalOf(player().get());
    // Comes before the delays are chosen and before firstStart, because both depend on
    // introSlide_: the delays directly, and the first tick when it decides about the music.
    beginSlide();
    subscribe();
    wire("SuperWheelButton", &LobbyControlsMediator::openSuperWheel);
    wire("MissionsButton", &LobbyControlsMediator::openChallenges);
    wire("HourlyPrizeButton", &LobbyControlsMediator::onHourlyPrizePressed);
    auto scheduler = localProcessManager();
    const bool ftue = player() && player()->ftue;
    // A player in the ftue or with a daily wheel already due gets no store check at all. Otherwise
    // the wheel is looked at again when the delayed check runs, since it can fall due in between.
    if (scheduler && !ftue && !(player() && player()->dailyPrizeWheelAvailable())) {
        scheduler->delayCall(
            [check = alive(&LobbyControlsMediator::checkStoreOffer), arrival] {
                // Only a fresh login is offered the store.
                if (arrival == Arrival::FreshLogin) check();
            },
            introSlide_ ? kStoreCheckAfterIntro : kStoreCheck);
    }
    // Must stay ahead of the promotions below: the tick inside firstStart sets
    // lastDailyAvailable_, from which their delay is chosen.
    if (started_) firstStart();
    if (scheduler) {
        // A returning player gets the return promotions, queued with the game type, and then the
        // inbox rewards. Everyone else, Neither included, goes through offerLoginPromotions.
        if (arrival == Arrival::Return) {
            scheduler->delayCall(
                [weak = weak_from_this()] {
                    auto self = std::static_pointer_cast<LobbyControlsMediator>(weak.lock());
                    if (!self) return;
                    self->queuePromotions(RETURN_PROMOTIONS_POPUP, RETURN_TRIGGER, true);
                    self->checkLingeringRewards();
                },
                kReturnPromotions);
        } else {
            // The late delay keeps the promotions just behind the store check: 3.1 against 3
            // seconds with the intro slide, 1.1 against 1 without it. A wheel that is due also
            // delays them to 3.1 seconds, although no store check is scheduled then.
            const bool late = introSlide_ || lastDailyAvailable_;
            scheduler->delayCall(alive(&LobbyControlsMediator::offerLoginPromotions),
                                 late ? kLoginPromotionsLate : kLoginPromotions);
        }
    }
    auto view = lobbyControls();
    if (!view) return;
    if (view->dailyPrizeSkeleton()) view->dailyPrizeSkeleton()->playAnimation("DailyPrize_Idle", true);
    refreshBank();
    if (view->moreGamesSkeleton()) view->moreGamesSkeleton()->playAnimation("animation", true);
    refreshMissions();
}

// Connects each signal that was injected to a step and drops the signal's parameters, so the steps
// read their state from the models. The player data signal drives two steps, which means ticks
// also come between those of the one-second timer.
void LobbyControlsMediator::subscribe() {
    auto on = [this](const std::shared_ptr<BaseSignal>& signal, void (LobbyControlsMediator::*step)()) {
        if (!signal) return;
        addControlSignalListener(*signal,
                                 ListenerManager::signalListener([call = alive(step)](const ValueList&) { call(); }));
    };
    on(playerDataCommand_, &LobbyControlsMediator::tick);
    on(playerDataCommand_, &LobbyControlsMediator::refreshBank);
    on(promotionsUpdated_, &LobbyControlsMediator::refreshDeals);
    on(promotionsUpdated_, &LobbyControlsMediator::playBuyButtonSkeleton);
    on(bankPurchased_, &LobbyControlsMediator::refreshBank);
    on(checkChallengeProgress_, &LobbyControlsMediator::refreshMissions);
}

// --- The slide ---

void LobbyControlsMediator::beginSlide() {
    // Prepares the list and holds the pop-up queue until endSlide. The intro runs in three stages:
    // jump to the last page, scrollBackToStart after 0.1 seconds, then endSlide once the scroll
    // has settled. The plain start sets the position directly and goes to endSlide after 0.33
    // seconds.
    auto view = lobbyControls();
    auto lobby = view ? view->lobbyView() : nullptr;
    const auto& list = lobby ? lobby->list() : nullptr;
    auto scheduler = localProcessManager();
    const auto& model = player();
    // Needs a player model that has not seen the lobby yet, and either the ftue flag or the
    // experiment tag. endSlide marks the lobby as seen, so the intro does not repeat for that
    // model.
    introSlide_ = model && !model->hasSeenLobby() && (model->ftue || hasTag(*model, INTRO_SLIDE_TAG));
    if (introSlide_) {
        if (stats_) stats_->event(IStatsController::FUNNEL_LOBBY_SLIDE.withQualifier("start"));
        setQueuePaused(true, ARRIVAL_HOLD);
        if (lobby) lobby->playAnimation("EnableClickBlock");
        if (list) {
            // The current ease is kept for endSlide to put back; the linear one is meant just for
            // the scroll of the intro.
            savedThrowEase_ = list->throwEase();
            list->setThrowEase(Ease::linear());
            // The last page starts at the page width times the pages before it: 3 pages of 960
            // give 1920. Without a page indicator one page is assumed, so the list starts from 0.
            const int pages = lobby->pageIndicator() ? lobby->pageIndicator()->pageCount() : 1;
            list->setHorizontalScrollPosition(std::floor(static_cast<double>(lobby->pageWidth()) * (pages - 1)));
        }
        if (lobby && lobby->leftButton()) lobby->leftButton()->setVisible(false);
        if (lobby && lobby->rightButton()) lobby->rightButton()->setVisible(false);
        const auto& data = list ? list->dataProvider() : nullptr;
        // The scroll time grows with the length of the list's data: 6 entries take 3 seconds, and
        // an empty list takes none.
        slideSeconds_ = data ? kIntroSecondsPerPage * data->length() : kIntroSecondsWithoutData;
        if (scheduler) {
            scheduler->delayCall(alive(&LobbyControlsMediator::scrollBackToStart), kIntroScrollDelay);
        } else {
            // With no scheduler to run the stages, the slide ends at once; otherwise the queue
            // hold and the click block would stay on.
            endSlide();
        }
        return;
    }
    if (list) {
        // Page snapping is turned off before the list is placed at its start, and endSlide sets it
        // again to suit the profile.
        list->setSnapToPages(false);
        list->setMinHorizontalScrollPosition(listStartPosition_);
        list->setHorizontalScrollPosition(listStartPosition_);
    }
    setQueuePaused(true, ARRIVAL_HOLD);
    if (lobby) lobby->playAnimation("EnableClickBlock");
    if (scheduler) {
        scheduler->delayCall(alive(&LobbyControlsMediator::endSlide), kPlainHold);
    } else {
        endSlide();
    }
}

void LobbyControlsMediator::scrollBackToStart() {
    auto view = lobbyControls();
    auto lobby = view ? view->lobbyView() : nullptr;
    if (const auto& list = lobby ? lobby->list() : nullptr) {
        list->scrollToPosition(listStartPosition_, 0, slideSeconds_);
        list->setSnapToPages(false);
    }
    if (auto scheduler = localProcessManager()) {
        // Counted from the start of the scroll, so the scroll's own duration is part of the delay:
        // a 3 second scroll ends the slide after 3.5 seconds.
        scheduler->delayCall(alive(&LobbyControlsMediator::endSlide), slideSeconds_ + kIntroSettle);
    }
}

// Common end of the intro and the plain start. It undoes what beginSlide set up: snapping, arrows,
// throw ease, click block and the queue hold.
void LobbyControlsMediator::endSlide() {
    auto view = lobbyControls();
    auto lobby = view ? view->lobbyView() : nullptr;
    const auto& list = lobby ? lobby->list() : nullptr;
    const bool web = LobbyView::webProfile();
    if (list) list->setSnapToPages(web);
    if (lobby) {
        const auto& indicator = lobby->pageIndicator();
        const int selected = indicator ? indicator->selectedIndex() : 0;
        const int count = indicator ? indicator->pageCount() : 0;
        // Arrows appear in the web profile alone, and just where there is a page to go to. With 3
        // pages, index 0 shows the right arrow, index 1 both and index 2 the left. Without an
        // indicator the count is 0 and both stay hidden.
        if (lobby->leftButton()) lobby->leftButton()->setVisible(web && selected > 0);
        if (lobby->rightButton()) lobby->rightButton()->setVisible(web && selected < count - 1);
    }
    if (list) {
        // An ease was saved only if the intro ran with a list; after a plain start the list goes
        // back to its default instead.
        if (savedThrowEase_) {
            list->setThrowEase(*savedThrowEase_);
        } else {
            list->resetThrowEase();
        }
    }
    savedThrowEase_.reset();
    if (lobby) lobby->playAnimation("DisableClickBlock");
    if (const auto& model = player()) {
        // Has to be read before setHasSeenLobby below, which would make this condition false and
        // lose the funnel's end event.
        if (model->ftue && !model->hasSeenLobby()) {
            if (stats_) stats_->event(IStatsController::FUNNEL_LOBBY_SLIDE.withQualifier("end"));
            // Written only when the key is absent, so a value already stored is kept.
            if (storage_ && !storage_->hasKey(PUSH_NOTES_ALLOWED_KEY)) storage_->setInt(PUSH_NOTES_ALLOWED_KEY, 1);
        }
        model->setHasSeenLobby(true);
    }
    // From the next tick on, a daily wheel that is due may fade the music out; during the intro
    // the music plays regardless.
    introSlide_ = false;
    // Released last, when the list, the arrows and the click block are back in their normal state.
    setQueuePaused(false, ARRIVAL_HOLD);
}

// --- First start, store and promotions ---

void LobbyControlsMediator::firstStart() {
    // Runs one tick right away, so the HUD does not wait a second for its first values and
    // lastDailyAvailable_ is known to beginArrival.
    tick();
    if (auto scheduler = localProcessManager()) {
        // Named, so that the repeating tick can be found again in the scheduler by TICK.
        scheduler->timedCallNamed(alive(&LobbyControlsMediator::tick), 1, TICK);
        scheduler->delayCall(alive(&LobbyControlsMediator::refreshFacebookConnect), 0.5);
    }
    // Unlike the tick, this does not look at the DailySpin flag before queueing the wheel.
    if (player() && player()->dailyPrizeWheelAvailable()) queueDailyWheel();
    // Relies on firstStart running before the slide's delayed end, which marks the lobby as seen.
    if (player() && !player()->hasSeenLobby()) {
        auto view = lobbyControls();
        auto lobby = view ? view->lobbyView() : nullptr;
        if (auto tournaments = lobby ? std::dynamic_pointer_cast<IMyTournamentsView>(lobby->myTournamentsView()) : nullptr) {
            tournaments->onRefresh(true);
        }
    }
}

// Called on a fresh login only; the other conditions are read when it runs.
void LobbyControlsMediator::checkStoreOffer() {
    const auto& model = player();
    // The offer is dropped, not postponed, when the store's products are not ready at this moment.
    if (!model || !productStore_ || !productStore_->productsReady()) return;
    if (model->dailyPrizeWheelAvailable()) return;
    // The level itself is included: with the default of 2, a level 2 player gets the offer and a
    // level 1 player does not.
    const int32_t level = gameSettings_ ? gameSettings_->showStoreOnLoginLevel : kDefaultStoreLevel;
    if (model->level() < level) return;
    onBuyButton();
}

// On arrival without a return from a game, and after a guest connected: the login promotions,
// then the rewards still waiting.
void LobbyControlsMediator::offerLoginPromotions() {
    // The promotions enter first, so the reward boxes and slide-ins are queued after them.
    queuePromotions(LOGIN_PROMOTIONS_POPUP, LOGIN_TRIGGER);
    checkLingeringRewards();
}

}  // namespace lumi
