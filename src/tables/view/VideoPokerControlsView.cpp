/*
 * Keeps the video poker machine's bet and works its control bar. Injection creates the sub-views,
 * postConstruct finds the spec, and layoutComplete sets the first bet. A change of level or coins
 * runs through setLineBet to setTotalBetContextVariable, which updates the odometer and then sends
 * the total. The bar's own scheduler is made in addedToStage, dropped in removeFromStage, and
 * carries the info message animations. Buttons or an odometer that the layout lacks stay null and
 * are passed over.
 */
#include "tables/view/VideoPokerControlsView.h"

#include <algorithm>
#include <cmath>

#include "controls/ui/controls/LocLabel.h"
#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "lobby/view/sideBar/DeluxeSideBarView.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/PlayerModel.h"
#include "social/view/RateAppView.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/util/VideoPokerUtil.h"
#include "tables/view/TournamentSideBarSlot.h"

namespace lumi {
namespace {

constexpr const char* kVideoPokerSpec = "VideoPokerSpec";

// Gives null both when no control has the tag and when the control is of another type.
template <typename T>
std::shared_ptr<T> tagged(BaseLayoutView& view, std::string_view tag) {
    return std::dynamic_pointer_cast<T>(view.getControlByTag(tag, true));
}

void showButton(const std::shared_ptr<ui::Button>& button, bool visible) {
    if (button) button->setVisible(visible);
}

void setEnabled(const std::shared_ptr<ui::Button>& button, bool enabled) {
    if (button) button->setIsEnabled(enabled);
}

}  // namespace

// The signals exist from construction, so listeners can connect before the layout loads and a bet
// can be dispatched without a null test.
VideoPokerControlsView::VideoPokerControlsView(int32_t specId)
    : specId_(specId),
      betAmountSet_(std::make_shared<BaseSignal>("betAmountSetSignal")),
      dealPressed_(std::make_shared<BaseSignal>("dealButtonSignal")),
      drawPressed_(std::make_shared<BaseSignal>("drawButtonSignal")),
      lowerBet_(std::make_shared<BaseSignal>("lowerBetSignal")),
      raiseBet_(std::make_shared<BaseSignal>("raiseBetSignal")) {
    setName(NAME);
    setLayoutName(LAYOUT);
}

VideoPokerControlsView::~VideoPokerControlsView() = default;

void VideoPokerControlsView::inject(Injector& in) {
    ControlsView::inject(in);
    in.fill(specs_);
    in.fill(errors_);
    in.fill(player_);
    in.fill(mainScheduler_);
    // After the base's six, once: this library links those of the four, so they are made here
    // and not by name.
    if (levelUp_) return;
    levelUp_ = std::make_shared<SimpleLevelUpView>();
    rateApp_ = std::make_shared<RateAppView>();
    sideBar_ = std::make_shared<DeluxeSideBarView>();
    addSubView("LevelUp", levelUp_);
    addSubView("RateUs", rateApp_);
    // Null while another screen holds the tournament bar; the remaining sub-view is added all the
    // same.
    tournamentSideBar_ = makeTournamentSideBar(in, NAME, SIDE_BAR_SPEC_ID);
    if (tournamentSideBar_) addSubView("TournamentSideBar", tournamentSideBar_);
    addSubView("SideBar", sideBar_);
}

void VideoPokerControlsView::postConstruct() {
    ControlsView::postConstruct();
    // Needs specs_ from inject. A spec that is already set is kept; if none is found, the bet
    // lookup is passed a null spec.
    if (!spec_ && specs_) spec_ = specs_->getSpecAs<VideoPokerSpec>(kVideoPokerSpec, specId_);
}

// --- Stage and layout ---

void VideoPokerControlsView::addedToStage() {
    ControlsView::addedToStage();
    if (mainScheduler_ && !scheduler_) scheduler_ = mainScheduler_->createMiniProcessManager(SCHEDULER);
}

void VideoPokerControlsView::removeFromStage() {
    // Tweens are completed before the purge, which would otherwise drop them midway. The main
    // scheduler then gives up the instance, and the null lets the next addedToStage make a new
    // one.
    if (scheduler_) {
        scheduler_->completeAllTweens(true);
        scheduler_->purge();
        if (mainScheduler_) mainScheduler_->killMiniProcessManagerInstance(scheduler_.get());
        scheduler_ = nullptr;
    }
    ControlsView::removeFromStage();
}

void VideoPokerControlsView::collectControls() {
    ControlsView::collectControls();
    drawButton_ = tagged<ui::Button>(*this, "DrawButton");
    dealButton_ = tagged<ui::Button>(*this, "DealButton");
    lowerBetButton_ = tagged<ui::Button>(*this, "LowerBetButton");
    raiseBetButton_ = tagged<ui::Button>(*this, "RaiseBetButton");
    helpButton_ = tagged<ui::Button>(*this, "HelpButton");
    totalBetText_ = tagged<IOdometer>(*this, "TotalBet");
}

// The total bet is sent twice here: initLineBetFromLevel dispatches it, then setActiveLine(1)
// looks the line bet up again and dispatches the total for one coin. The second value is the one
// that stands.
void VideoPokerControlsView::layoutComplete() {
    ControlsView::layoutComplete();
    showDealButton();
    initLineBetFromLevel(playerLevel());
    setActiveLine(1);
}

double VideoPokerControlsView::playerLevel() const { return player_ ? player_->level() : 1; }

// --- Bet ---

void VideoPokerControlsView::setActiveLine(int32_t coins) {
    activeLine_ = coins;
    // Looks the line bet up again for the player's present level, which also sends the new total;
    // a bet given through setLineBet is replaced here.
    initLineBetFromLevel(playerLevel());
}

void VideoPokerControlsView::setLineBet(int32_t bet) {
    lineBet_ = bet;
    setTotalBetContextVariable();
}

void VideoPokerControlsView::initLineBetFromLevel(double level) {
    // Casting a negative, too large or non-finite double to uint32_t is undefined, so the level is
    // cut and bounded first: 7.9 gives 7, while -3 and NaN give 0.
    const double whole = std::isfinite(level) ? std::clamp(std::trunc(level), 0.0, 4294967295.0) : 0.0;
    setLineBet(VideoPokerUtil::getValidLineBetsByLevel(static_cast<uint32_t>(whole), spec_.get(), errors_.get()));
}

// A line bet of 100 with 5 coins gives 500; 1,000,000,000 with 5 coins wraps to 705,032,704.
int32_t VideoPokerControlsView::totalBet() const {
    // Wraps as a 32-bit whole number would, rather than overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(lineBet_) * static_cast<uint32_t>(activeLine_));
}

void VideoPokerControlsView::setTotalBetContextVariable() {
    const int32_t total = totalBet();
    if (totalBetText_) totalBetText_->setValue(total);
    betAmountSet_->dispatch(ValueList{Value(double(total))});
}

// --- Buttons ---

void VideoPokerControlsView::showDealButton() {
    showButton(dealButton_, true);
    showButton(drawButton_, false);
}

void VideoPokerControlsView::hideDealButton() {
    showButton(dealButton_, false);
    showButton(drawButton_, true);
}

// Both are switched, the hidden one too, so swapping Deal and Draw later needs no second call.
void VideoPokerControlsView::enablePlayButtons() {
    setEnabled(dealButton_, true);
    setEnabled(drawButton_, true);
}

void VideoPokerControlsView::disablePlayButtons() {
    setEnabled(dealButton_, false);
    setEnabled(drawButton_, false);
}

void VideoPokerControlsView::enableBetButtons() {
    setEnabled(raiseBetButton_, true);
    setEnabled(lowerBetButton_, true);
}

void VideoPokerControlsView::disableBetButtons() {
    setEnabled(raiseBetButton_, false);
    setEnabled(lowerBetButton_, false);
}

void VideoPokerControlsView::showInfoMessage(int32_t id, std::shared_ptr<Translation> translation,
                                             std::vector<Value> parameters) {
    // One name serves for the label, its animation and the scheduler entry, so the layout must
    // name label and animation alike. An id other than 2 goes to "infoMessage1".
    const char* name = id == 2 ? "infoMessage2" : "infoMessage1";
    auto label = std::dynamic_pointer_cast<LocLabel>(getControl(name, true));
    if (!label) return;
    label->setTranslation(std::move(translation));
    label->setData(std::move(parameters));
    label->setVisible(true);
    // A message still playing under this name is finished before the new run starts, so two runs
    // do not compete for the same label and entry.
    if (scheduler_ && scheduler_->hasAnimation(name)) scheduler_->completeTween(name, true);
    auto played = playAnimation(name);
    if (played && scheduler_) scheduler_->addTween(name, played);
}

}  // namespace lumi
