/*
 * Shows the daily challenges as cards, and keeps them in step with progress answers. The completed
 * layout fills the cards from the player model and asks for progress; signals later ask again.
 * Each answer updates cards by index, and queues a slide-in when a challenge has passed a further
 * quarter of its goal. `steps_` holds the quarter last reported per index and `cards_` the card at
 * the same index, so both must follow the order of the challenge list. The popup queue's done
 * callback is kept from show until the closing animation ends.
 */
#include "lobby/view/challenges/ChallengeMenuView.h"

#include <cmath>
#include <limits>

#include "core/model/DelayedEventsModel.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/util/LocUtil.h"
#include "core/util/PopupQueue.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowChallengeProgressSignal.h"
#include "lobby/ui/controls/ChallengeDisplayContainer.h"
#include "lobby/view/challenges/ChallengeViewSupport.h"
#include "lobby/util/RewardClaim.h"
#include "platform/inject/Injector.h"
#include "screen/layout/AssetMediator.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/dataModel/Challenge.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "core/service/IViralService.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {
namespace {

constexpr const char* kOnShow = "OnShow";
constexpr const char* kOnHide = "OnHide";

// Packs a callback into a value so that it can travel as a signal argument; the receiver calls it
// without needing its type.
Value doneValue(std::function<void()> done) {
    return Value(std::make_shared<FunctionValue>([done = std::move(done)](std::span<const Value>) {
        if (done) done();
        return Value();
    }));
}

// The reverse of `doneValue`: the last argument is taken as the callback. No arguments, or a last
// one that is no function, give an empty function, which callers must test before calling.
std::function<void()> doneOf(const ValueList& values) {
    if (values.empty()) return {};
    const auto done = values.back().asHost<FunctionValue>();
    if (!done) return {};
    return [done] { done->call({}); };
}

}  // namespace

ChallengeMenuView::ChallengeMenuView() {
    setName(SCREEN_NAME);
    setLayoutName(LAYOUT_NAME);
    _showActivity = false;
    // These handlers may capture `this` plainly because they live in the view's own map. The keys
    // are the action names a card hands to `play`.
    actions_["open_store"] = [this](const Value&) { openStore(); };
    actions_["open_lobby"] = [this](const Value&) { openLobby(); };
    actions_["open_tournaments"] = [this](const Value& id) { openTournaments(id); };
    actions_[Challenge::PLAY_SLOTS] = [this](const Value& id) { playSlots(id); };
}

void ChallengeMenuView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    // Kept because cards are fetched from the layout later and need injecting then.
    injector_ = in.shared_from_this();
    in.fill(players_);
    in.fill(popups_);
    in.fill(player_);
    in.fill(viral_);
    in.fill(delayedEvents_);
    in.fill(bank_);
    // The challenge and store signals share one type, so the name is what tells them apart.
    showChallenges_ = challengeView::namedSignal<PopupSignal>(in, "ShowChallengesSignal");
    in.fill(goToLobby_, "GoToLobbySignal");
    in.fill(goToGame_, "GoToGameSignal");
    showStore_ = challengeView::namedSignal<PopupSignal>(in, "ShowStoreSignal");
    in.fill(playerDataCommand_, "PlayerDataCommandSignal");
    in.fill(checkChallengeProgress_, "CheckChallengeProgressSignal");
    showChallengeProgress_ = challengeView::namedSignal<ShowChallengeProgressSignal>(in, "ShowChallengeProgressSignal");
}

// Callbacks handed to services, signals and timers hold this instead of the view, so they do not
// keep it alive and can tell when it is gone.
std::weak_ptr<ChallengeMenuView> ChallengeMenuView::weakSelf() {
    return std::dynamic_pointer_cast<ChallengeMenuView>(sharedFromThis());
}

void ChallengeMenuView::registerResources(const std::shared_ptr<ResourceBundle>&) { registerBundle(CARDS_BUNDLE); }

// Counts the whole quarters reached: 37 of 50 is 74 percent and gives 2, a met goal gives 4.
// Progress beyond the goal goes on counting, so 60 of 40 gives 6.
int32_t ChallengeMenuView::quarterStep(const Challenge& challenge) {
    // No share of a goal of 0 or less can be worked out: such a goal counts as reached.
    if (!(challenge.goalValue > 0)) return 4;
    const double percent = std::floor(challenge.progression / challenge.goalValue * 100);
    const double step = std::floor(percent / 25);
    // Not-a-number passes through a clamp unchanged, and converting it or an out-of-range double
    // to an integer is undefined, hence this test and the clamp.
    if (std::isnan(step)) return 0;
    constexpr double top = std::numeric_limits<int32_t>::max();
    constexpr double bottom = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::clamp(step, bottom, top));
}

// ---- layout -----------------------------------------------------------------------------

void ChallengeMenuView::layoutComplete() {
    // The state is cleared before the first progress request below, so that its answer counts as
    // the first one and starts the countdown.
    firstAnswer_ = true;
    steps_.clear();
    cards_.clear();
    const auto challenges = player_ ? player_->dailyChallenges : std::vector<std::shared_ptr<Challenge>>{};
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        const int index = static_cast<int>(i);
        const auto& challenge = challenges[i];
        if (!challenge) continue;
        // The quarter already reached is recorded without a slide-in, so only progress made after
        // the layout is announced.
        if (setUpCard(index, challenge)) steps_[index] = quarterStep(*challenge);
        setCheckMark(index, challenge->isComplete());
    }
    setSuperState(challenges.size());
    showTimer(false);
    // `showTimer(false)` has just shown this control. Hiding it again leaves neither timer state
    // visible until the first answer decides.
    if (auto timer = challengeView::find(*this, "TimerCollected")) timer->setVisible(false);
    checkProgress();

    auto self = weakSelf();
    auto check = ListenerManager::signalListener([self](const ValueList&) {
        if (auto view = self.lock()) view->checkProgress();
    });
    if (showChallenges_) {
        addNamedSignal(*showChallenges_, ListenerManager::signalListener([self](const ValueList& values) {
                           auto done = doneOf(values);
                           if (auto view = self.lock()) view->show(done);
                           else if (done) done();
                       }),
                       "ShowChallengesSignal");
    }
    if (auto button = challengeView::find<ui::Button>(*this, "CloseButton")) {
        listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [self](Event&) {
            if (auto view = self.lock()) view->close();
        });
    }
    if (playerDataCommand_) addNamedSignal(*playerDataCommand_, check, "PlayerDataCommandSignal");
    if (checkChallengeProgress_) addNamedSignal(*checkChallengeProgress_, check, "CheckChallengeProgressSignal");
}

// Gives null when the layout has no place for the index, and callers then record no step.
// Injection and the asset mediator come before the card is filled from its challenge.
std::shared_ptr<ChallengeDisplayContainer> ChallengeMenuView::setUpCard(int index,
                                                                        const std::shared_ptr<Challenge>& challenge) {
    if (!tagHasControls("Mission") || index >= getControlGroupLength("Mission")) return nullptr;
    auto card = getControlFromGroupAs<ChallengeDisplayContainer>("Mission", index, true);
    if (!card) return nullptr;
    if (auto in = injector_.lock()) in->injectInto(*card);
    card->setAssetMediator(assetMediator());
    card->initFromChallenge(challenge);
    auto self = weakSelf();
    card->registerListeners(
        [self](const std::string& action, const Value& specId) {
            if (auto view = self.lock()) view->play(action, specId);
        },
        [self](const std::shared_ptr<ChallengeCompletedReward>& reward, const Point& start) {
            if (auto view = self.lock()) view->collect(reward, start);
        });
    // The list grows with null gaps where an index has no card, so a position always equals the
    // challenge's index and readers must test for null.
    if (cards_.size() <= static_cast<std::size_t>(index)) cards_.resize(index + 1);
    cards_[index] = card;
    return card;
}

void ChallengeMenuView::setCheckMark(int index, bool complete) {
    // The two groups are checked separately, as a layout may lack one or have fewer marks than
    // challenges.
    for (const char* group : {"CheckMark", "SlotNeon"}) {
        if (!tagHasControls(group) || index >= getControlGroupLength(group)) continue;
        if (auto mark = getControlFromGroup(group, index, true)) mark->setVisible(complete);
    }
}

// Exactly the regular number shows the locked state, more show the unlocked one, and fewer show
// neither. Null entries count, since the list's size is passed.
void ChallengeMenuView::setSuperState(std::size_t count) {
    const auto regular = static_cast<std::size_t>(NUM_REGULAR_CHALLENGES);
    if (auto locked = challengeView::find(*this, "SuperLocked")) locked->setVisible(count == regular);
    if (auto unlocked = challengeView::find(*this, "SuperUnlocked")) unlocked->setVisible(count > regular);
}

void ChallengeMenuView::showTimer(bool running) {
    if (auto timer = challengeView::find(*this, "Timer")) timer->setVisible(running);
    if (auto collected = challengeView::find(*this, "TimerCollected")) collected->setVisible(!running);
}

// ---- progress ---------------------------------------------------------------------------

void ChallengeMenuView::checkProgress() {
    if (!players_) return;
    auto self = weakSelf();
    // The answer carries the challenges first and the milliseconds until the reset second. An
    // element that is no challenge stays in the list as null, so the ones after it keep their
    // index; a missing time becomes 0, which starts no countdown.
    players_->checkChallengeProgress([self](const std::vector<Value>& args) {
        auto view = self.lock();
        // An answer after the HUD went shows nothing and queues nothing.
        if (!view || view->removed()) return;
        std::vector<std::shared_ptr<Challenge>> challenges;
        if (!args.empty()) {
            if (const auto list = args[0].asArray()) {
                for (const Value& element : list->dense) challenges.push_back(element.asHost<Challenge>());
            }
        }
        const uint32_t ms = args.size() > 1 ? Coercion::toUint32(args[1]) : 0;
        view->progressAnswer(challenges, ms);
    });
}

// Runs for every answer, but the part after the cards runs for the first one only. The timer then
// counts by itself, and later answers do not correct it.
void ChallengeMenuView::progressAnswer(const std::vector<std::shared_ptr<Challenge>>& challenges, uint32_t msUntilReset) {
    bool allComplete = true;
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        const int index = static_cast<int>(i);
        const auto& challenge = challenges[i];
        if (!challenge) continue;
        allComplete = allComplete && challenge->isComplete();
        const int32_t step = quarterStep(*challenge);
        const auto card = i < cards_.size() ? cards_[i] : nullptr;
        if (card) {
            // The id, not the index, tells whether the card still shows the same challenge. For
            // another one the step is overwritten, even by a lower value, so the old challenge's
            // quarters cannot hold back the new one's slide-ins.
            if (!card->challenge() || card->challenge()->challengeID != challenge->challengeID) {
                // A challenge replaced at its index (the daily reset) brings no slide-in.
                card->initFromChallenge(challenge);
                steps_[index] = step;
            } else {
                card->updateFromChallenge(challenge);
            }
        } else if (setUpCard(index, challenge)) {
            // New at its index: always a slide-in.
            steps_[index] = -1;
        }
        // A jump over several quarters brings one slide-in: from 1 to 3 queues once and records 3.
        // The record is raised before queueing, so the same answer again queues nothing.
        if (const auto shown = steps_.find(index); shown != steps_.end() && shown->second < step) {
            shown->second = step;
            queueSlideIn(index);
        }
        setCheckMark(index, challenge->isComplete());
    }
    setSuperState(challenges.size());
    if (!firstAnswer_) return;
    timeLeft_ = msUntilReset;
    // An empty list leaves `allComplete` true, so no countdown starts for it.
    if (!allComplete && timeLeft_ > TICK_MS) {
        showTimer(true);
        if (auto countdown = challengeView::find<ui::Label>(*this, "Countdown")) countdown->setText(LocUtil::millisToTimer(timeLeft_));
        startCountdown();
    } else {
        showTimer(false);
    }
    firstAnswer_ = false;
}

void ChallengeMenuView::queueSlideIn(int index) {
    if (!popups_) return;
    // The queue may run the entry much later, so the signal is held weakly. If it is gone, the
    // entry reports itself done so that the queue can move on.
    std::weak_ptr<BaseSignal> signal = showChallengeProgress_;
    popups_->enqueue(PROGRESS_ENTRY + std::to_string(index), [signal, index](PopupQueue::Done done) {
        if (auto show = signal.lock()) show->dispatch(Value(index), doneValue(done));
        else if (done) done();
    });
}

void ChallengeMenuView::startCountdown() {
    // A repeating call of the screen's own scheduler: every second exactly, and it ends with
    // the HUD.
    const auto& scheduler = viewProcessManager();
    // The test of `countdown_` keeps a second timer from running beside the first and taking the
    // time down twice as fast.
    if (!scheduler || countdown_) return;
    auto self = weakSelf();
    countdown_ = scheduler->timedCall(
        [self] {
            if (auto view = self.lock(); view && !view->removed()) view->tick();
        },
        TICK);
}

void ChallengeMenuView::stopCountdown() {
    if (countdown_) {
        // The call is removed by its pointer, so this must come before the reset below. Calling
        // this with no countdown running is harmless.
        if (const auto& scheduler = viewProcessManager()) scheduler->remove(countdown_.get());
    }
    countdown_.reset();
}

void ChallengeMenuView::tick() {
    // The subtraction is guarded so that the time stops at 0. With a tick of 1000 ms, 2500 left
    // becomes 1500 and is shown; the next tick leaves 500, which ends the countdown.
    timeLeft_ = timeLeft_ > TICK_MS ? timeLeft_ - TICK_MS : 0;
    if (timeLeft_ <= TICK_MS) {
        showTimer(false);
        stopCountdown();
        return;
    }
    if (auto countdown = challengeView::find<ui::Label>(*this, "Countdown")) countdown->setText(LocUtil::millisToTimer(timeLeft_));
}

// ---- show and close ----------------------------------------------------------------------

void ChallengeMenuView::show(std::function<void()> done) {
    const bool any = player_ && !player_->dailyChallenges.empty();
    // When already open, or with no challenges, the request is finished at once. An open view
    // keeps the callback it already holds.
    if (visible() || !any) {
        if (done) done();
        return;
    }
    done_ = std::move(done);
    setVisible(true);
    challengeView::replay(*this, kOnHide, kOnShow);
}

// The view stays visible until the hide animation has ended, and only then is the waiting callback
// run.
void ChallengeMenuView::close() {
    auto self = weakSelf();
    challengeView::replay(*this, kOnShow, kOnHide, [self] {
        auto view = self.lock();
        if (!view) return;
        view->setVisible(false);
        // Taken out and cleared before it runs, because the callback may call `show` again and
        // store a new one. The explicit null is needed as a moved-from function is not guaranteed
        // to be empty.
        auto done = std::move(view->done_);
        view->done_ = nullptr;
        if (done) done();
    });
}

// ---- presses -----------------------------------------------------------------------------

void ChallengeMenuView::play(const std::string& action, const Value& specId) {
    // A play action without a machine id means any machine will do, so it leads to the lobby. An
    // action with no handler just closes the view.
    const bool anyMachine = action == Challenge::PLAY_SLOTS && specId.isNullish();
    const auto handler = actions_.find(anyMachine ? std::string("open_lobby") : action);
    if (handler != actions_.end()) handler->second(specId);
    close();
}

void ChallengeMenuView::openStore() {
    if (!popups_) return;
    std::weak_ptr<BaseSignal> store = showStore_;
    popups_->insertAfter("ShowStore", [store](PopupQueue::Done done) {
        if (auto signal = store.lock()) signal->dispatch(doneValue(done));
        else if (done) done();
    });
}

void ChallengeMenuView::openLobby() {
    const bool atMachine = bank_ && bank_->isAtSlotMachine();
    const bool inTournament = bank_ && bank_->isInTournament();
    // At a machine outside a tournament nothing is sent, and the player stays there. Without a
    // bank model the player counts as not at a machine, so the lobby is asked for.
    if ((!atMachine || inTournament) && goToLobby_) goToLobby_->dispatch(Value("FRONT"), Value(-1));
}

void ChallengeMenuView::openTournaments(const Value& specId) {
    const int32_t id = specId.isNumber() ? Coercion::toInt32(specId) : -1;
    const bool inTournament = bank_ && bank_->isInTournament();
    // In a tournament at machine 12, a press for 12 or for no machine sends nothing, while one for
    // 15 does. Outside a tournament it always goes to the lobby's tournament section.
    const bool elsewhere = id != -1 && (!bank_ || id != bank_->specId());
    if ((!inTournament || elsewhere) && goToLobby_) goToLobby_->dispatch(Value("TOURNAMENTS"), Value(id));
}

void ChallengeMenuView::playSlots(const Value& specId) {
    const int32_t id = specId.isNumber() ? Coercion::toInt32(specId) : -1;
    const bool atMachine = bank_ && bank_->isAtSlotMachine();
    // `bank_` is read without a test of its own here: `atMachine` can only be true when it exists,
    // and the `||` stops before it otherwise.
    if ((!atMachine || bank_->specId() != id) && goToGame_) goToGame_->dispatch(Value(id), Value(-1));
}

void ChallengeMenuView::collect(const std::shared_ptr<ChallengeCompletedReward>& reward, const Point& start) {
    if (!reward) return;
    // Delayed events are processed before the flight starts, so any balance change they make is
    // already in the total that `flyToHud` reads.
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::ALL_FLAGS);
    // The flight: updates paused, the claim sent without callbacks, the reward taken out of the
    // inbox, and the chips booked when they land. The pop-up stays open.
    RewardClaim(players_, player_, viral_).flyToHud({reward}, start);
}

// The waiting callback is dropped without being run, so a hide animation that ends after this
// finds nothing to call.
void ChallengeMenuView::removeFromStage() {
    stopCountdown();
    done_ = nullptr;
    cards_.clear();
}

}  // namespace lumi
