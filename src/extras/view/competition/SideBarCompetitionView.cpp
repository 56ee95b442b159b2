/*
 * Drives the board from one repeated step, update, which compares the held summary with
 * competitionId_, decides whether to ask for a newer one, advances machine_ and then redraws the
 * phase, odometers and rows. Answers come back through onAnswer, which stores the summary in the
 * player model, where the next update reads it. Rewards and buttons go through the pop-up queue,
 * and each queued entry must have its done called. The listeners and callbacks hold the view
 * weakly, so one that fires after its end does nothing. The reels signals freeze only the rows,
 * through syncPaused_.
 */
#include "extras/view/competition/SideBarCompetitionView.h"

#include <algorithm>

#include "core/model/DelayedEventsModel.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CompetitionAwardSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/LocUtil.h"
#include "core/util/PopupQueue.h"
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/layout/extensions/CompetitionPlayerView.h"
#include "extras/util/CompetitionRowWindow.h"
#include "extras/util/ProfilePicture.h"
#include "extras/view/slots/PlayerProfilePicLoadedEvent.h"
#include "extras/service/ICompetitionService.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "lobby/util/RewardClaim.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "screen/util/ListenerManager.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/CompetitionState.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "core/service/IViralService.h"
#include "server/util/CompetitionUtil.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"

namespace lumi {
namespace {

using State = CompetitionState;

// Wraps the pop-up's completion in a Value so that it can travel as a signal argument. An empty
// function is accepted and calling the result then does nothing.
Value doneValue(std::function<void()> done) {
    return Value(std::make_shared<FunctionValue>([done = std::move(done)](std::span<const Value>) {
        if (done) done();
        return Value();
    }));
}

}  // namespace

SideBarCompetitionView::~SideBarCompetitionView() = default;

// Needs the view to be owned by a shared_ptr already, as shared_from_this throws otherwise; it
// must therefore not be called from a constructor.
std::weak_ptr<SideBarCompetitionView> SideBarCompetitionView::weakSelf() {
    return std::static_pointer_cast<SideBarCompetitionView>(shared_from_this());
}

void SideBarCompetitionView::inject(Injector& in) {
    SideBarSubView::inject(in);
    in.fill(specs_);
    in.fill(service_);
    in.fill(delayedEvents_);
    in.fill(viral_);
    in.fill(players_);
    in.fill(popups_);
    checkAward_ = in.get<BaseSignal>("CheckCompetitionAwardSignal");
    showAward_ = in.get<CompetitionAwardSignal>("ShowCompetitionAwardSignal");
    showInfo_ = in.get<PopupSignal>("ShowCompetitionInfoSignal");
    showPrizes_ = in.get<PopupSignal>("ShowCompetitionPrizesSignal");
    reelsStarted_ = in.get<BaseSignal>("SlotsReelsStarted");
    reelsStopped_ = in.get<BaseSignal>("SlotsReelsStopped");
    // The board is made at the side bar's construction: both clocks start then.
    machine_ = CompetitionPhaseMachine(nowMs());
    lastUpdateMs_ = nowMs();
}

std::shared_ptr<DisplayObject> SideBarCompetitionView::control(std::string_view name) const {
    return frame().getControl(name);
}

void SideBarCompetitionView::show(const std::shared_ptr<DisplayObject>& control, bool visible) const {
    if (control) control->setVisible(visible);
}

// Collects the controls by name, wires the listeners and leaves the bar hidden. Rows and images
// are appended to their lists, so a second call would add them twice. Optional controls may be
// null, which is why later code checks each before use.
void SideBarCompetitionView::onSetup() {
    setUp_ = true;
    if (specs_) {
        if (auto settings = specs_->getSpecAs<CompetitionSettingsSpec>("CompetitionSettingsSpec",
                                                                         CompetitionSettingsSpec::SETTINGS_ID)) {
            competition_ = specs_->getSpecAs<CompetitionSpec>("CompetitionSpec", settings->activeSpecId);
        }
    }
    SlotsSideBarView& bar = frame();
    maximized_ = control("Maximized");
    minimized_ = control("Minimized");
    show(maximized_, true);
    show(minimized_, false);
    // A row is the first child of its container. An empty container or a child of another type
    // gives null, and that null is kept in rows_ so that the later indexes still match the
    // containers.
    auto rowOf = [](const std::shared_ptr<DisplayObject>& container) -> std::shared_ptr<CompetitionPlayerView> {
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
        if (!holder || holder->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<CompetitionPlayerView>(holder->getChildAt(0));
    };
    // The group is numbered from 0 without gaps: the first missing index ends the search, so with
    // Player 0, 1 and 3 in the layout only two rows are found.
    for (int i = 0;; ++i) {
        auto container = bar.getControlFromGroup("Player", i, true);
        if (!container) break;
        rows_.push_back(rowOf(container));
    }
    ownRow_ = rowOf(control("PlayerMinimized"));
    auto startRow = [this](const std::shared_ptr<CompetitionPlayerView>& row) {
        if (!row) return;
        row->takeChildren();
        if (row->rank()) row->rank()->force(0);
        if (row->rankBkg()) row->rankBkg()->setSource(getTexture(RANKS.back()));
    };
    for (const auto& row : rows_) startRow(row);
    startRow(ownRow_);

    prizePool_ = bar.getOdometer("PrizePool", true);
    playerCount_ = bar.getOdometer("PlayerCount", true);
    if (prizePool_) prizePool_->force(0);
    if (playerCount_) playerCount_->force(0);
    // The phases show different timers, so each label found is gathered here and updateTimerView
    // writes the same text to them all.
    timerLabels_.clear();
    if (timerLabel()) timerLabels_.push_back(timerLabel());
    for (const char* name : {"CountdownLabel", "EndOfGameTimer", "CollapsedTimer"}) {
        if (auto label = bar.getLabel(name, true)) timerLabels_.push_back(label);
    }
    for (int i = 0;; ++i) {
        auto image = bar.getControlFromGroup("WinToEnter", i, true);
        if (!image) break;
        winToEnter_.push_back(image);
    }
    countdown_ = control("Countdown");
    notEnoughPlayers_ = control("NotEnoughPlayers");
    active_ = control("Active");
    freeSpins_ = control("FreeSpins");
    // The starting picture is the one for too few players; showPhase replaces it once a summary is
    // held.
    for (const auto& container : {countdown_, active_, freeSpins_}) show(container, false);
    show(notEnoughPlayers_, true);
    collapsedCountdown_ = control("CollapsedCountdown");
    collapsedStateLabel_ = bar.getLabel("CollapsedStateLabel", true);
    collapsedTimer_ = control("CollapsedTimer");

    // Captured weakly because the listeners can outlive the view; a strong capture would keep it
    // alive through its own registrations.
    const auto weak = weakSelf();
    auto run = [weak](void (SideBarCompetitionView::*step)()) {
        return [weak, step] {
            if (auto self = weak.lock()) (self.get()->*step)();
        };
    };
    ListenerManager& listeners = listenerManager();
    listeners.addEventListener<PlayerProfilePicLoadedEvent>(
        bar, PlayerProfilePicLoadedEvent::TYPE, [weak](PlayerProfilePicLoadedEvent& event) {
            if (auto self = weak.lock(); self && event.competitor) self->onPictureLoaded(event.competitor, event.texture);
        });
    if (checkAward_) {
        auto check = run(&SideBarCompetitionView::checkPendingRewards);
        listeners.addSignalListener(*checkAward_, [check](const ValueList&) { check(); });
    }
    auto onButton = [&](std::string_view name, std::function<void()> step) {
        if (auto button = bar.getButton(name, true)) {
            listeners.addEventListener<Event>(*button, ui::Button::TRIGGERED, [step](Event&) { step(); });
        }
    };
    onButton("PrizesButton", [weak] {
        if (auto self = weak.lock()) self->openPopup(SHOW_PRIZES, self->showPrizes_);
    });
    onButton("InfoButton", [weak] {
        if (auto self = weak.lock()) self->openPopup(SHOW_INFO, self->showInfo_);
    });
    onButton("MinimizeButton", [weak] {
        if (auto self = weak.lock()) self->minimize(true);
    });
    onButton("MaximizeButton", [weak] {
        if (auto self = weak.lock()) self->minimize(false);
    });
    // While the reels turn the rows stand still, but the phase, prize pool and player count go on
    // updating. When the reels stop, update runs at once, so the rows catch up without waiting for
    // the next tick.
    if (reelsStarted_) {
        listeners.addSignalListener(*reelsStarted_, [weak](const ValueList&) {
            if (auto self = weak.lock()) self->syncPaused_ = true;
        });
    }
    if (reelsStopped_) {
        listeners.addSignalListener(*reelsStopped_, [weak](const ValueList&) {
            if (auto self = weak.lock()) {
                self->syncPaused_ = false;
                self->update();
            }
        });
    }
    bar.setVisible(false);
    // The screen shows itself once its layout is complete: the board keeps it hidden until a
    // summary is held.
    if (const auto& completed = bar.layoutCompleteSignal()) {
        listeners.addOnceListener(*completed, [weak](const ValueList&) {
            auto self = weak.lock();
            if (self && !(self->player_ && self->player_->competition())) self->frame().setVisible(false);
        });
    }
}

// Ticks before onSetup skip update, as no controls are held yet. Update comes before the base tick
// so that the phase end reported by getEndMs is already the current one.
void SideBarCompetitionView::onTick() {
    if (setUp_) update();
    SideBarSubView::onTick();
}

double SideBarCompetitionView::getEndMs() const { return machine_.nextPhaseChangeMs; }

void SideBarCompetitionView::updateTimerView() {
    const std::string text = LocUtil::secondsToMinuteTimer(getRemainingMs() / 1000.0);
    for (const auto& label : timerLabels_) label->setText(text);
}

// Runs on each tick and also when the reels stop or the bar is minimized or maximized, so
// gapSeconds_ is the time since the last update of any kind, not a fixed tick length.
void SideBarCompetitionView::update() {
    const double now = nowMs();
    gapSeconds_ = (now - lastUpdateMs_) / 1000.0;
    std::shared_ptr<CompetitionSummary> summary = player_ ? player_->competition() : nullptr;
    // With no competition followed yet, the held summary's id is adopted, so the check below does
    // not take it for a change of competition.
    if (summary && competitionId_ == -1) competitionId_ = summary->id;
    const int64_t heldId = summary ? summary->id : -1;
    // Following 42 while the model holds 43, or holds nothing (-1), drops the summary. So does a
    // long pause: a last update at 100000 ms and one now at 121000 ms leave a gap of 21 seconds,
    // over the limit of 20.
    if (competitionId_ != heldId || gapSeconds_ >= STALE_SECONDS) {
        // Another competition, or the clock stood still too long: start over.
        competitionId_ = -1;
        if (player_) player_->setCompetition(nullptr);
        summary.reset();
    }
    // After a drop this gets null and asks for a new summary in the same pass.
    applyPollingPolicy(summary.get());
    if (summary) {
        competitionId_ = summary->id;
        numberOfPlayers_ = summary->numberOfPlayers;
        numberOfSittingPlayers_ = summary->numberOfSittingPlayers;
        runPhaseMachine();
        if (prizePool_) prizePool_->setTarget(summary->prizePool);
        if (playerCount_) playerCount_->setTarget(summary->numberOfPlayers);
        // Must come before the rows are synced: it sets showOutOfGame_ and the visibility of the
        // collapsed countdown, and both decide which rows the window shows.
        showPhase();
        if (!syncPaused_) syncCompetitionPlayers(summary->players, rows_);
        for (const auto& image : winToEnter_) show(image, showOutOfGame_);
        frame().setVisible(true);
    } else {
        frame().setVisible(false);
        // The machine goes back to its first phase with the change due now, so a countdown from
        // the dropped summary cannot carry over to the next one.
        machine_.phase = std::string(State::INITIALIZING);
        machine_.nextPhaseChangeMs = now;
        machine_.secondsWaiting = 0;
        if (prizePool_) prizePool_->force(0);
        if (playerCount_) playerCount_->force(0);
    }
    lastUpdateMs_ = now;
}

// Despite its name, age holds a time stamp on the nowMs clock. For a summary stamped 10000,
// nothing is asked up to 12000; after that a request goes out if a phase change is due, and past
// 20000 in any case. A summary without a stamp counts as 0, so it is treated as very old. No
// second request starts while the service is still asking.
void SideBarCompetitionView::applyPollingPolicy(const CompetitionSummary* summary) {
    if (!service_) return;
    if (!summary) {
        ask();
        return;
    }
    const double now = nowMs();
    const double age = summary->age ? summary->age->ms : 0;
    if (service_->alreadyAsking() || !(age + FRESH_MS < now)) return;
    if (machine_.nextPhaseChangeMs <= now || age + REFRESH_MS < now) ask();
}

// Sends 0 when no competition spec was found and -1 when no competition is followed yet. An answer
// that is empty or holds no summary is ignored.
void SideBarCompetitionView::ask() {
    if (!service_) return;
    const auto weak = weakSelf();
    // No failure function: a refused or failed request leaves the board; a later tick asks.
    service_->getCurrentStateOf(competition_ ? competition_->id() : 0, competitionId_, [weak](const ValueList& values) {
        auto self = weak.lock();
        if (!self || values.empty()) return;
        if (auto summary = values[0].asHost<CompetitionSummary>()) self->onAnswer(summary);
    });
}

// The id is set together with the model's summary, otherwise the next update would see two
// different ids and throw the new summary away. The summary must be stored before the machine
// runs, because runPhaseMachine reads it from the model. Rewards are checked before that too, so
// the machine already sees endOfGameRewardReceived.
void SideBarCompetitionView::onAnswer(const std::shared_ptr<CompetitionSummary>& summary) {
    competitionId_ = summary->id;
    if (player_) player_->setCompetition(summary);
    if (delayedEvents_) delayedEvents_->processDelayedEvents();
    checkPendingRewards();
    runPhaseMachine();
}

void SideBarCompetitionView::runPhaseMachine() {
    const auto summary = player_ ? player_->competition() : nullptr;
    const bool pollNow =
        machine_.run(summary.get(), competition_.get(), numberOfSittingPlayers_, nowMs(), gapSeconds_);
    // The machine's wish to poll still passes through the policy, so a summary less than two
    // seconds old is not asked for again.
    if (pollNow) applyPollingPolicy(summary.get());
}

// Maps the phase to one of four containers and to the texts of the collapsed bar. The values set
// first are those of the countdown, so a phase not named below is shown as a countdown too.
void SideBarCompetitionView::showPhase() {
    const std::string& phase = machine_.phase;
    std::shared_ptr<DisplayObject> container = countdown_;
    std::string stateText = "STARTS IN";
    bool collapsedCountdown = true;
    bool collapsedTimer = true;
    showOutOfGame_ = false;
    bool ownRowVisible = true;
    if (phase == State::WAITING_FOR_PLAYERS) {
        container = notEnoughPlayers_;
        stateText = "WAITING FOR MORE PLAYERS";
        collapsedTimer = false;
    } else if (phase == State::IN_PROGRESS) {
        container = active_;
        stateText.clear();
        collapsedCountdown = false;
        collapsedTimer = false;
        // With the rows frozen, what counts is whether the player's own row has been shown;
        // otherwise the machine's current knowledge decides. This keeps the win-to-enter images in
        // step with the rows on screen during a spin.
        showOutOfGame_ = syncPaused_ ? !machine_.ownRowShown : !machine_.playerOnBoard;
    } else if (phase == State::ENDING) {
        container = freeSpins_;
        stateText = "RESULTS IN";
        ownRowVisible = false;
    }
    for (const auto& each : {countdown_, notEnoughPlayers_, active_, freeSpins_}) show(each, each == container);
    if (collapsedStateLabel_) collapsedStateLabel_->setText(stateText);
    show(collapsedCountdown_, collapsedCountdown);
    show(collapsedTimer_, collapsedTimer);
    if (!ownRowVisible) show(ownRow_, false);
}

// Finds the player in the list, lets CompetitionRowWindow choose which entrant goes into which
// row, and writes the result row by row. The collapsed state is read from the countdown control
// that showPhase has just set. Without a player id the search runs with an empty one.
void SideBarCompetitionView::syncCompetitionPlayers(const std::vector<std::shared_ptr<CompetitionPlayer>>& players,
                                                    const std::vector<std::shared_ptr<CompetitionPlayerView>>& rows) {
    const auto summary = player_ ? player_->competition() : nullptr;
    const std::string me = player_ && player_->playerId() ? *player_->playerId() : std::string();
    const int index = CompetitionUtil::findPlayerIndex(players, me);
    const bool collapsed = collapsedCountdown_ && collapsedCountdown_->visible();
    const auto window = CompetitionRowWindow::compute(static_cast<int>(players.size()), index,
                                                      summary ? summary->place : 0, numberOfPlayers_,
                                                      static_cast<int>(rows.size()), collapsed, showOutOfGame_);
    auto apply = [&](const CompetitionRowWindow::Row& shown, CompetitionPlayerView& row) {
        // NONE marks a row without an entrant; it has to be tested before indexing, and the row is
        // then updated with a null player.
        const auto entrant = shown.entry == CompetitionRowWindow::NONE ? nullptr
                                                                        : players[static_cast<std::size_t>(shown.entry)];
        updateCompetitionPlayer(entrant, row, shown.isPlayer, shown.place);
        // updateCompetitionPlayer makes the row visible, so hiding must come after it.
        if (!shown.visible) row.setVisible(false);
    };
    // Stops at the shorter of the two lists and skips null rows without shifting the ones after
    // them.
    for (std::size_t k = 0; k < rows.size() && k < window.rows.size(); ++k) {
        if (rows[k]) apply(window.rows[k], *rows[k]);
    }
    if (ownRow_) apply(window.own, *ownRow_);
    // Only ever set to true here; a pass in which the own row is not shown leaves the flag as it
    // was.
    if (window.ownShown) machine_.ownRowShown = true;
}

// Fills one row for an entrant, or for null when the place is empty. row.update must run before
// lastScore is cleared, as the clearing would otherwise lose the count-up before the row could use
// it.
void SideBarCompetitionView::updateCompetitionPlayer(const std::shared_ptr<CompetitionPlayer>& player,
                                                     CompetitionPlayerView& row, bool isPlayer, int rank) {
    row.setVisible(true);
    row.update(player, isPlayer, rank);
    // A pending count-up is used once.
    if (player) player->lastScore = CompetitionPlayer::NO_LAST_SCORE;
    if (rank > 0) {
        // Ranks 1, 2 and 3 take ribbons 0, 1 and 2, and the number stays hidden. Rank 9 is capped
        // to ribbon 3, shared by all from 4 on, so there the number is needed to tell the places
        // apart.
        const auto ribbon = static_cast<std::size_t>(std::min(rank - 1, 3));
        if (row.rankBkg()) row.rankBkg()->setSource(getTexture(RANKS[ribbon]));
        if (row.rank()) row.rank()->setVisible(rank >= 4);
    } else {
        if (row.rankBkg()) row.rankBkg()->setSource(getTexture(RANKS.back()));
        if (row.rank()) row.rank()->setVisible(true);
    }
    updateProfilePic(player, row);
}

// Updates straight away so that the newly shown half does not wait up to half a second for its
// content.
void SideBarCompetitionView::minimize(bool minimized) {
    show(minimized_, minimized);
    show(maximized_, !minimized);
    update();
}

void SideBarCompetitionView::stopAutoplay() {
    // Off slot machines there is no control bar and no auto-play to stop.
    if (SlotsTemplateControlsView* controls = slotsControls()) controls->autoplayStopSignal().dispatch();
}

// Stops auto-play first, even if there is no queue to open the pop-up. The signal is held weakly
// and its listeners are counted only when the entry's turn comes, since the screen may have
// changed by then.
void SideBarCompetitionView::openPopup(std::string_view name, const std::shared_ptr<PopupSignal>& signal) {
    stopAutoplay();
    if (!popups_) return;
    std::weak_ptr<PopupSignal> weak = signal;
    popups_->enqueue(std::string(name), [weak](PopupQueue::Done done) {
        // Where no pop-up answers (off slot machines) the entry ends at once, so the queue
        // never waits for a done that nothing would call.
        auto show = weak.lock();
        if (!show || show->numListeners() == 0) {
            if (done) done();
            return;
        }
        // From here the pop-up owns the completion: the queue entry ends when the pop-up calls it.
        show->dispatch(doneValue(std::move(done)));
    });
}

// The queued entry holds the reward itself, so it stays alive until its turn even if the inbox
// lets go of it. Queueing claims nothing; that is left to the pop-up.
void SideBarCompetitionView::queueAward(const std::shared_ptr<CompetitionPendingReward>& reward) {
    if (!popups_) return;
    std::weak_ptr<CompetitionAwardSignal> weak = showAward_;
    popups_->enqueue(std::string(SHOW_AWARD), [weak, reward](PopupQueue::Done done) {
        // Nothing answers off slot machines: the award stays in the inbox for a later screen.
        auto show = weak.lock();
        if (!show || show->numListeners() == 0) {
            if (done) done();
            return;
        }
        show->dispatch(Value(std::shared_ptr<HostObject>(reward)), doneValue(std::move(done)));
    });
}

// Takes the first competition reward in the inbox whose game is the one the machine recorded as
// joined. Rewards of other kinds fail the cast and are passed over, as are those of other games.
void SideBarCompetitionView::checkPendingRewards() {
    if (!player_ || !player_->pendingRewards) return;
    std::shared_ptr<CompetitionPendingReward> found;
    for (const auto& reward : *player_->pendingRewards) {
        auto competition = std::dynamic_pointer_cast<CompetitionPendingReward>(reward);
        if (competition && competition->gameId == static_cast<double>(machine_.joinedGameId)) {
            found = competition;
            break;
        }
    }
    if (!found) return;
    // Set for a reward without a payout as well, since the machine needs to know that the result
    // has arrived, not that it was a win.
    machine_.endOfGameRewardReceived = true;
    if (found->payout > 0) {
        queueAward(found);
        return;
    }
    // A payout of 0 has nothing to show, so it is claimed without a pop-up. The cast is not
    // checked at run time: player_ has to be a VTGSlotsPlayerModel here.
    RewardClaim(players_, std::static_pointer_cast<VTGSlotsPlayerModel>(player_), viral_).claimAtOnce({found});
}

// Shows the default avatar unless the entrant has a picture on the supported network. A texture
// already in the bundle is used directly; otherwise a load begins and the result arrives later
// through onPictureLoaded.
void SideBarCompetitionView::updateProfilePic(const std::shared_ptr<CompetitionPlayer>& player,
                                              CompetitionPlayerView& row) {
    const auto picture = row.profilePic();
    if (!picture) return;
    const std::shared_ptr<Texture> fallback = getTexture(AVATAR);
    const auto bundle = resourceBundle();
    // The order matters: player is tested before its fields are read, and a true result guarantees
    // that imageUrl can be dereferenced below.
    const bool facebook = player && player->network == std::string(ProfilePicture::FACEBOOK) && player->imageUrl;
    if (!facebook || !bundle || !resources_) {
        picture->setSource(fallback);
        return;
    }
    const std::string name = ProfilePicture::textureName(player->networkUserId);
    std::shared_ptr<TextureResource> loaded = bundle->getTexture(name);
    // Other players' addresses: only an absolute web address is fetched.
    if (!loaded && ProfilePicture::isLoadableUrl(*player->imageUrl)) {
        const auto weak = weakSelf();
        loaded = bundle->getOrLoadTexture(*resources_, name, *player->imageUrl, fallback,
                                          [weak, player](const std::shared_ptr<IResource>& resource) {
                                              auto self = weak.lock();
                                              const auto texture = std::dynamic_pointer_cast<TextureResource>(resource);
                                              if (!self || self->frame().removed() || !texture || !texture->texture())
                                                  return;
                                              PlayerProfilePicLoadedEvent event(player, texture->texture());
                                              self->frame().dispatchEvent(event);
                                          });
    }
    // While the load is under way there may be no texture yet, so the avatar stands in.
    picture->setSource(loaded && loaded->texture() ? loaded->texture() : fallback);
}

// By the time a picture arrives the window may have moved and the row may show someone else. Each
// row is therefore matched through its last player, by id and not by pointer, so a different
// object for the same entrant still matches.
void SideBarCompetitionView::onPictureLoaded(const std::shared_ptr<CompetitionPlayer>& player,
                                             const std::shared_ptr<Texture>& texture) {
    // The board rows only: the own row keeps what it shows until its next update.
    for (const auto& row : rows_) {
        if (!row || !row->lastPlayer() || !row->profilePic()) continue;
        if (row->lastPlayer()->playerId == player->playerId) row->profilePic()->setSource(texture);
    }
}

}  // namespace lumi
