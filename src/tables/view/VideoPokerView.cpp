// The video poker screen's construction, set-up, parts, balance and passed-on calls.

#include "tables/view/VideoPokerView.h"

#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/view/ScreenServices.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/layout/extensions/VideoPokerCard3D.h"
#include "tables/layout/extensions/VideoPokerPaytable.h"
#include "tables/view/IVideoPokerControls.h"
#include "tables/view/VideoPokerControlsLink.h"

namespace lumi {
namespace {

// Builds a video poker screen around its control bar and carries it from injection to removal. The
// constructor obtains the bar as a view and a call interface, and bet queries and button switches
// go through that interface. Injection supplies the spec store and the main scheduler,
// post-construction looks the spec up, and resource registration fails the load if there was none.
// Layout completion caches the named parts for the result and button calls, while the balance
// reaches the layout as context values.
VideoPokerView::ControlsMaker& controlsMaker() {
    static VideoPokerView::ControlsMaker maker;
    return maker;
}

constexpr const char* kSpecKind = "VideoPokerSpec";

}  // namespace

void VideoPokerView::setControlsMaker(ControlsMaker maker) { controlsMaker() = std::move(maker); }

VideoPokerView::Controls VideoPokerView::makeControls(int32_t specId) {
    if (const auto& maker = controlsMaker()) return maker(specId);
    return VideoPokerControlsLink::make(specId);
}

VideoPokerView::VideoPokerView(int32_t specId, std::string screenName) : gameId_(specId) {
    // The screen's bundle carries its name.
    setName(std::move(screenName));
    setLayoutName(LAYOUT_NAME);
    controls_ = makeControls(specId);
    // Later calls dereference both halves without a null check, so a maker that leaves either one
    // empty is stopped here.
    if (!controls_.view || !controls_.calls) throw Error("The video poker screen needs a control bar", 0, "ArgumentError");
    addSubView(CONTROLS_HOST, controls_.view);
}

VideoPokerView::~VideoPokerView() = default;

void VideoPokerView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(specs_);
    in.fill(mainScheduler_);
}

void VideoPokerView::postConstruct() {
    if (specs_) spec_ = specs_->getSpecAs<VideoPokerSpec>(kSpecKind, gameId_);
    if (spec_) {
        // Set before the base's post-construction, so whatever that call reaches can already read
        // the theme name.
        themeName_ = spec_->themeName.empty() ? spec_->theme : spec_->themeName;
        BaseLayoutView::postConstruct();
    } else {
        ErrorReporting::current().reportClientError(
            "VideoPokerView", "No video poker spec " + std::to_string(gameId_) + " for the screen \"" + name() + "\"",
            std::nullopt, std::nullopt, Value::null());
    }
    // A monotonic reading serves for measuring elapsed time, not as a date.
    loadStartTime_ = ScreenServices::clock().monotonicMs();
}

void VideoPokerView::registerResources(const std::shared_ptr<ResourceBundle>&) {
    // Without its spec the machine cannot be built: the load fails and the screen goes.
    if (!spec_) throw Error("No video poker spec " + std::to_string(gameId_), 0, "Error");
}

void VideoPokerView::addedToStage() {
    // Without a main scheduler this stays null, and showResult then shows the banner without
    // blinking.
    if (mainScheduler_) windowScheduler_ = mainScheduler_->createMiniProcessManager(WINDOW_SCHEDULER);
}

void VideoPokerView::layoutComplete() {
    // The parts come first because hideResult works on the cached pointers; in the other order the
    // banner would keep the visibility the layout gave it.
    collectParts();
    hideResult();
}

std::shared_ptr<DisplayObject> VideoPokerView::part(std::string_view name) {
    // A part may sit at any depth of the machine's layout.
    if (auto control = getControl(name)) return control;
    return getChildByNameR(name);
}

void VideoPokerView::collectParts() {
    // Emptied first, so that collecting again replaces the cards instead of appending to them.
    cards_.clear();
    if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(part("Cards"))) {
        for (int i = 0; i < holder->numChildren(); ++i) {
            auto slot = std::dynamic_pointer_cast<DisplayObjectContainer>(holder->getChildAt(i));
            auto card = slot ? std::dynamic_pointer_cast<VideoPokerCard3D>(slot->getChildByName("Card")) : nullptr;
            // A child without a card leaves no gap: cards in children 0, 2 and 3 end up at indices
            // 0, 1 and 2.
            if (!card) continue;
            card->setAssetMediator(assetMediator());
            cards_.push_back(std::move(card));
        }
    }
    result_ = part("Result");
    // The casts yield null for a part of another type, which is then treated like an absent one.
    resultLabel_ = std::dynamic_pointer_cast<ui::Label>(part("ResultText"));
    totalWon_ = part("TotalWon");
    winLabel_ = std::dynamic_pointer_cast<ui::Label>(part("WinText"));
    paytable_ = std::dynamic_pointer_cast<VideoPokerPaytable>(part("VideoPokerPaytable"));
    selectBetButtons_.clear();
    const int buttons = getControlGroupLength("SelectBet");
    for (int i = 0; i < buttons; ++i) {
        if (auto button = getButtonFromGroup("SelectBet", i, true)) selectBetButtons_.push_back(std::move(button));
    }
}

// The scheduler pointer is released last, since the main scheduler identifies the instance by it.
// Once it is null a second removal skips the block, and resultBlinking answers false.
void VideoPokerView::removeFromStage() {
    blinkCall_.reset();
    if (windowScheduler_) {
        windowScheduler_->completeAllTweens(true);
        windowScheduler_->purge();
        // Only this screen's own: a newer screen that took the name keeps its scheduler.
        if (mainScheduler_) mainScheduler_->killMiniProcessManagerInstance(windowScheduler_.get());
        windowScheduler_.reset();
    }
}

// --- The bar's bet ---

int32_t VideoPokerView::activeLine() const { return controls_.calls->activeLine(); }
int32_t VideoPokerView::lineBet() const { return controls_.calls->lineBet(); }

// --- The balance ---

void VideoPokerView::setTotalChips(double value, bool force) {
    // With 1000 shown and a line bet of 25, 1025 rises by exactly one bet and takes 1, 1026 takes
    // 3, and 900 takes 0. A repeated 1000 returns here unless forced, which sends it again with
    // time 0.
    if (value == shownBalance_ && !force) return;
    double time = 1;
    if (value < shownBalance_ || force) {
        time = 0;
    } else if (value - shownBalance_ > lineBet()) {
        time = 3;
    }
    // The timing goes out before the amount, so a count started by the new amount finds its own
    // time and not the previous one.
    setContextValue("totalCreditsTime", Value(time));
    setContextValue("totalCreditsDigitSpeed", Value(0.1));
    setContextValue("totalCredits", Value(value));
    shownBalance_ = value;
}

// --- Passed on ---

void VideoPokerView::setVolume(std::string_view sound, double volume) { setVolumeOnSound(sound, volume); }
void VideoPokerView::enablePlayButtons() { controls_.calls->enablePlayButtons(); }
void VideoPokerView::disablePlayButtons() { controls_.calls->disablePlayButtons(); }

void VideoPokerView::enableBetButtons() {
    // The list is empty until the layout is complete; before that only the bar's buttons change.
    for (const auto& button : selectBetButtons_) button->setIsEnabled(true);
    controls_.calls->enableBetButtons();
}

void VideoPokerView::disableBetButtons() {
    for (const auto& button : selectBetButtons_) button->setIsEnabled(false);
    controls_.calls->disableBetButtons();
}

void VideoPokerView::playSound(std::string_view soundId) {
    // Without a local sound manager the request is dropped, so showResult can ask for its sounds
    // unconditionally.
    if (localSoundManager()) localSoundManager()->playSoundFromList(soundId);
}

}  // namespace lumi
