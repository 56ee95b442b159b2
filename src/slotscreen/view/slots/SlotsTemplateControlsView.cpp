// The control bar's construction, sub-screens, layout, bet state and removal.

#include "slotscreen/view/slots/SlotsTemplateControlsView.h"

#include <algorithm>
#include <cmath>

#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/LocUtil.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsUtil.h"
#include "slotscreen/view/slots/IDeluxeSideBarView.h"
#include "slotscreen/view/slots/ISlotsProgressiveView.h"
#include "slotscreen/view/slots/ISlotsSideBarView.h"
#include "slotscreen/view/slots/ISlotsTournamentPopupView.h"
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"

namespace lumi {

// Claims the single live slot for one machine's control bar, gathers what the bar needs and keeps
// the bet it displays. The machine's spec steers most of it: postConstruct has to settle the spec
// before it chooses the sub-screens, and the bet code multiplies by it and asks it whether a
// progressive banner matters. Control fields are filled by collectControls and then put into their
// starting state by layoutComplete, which ends up choosing the default bet. Later bet changes run
// through setLineBet or setLines into one shared "totalBet" text. The timers belong to a stay on
// the stage, while the singleton slot and the chip target last until disposal.
SlotsTemplateControlsView* SlotsTemplateControlsView::instance_ = nullptr;

// The signals exist from here on because their accessors dereference them unchecked. The paytable
// is also made here, not in postConstruct, since addPaytableBundleDependency uses it without a
// null test.
SlotsTemplateControlsView::SlotsTemplateControlsView(int32_t specId)
    : specId_(specId),
      targetReached_(std::make_shared<BaseSignal>("targetReachedSignal")),
      spinPressed_(std::make_shared<BaseSignal>("spinButtonSignal")),
      spinLongPress_(std::make_shared<BaseSignal>("spinLongPressSignal")),
      skipButtonSignal_(std::make_shared<BaseSignal>("skipButtonSignal")),
      autoplayStop_(std::make_shared<BaseSignal>("autoplayStopSignal")),
      spacebar_(std::make_shared<BaseSignal>("spacebarSignal")),
      lowerBet_(std::make_shared<BaseSignal>("lowerBetSignal")),
      raiseBet_(std::make_shared<BaseSignal>("raiseBetSignal")),
      betAmountSet_(std::make_shared<BaseSignal>("betAmountSetSignal")),
      checkFtue_(std::make_shared<BaseSignal>("checkFtueSignal")),
      showControlsComplete_(std::make_shared<BaseSignal>("showControlsCompleteSignal")),
      hideControlsComplete_(std::make_shared<BaseSignal>("hideControlsCompleteSignal")),
      showFreeSpinControlsComplete_(std::make_shared<BaseSignal>("showFreeSpinControlsCompleteSignal")),
      hideFreeSpinControlsComplete_(std::make_shared<BaseSignal>("hideFreeSpinControlsCompleteSignal")),
      showFreeSpinPromptComplete_(std::make_shared<BaseSignal>("showFreeSpinPromptCompleteSignal")),
      hideFreeSpinPromptComplete_(std::make_shared<BaseSignal>("hideFreeSpinPromptCompleteSignal")) {
    // Tested before anything is claimed. The destructor body does not run for an object whose
    // constructor throws, so the living bar keeps its place.
    if (instance_) throw Error(SINGLETON_ERROR, 0, "Error");
    instance_ = this;
    chipSpinPlace_ = ChipSpinTarget::Registration(ChipSpinTarget::Rank::SlotBar, *this);
    _showActivity = false;
    paytable_ = std::make_shared<SlotsTemplatePaytableView>(specId_);
    addSubView(SlotsTemplatePaytableView::SCREEN_NAME, paytable_);
}

// Covers a bar destroyed without disposal. The comparison matters when a disposed bar is still
// referenced while its successor lives: the old one's late destruction must not clear the new
// one's pointer.
SlotsTemplateControlsView::~SlotsTemplateControlsView() {
    if (instance_ == this) instance_ = nullptr;
}

// Frees the slot at disposal instead of at destruction, so the next bar can be made even if
// somebody still holds a reference to this one.
void SlotsTemplateControlsView::onDispose() {
    if (instance_ == this) instance_ = nullptr;
    chipSpinPlace_.release();
    ControlsView::onDispose();
}

// May run again on the same bar: the services are filled each time, but the rating prompt is made
// only the first time. The injector is kept weakly, for postConstruct to make the other
// sub-screens with.
void SlotsTemplateControlsView::inject(Injector& in) {
    const bool first = !subViewsMade_;
    ControlsView::inject(in);
    in.fill(specs_);
    in.fill(player_);
    in.fill(mainScheduler_);
    Value pmx;
    // A value that is not a boolean counts as false; when nothing is filled in, the field stays as
    // it was.
    if (in.fill(pmx, "isPMX")) isPMX_ = pmx.asBool().value_or(false);
    // The rating prompt's library comes after this one: it is made by name.
    if (first) rateApp_ = makeSubScreen(in, "RateUs", RATE_APP_CLASS);
    subViewsMade_ = true;
    injector_ = in.weak_from_this();
}

// Does its work once; further calls return at the flag. The spec comes first because the choice of
// sub-screens below depends on it. If the injector has gone by then, the method ends before making
// them.
void SlotsTemplateControlsView::postConstruct() {
    if (postConstructed_) return;
    postConstructed_ = true;
    if (!spec_ && specs_) spec_ = SlotsUtil::getSlotsSpec(*specs_, specId_);
    if (specs_) gameSettings_ = specs_->getSpecAs<GameSettings>("GameSettings", 1);
    ControlsView::postConstruct();
    spacebar_->setName("spacebarSignal");
    auto in = injector_.lock();
    if (!in) return;
    levelUp_ = makeSubScreen(*in, "LevelUp", LEVEL_UP_CLASS);
    const bool tournament = spec_ && spec_->tournament;
    // A machine with side bars gets the tournament one in any case and the deluxe one only outside
    // tournaments. The accessor's cast gives null if the class made by name lacks the interface,
    // hence the test before the bar hands itself over.
    if (spec_ && spec_->includeSideBar) {
        tournamentSideBar_ = makeSubScreen(*in, "TournamentSideBar", SIDE_BAR_CLASS, Value(double(specId_)));
        if (auto bar = tournamentSideBar()) bar->setSlotsControls(this);
        if (!tournament) deluxeSideBar_ = makeSubScreen(*in, "SideBar", DELUXE_SIDE_BAR_CLASS);
    }
    // The second variant shows competition pop-ups in place of the tournament ones.
    if (isPMX_) {
        competitionAward_ = makeSubScreen(*in, "CompetitionAward", COMPETITION_AWARD_CLASS);
        competitionInfo_ = makeSubScreen(*in, "CompetitionInfo", COMPETITION_INFO_CLASS);
        competitionPrizes_ = makeSubScreen(*in, "CompetitionPrizes", COMPETITION_PRIZES_CLASS);
    } else if (tournament) {
        // The second variant is tested first, so a tournament machine there gets none of these
        // three, and showTournamentReward finds no pop-up and completes at once.
        tournamentAward_ = makeSubScreen(*in, "TournamentAward", TOURNAMENT_AWARD_CLASS);
        tournamentRefund_ = makeSubScreen(*in, "TournamentRefund", TOURNAMENT_REFUND_CLASS);
        tournamentFinished_ = makeSubScreen(*in, "TournamentFinished", TOURNAMENT_FINISHED_CLASS);
    }
    // setLineBet relies on the same flag before it looks for the banner.
    if (spec_ && spec_->hasProgressives) {
        progressive_ = makeSubScreen(*in, "Progressive", PROGRESSIVE_CLASS, Value(double(specId_)));
    }
}

// Sub-screens are held by their common base, as they are made by class name. Null means either
// that none was made or that it lacks the interface, so callers need one test for both; the two
// accessors below work alike.
std::shared_ptr<ISlotsSideBarView> SlotsTemplateControlsView::tournamentSideBar() const {
    return std::dynamic_pointer_cast<ISlotsSideBarView>(tournamentSideBar_);
}

std::shared_ptr<IDeluxeSideBarView> SlotsTemplateControlsView::deluxeSideBar() const {
    return std::dynamic_pointer_cast<IDeluxeSideBarView>(deluxeSideBar_);
}

std::shared_ptr<ISlotsProgressiveView> SlotsTemplateControlsView::progressiveBanner() const {
    return std::dynamic_pointer_cast<ISlotsProgressiveView>(progressive_);
}

void SlotsTemplateControlsView::showTournamentReward(const Value& reward, bool refund, std::function<void()> onComplete,
                                                     std::function<void()> done) {
    auto popup = std::dynamic_pointer_cast<ISlotsTournamentPopupView>(refund ? tournamentRefund_ : tournamentAward_);
    // The pop-up takes over both callbacks. Returning here keeps the fallback from calling them as
    // well, after they have been moved from.
    if (popup) return popup->onShow(reward, std::move(onComplete), std::move(done));
    // Without a pop-up, done runs before onComplete; either may be empty.
    if (done) done();
    if (onComplete) onComplete();
}

// Edits the paytable's own list through a reference. A name already listed is not added again, so
// several callers can ask for the same bundle.
void SlotsTemplateControlsView::addPaytableBundleDependency(const std::string& bundleName) {
    auto& dependencies = paytable_->resourceBundleDependencies();
    if (std::find(dependencies.begin(), dependencies.end(), bundleName) == dependencies.end())
        dependencies.push_back(bundleName);
}

void SlotsTemplateControlsView::reportClientError(const std::string& message) const {
    ErrorReporting::current().reportClientError("SlotsTemplateControlsView", message, std::nullopt, std::nullopt,
                                                Value::null());
}

// --- Stage and layout ---

void SlotsTemplateControlsView::addedToStage() {
    ControlsView::addedToStage();
    // Made anew for each stay on the stage, as removeFromStage kills it; it stays null without a
    // main scheduler.
    if (mainScheduler_) scheduler_ = mainScheduler_->createMiniProcessManager(SCHEDULER);
}

// layoutComplete reads these fields, so they must be filled by then. A control that is missing or
// of another type leaves its field null, which is why later code tests before use.
void SlotsTemplateControlsView::collectControls() {
    ControlsView::collectControls();
    spinButton_ = std::dynamic_pointer_cast<ui::Button>(getControlByTag("SpinButton", true));
    skipButton_ = std::dynamic_pointer_cast<ui::Button>(getControlByTag("SkipButton", true));
    helpButton_ = std::dynamic_pointer_cast<ui::Button>(getControlByTag("HelpButton", true));
    lowerBetButton_ = std::dynamic_pointer_cast<ui::Button>(getControlByTag("LowerBetButton", true));
    raiseBetButton_ = std::dynamic_pointer_cast<ui::Button>(getControlByTag("RaiseBetButton", true));
    maxBet_ = getControl("MaxBet", true);
    winOdometer_ = std::dynamic_pointer_cast<IOdometer>(getControlByTag("WinAmount", true));
    pickOdometer_ = std::dynamic_pointer_cast<IOdometer>(getControlByTag("PickWinAmount", true));
    winAmountPopup_ = getControlByTag("WinAmountPopup", true);
    pickWinAmountPopup_ = getControlByTag("PickWinAmountPopup", true);
    freeSpinsPopup_ = getControlByTag("FreeSpinsPopup", true);
    picksPopup_ = getControlByTag("PicksPopup", true);
    totalBetText_ = std::dynamic_pointer_cast<IOdometer>(getControlByTag("TotalBet", true));
    playerChipsBar_ = getControlByTag("PlayerChipsBar", true);
    creditChip_ = getControl("CreditChip", true);
    facebookConnectButton_ = std::dynamic_pointer_cast<ui::Button>(getControl("FacebookConnectButton", true));
    facebookButtonGroup_ = getControl("FacebookButtonGroup", true);
    facebookReward_ = getControl("FacebookRewardGroup", true);
    smBuyButton_ = std::dynamic_pointer_cast<ui::Button>(getControl("SmBuyButton", true));
    homeArea_ = getControl("HomeArea", true);
}

void SlotsTemplateControlsView::layoutComplete() {
    ControlsView::layoutComplete();
    // The side bars stay hidden during the tutorial (each screen shows itself once loaded,
    // before its host completes).
    const bool inTutorial = player_ && player_->ftue;
    for (const auto& bar : {tournamentSideBar_, deluxeSideBar_})
        if (bar) bar->setVisible(!inTutorial);
    setVisible(winAmountPopup_, false);
    setVisible(freeSpinsPopup_, false);
    // The counter's interface is not itself used as an event source, so it is cast across to the
    // dispatcher. If the cast fails, no listener is attached and the end of a count does not fire
    // targetReachedSignal from here.
    if (auto counter = std::dynamic_pointer_cast<EventDispatcher>(winOdometer_)) {
        listenerManager().addEventListener<Event>(*counter, Event::COMPLETE, [this](Event&) { targetReached_->dispatch(); });
    }
    if (spinButton_) spinButton_->setIsLongPressEnabled(true);
    for (const char* counter : {"FreeSpinsRemaining", "FreeSpinsTotal", "PicksUsed", "PicksTotal"}) {
        if (auto label = getLabel(counter, true)) label->setText("0");
    }
    setVisible(pickWinAmountPopup_, false);
    hidePickWinAmountAnimation();
    setVisible(picksPopup_, false);
    hidePickControls();

    // Without a spec the two flags are written as false and the theme as null, so the context
    // still receives all three values.
    setContextValue("isInTournament", Value(spec_ && spec_->tournament));
    setContextValue("pickBonusIsWheel", Value(spec_ && spec_->pickBonusIsWheel));
    setContextValue("theme", spec_ ? Value(spec_->theme()) : Value::null());
    showControls();
    hideSkipButton();
    setLines(spec_ ? spec_->paylineCount() : 0);
    initDefaultLineBet();

    // The bar's own count-up table, until a game screen gives its theme's.
    const auto bundle = resourceBundle();
    const auto table = bundle ? bundle->getJSON("Bangups") : nullptr;
    for (const auto& counter : {winOdometer_, pickOdometer_}) {
        if (!counter) continue;
        counter->setSoundManager(localSoundManager());
        if (table) counter->setBangups(table->data());
        // The total is asked for at the time of the call, not captured now, so a counter sees bet
        // changes made later.
        counter->setTotalBetAmountProvider([this] { return getTotalBet(); });
    }
}

// Call it after layoutComplete, which puts the bar's own sound manager back and, if it has one,
// its own table. The total-bet provider set there is left in place.
void SlotsTemplateControlsView::setBangups(const Value& bangups, std::shared_ptr<MiniSoundManager> soundManager) {
    for (const auto& counter : {winOdometer_, pickOdometer_}) {
        if (!counter) continue;
        counter->setSoundManager(soundManager);
        counter->setBangups(bangups);
    }
}

void SlotsTemplateControlsView::removeFromStage() {
    // Tweens are completed before the purge, and all of it precedes the base's removal. Clearing
    // the pointer makes a repeated call skip this block.
    if (scheduler_) {
        scheduler_->completeAllTweens(true);
        scheduler_->purge();
        scheduler_ = nullptr;
        if (mainScheduler_) mainScheduler_->killMiniProcessManager(SCHEDULER);
    }
    ControlsView::removeFromStage();
}

// --- Bet state ---

int32_t SlotsTemplateControlsView::validLineBetCount() const {
    // Signed on purpose: setBetIndex subtracts 1, and an empty list must give -1 there.
    return player_ ? static_cast<int32_t>(player_->validLineBets.size()) : 0;
}

double SlotsTemplateControlsView::validLineBetAt(int32_t index) const {
    // The range test also covers a missing player, whose count is 0, so player_ is not
    // dereferenced then. With 5 bets, index 4 is the last one answered; index 5 is reported as "5
    // of 5" and gives 0.
    if (index >= 0 && index < validLineBetCount()) return player_->validLineBets[static_cast<size_t>(index)];
    reportClientError("No valid line bet at index " + std::to_string(index) + " of " +
                      std::to_string(validLineBetCount()));
    return 0;
}

std::vector<double> SlotsTemplateControlsView::validLineBets() const {
    return player_ ? player_->validLineBets : std::vector<double>{};
}

// Prefers an exact match, then clamps to the ends, then rounds up to the next bet; the last two
// steps count on an ascending list. With bets 1, 5, 10 and 25, a wanted 5 gives index 1, 7 gives
// 2, 30 gives 3 and 0 gives 0.
int32_t SlotsTemplateControlsView::getDefaultLineBetIndex() const {
    const int32_t count = validLineBetCount();
    if (count == 0) return 0;
    const double wanted = player_->defaultLineBet;
    const auto& bets = player_->validLineBets;
    for (int32_t i = 0; i < count; ++i)
        if (bets[static_cast<size_t>(i)] == wanted) return i;
    // Written as a negation so that a wanted bet that is not a number also ends at the first
    // index.
    if (!(wanted > bets.front())) return 0;
    if (wanted >= bets.back()) return count - 1;
    for (int32_t i = 0; i < count; ++i)
        if (bets[static_cast<size_t>(i)] >= wanted) return i;
    // Reached only if the last bet is not a number; otherwise it exceeds the wanted bet here and
    // the loop has returned.
    return count - 1;
}

// setBetIndex leaves the line bet alone, so the bet is set separately from the same index;
// otherwise lineBet and selectedLineBet would disagree. With an empty list the index is 0 and the
// bet becomes 0, with one error report.
void SlotsTemplateControlsView::initDefaultLineBet() {
    const int32_t index = getDefaultLineBetIndex();
    setBetIndex(index);
    setLineBet(validLineBetAt(index));
    setLines(spec_ ? spec_->paylineCount() : 0);
}

// The index is stored as given, without clamping. With 5 bets, index 0 turns only the lower button
// off and index 4 only the raise button. For an empty list last is -1, and the extra test keeps
// the lower button off even at a positive index.
void SlotsTemplateControlsView::setBetIndex(int32_t index) {
    betIndex_ = index;
    const int32_t last = validLineBetCount() - 1;
    setButtonEnabled(lowerBetButton_, index > 0 && last >= 0);
    setButtonEnabled(raiseBetButton_, index < last);
}

// Tells the banner only when eligibility changes, except that a previous bet of 0 counts as no bet
// yet and is followed by a call either way. With a minimum of 10: 0 to 5 reports not eligible, 5
// to 10 eligible, 10 to 25 nothing, 25 to 5 not eligible.
void SlotsTemplateControlsView::setLineBet(double bet) {
    const double previous = lineBet_;
    lineBet_ = bet;
    setTotalBetContextVariable();
    if (!spec_ || !spec_->hasProgressives) return;
    auto banner = progressiveBanner();
    if (!banner) return;
    const double minimum = spec_->minProgressiveBet;
    const bool eligible = bet >= minimum;
    if (previous == 0) {
        eligible ? banner->onEligible() : banner->onNotEligible();
    } else if (previous >= minimum && !eligible) {
        banner->onNotEligible();
    } else if (!(previous >= minimum) && eligible) {
        banner->onEligible();
    }
}

// The number of lines does not enter the total, which rests on the spec's multiplier; the text is
// merely written again.
void SlotsTemplateControlsView::setLines(int32_t lines) {
    lines_ = lines;
    setTotalBetContextVariable();
}

// A line bet of 50 with a multiplier of 20 gives 1000; without a spec the multiplier is 1.
double SlotsTemplateControlsView::getTotalBet() const { return lineBet_ * (spec_ ? spec_->betMultiplier : 1); }

// A bet passed in is only displayed and lineBet_ stays, so getTotalBet can differ from the text
// until the next refresh. That is also why the product is worked out here and not taken from
// getTotalBet.
void SlotsTemplateControlsView::setTotalBetContextVariable(std::optional<double> lineBet) {
    const double bet = lineBet && !std::isnan(*lineBet) ? *lineBet : lineBet_;
    const std::string text = LocUtil::numberToCurrency(bet * (spec_ ? spec_->betMultiplier : 1), false, false, 5, 1);
    setContextValue("totalBet", Value(text));
    if (totalBetText_) totalBetText_->setText(text);
}

bool SlotsTemplateControlsView::canChangeBet() const {
    // All four must hold. The spin and bet flag starts false and the free-spin and pick flags
    // start true, so a new bar refuses bet changes until these have been switched.
    return gameControlsShown_ && spinBetControlsEnabled_ && !freeSpinControlsVisible_ && !pickControlsVisible_;
}

}  // namespace lumi
