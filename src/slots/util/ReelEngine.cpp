// The reel engine's settings, set-up, reel sets, geometry and life cycle.

#include "slots/util/ReelEngine.h"

#include <algorithm>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/inject/Injector.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "slots/util/SlotsSymbolMatchedSignal.h"

namespace lumi {
// Settings are found by these strings, so renaming one breaks the data that uses it. The symbol
// sizes go through their setters, which keeps the halves in step, and the stop order goes through
// its Value form. The table is built once, on the first call.
const ClassInfo& ReelEngine::classInfo() {
    using R = ReelEngine;
    static const ClassInfo info =
        RecordClass<R>("util.ReelEngine")
            .implements(IDataModel::classInfo())
            .field("defaultSpinTime", &R::defaultSpinTime)
            .field("msBetweenReelStops", &R::msBetweenReelStops)
            .field("msBetweenFreeSpins", &R::msBetweenFreeSpins)
            .accessor("symbolWidth", &R::symbolWidth, &R::setSymbolWidth)
            .accessor("symbolHeight", &R::symbolHeight, &R::setSymbolHeight)
            .field("vGap", &R::vGap)
            .field("hGap", &R::hGap)
            .field("enableFakeAnticipation", &R::enableFakeAnticipation)
            .field("visibleRowCountPadding", &R::visibleRowCountPadding)
            .field("columnHeights", &R::columnHeights)
            .field("columnOffsets", &R::columnOffsets)
            .accessor("reelSetStopOrder", &R::reelSetStopOrderValue, &R::setReelSetStopOrderValue)
            .field("reelMatches", &R::reelMatches)
            .field("reelLocks", &R::reelLocks)
            .field("swapWildSymbolImageName", &R::swapWildSymbolImageName)
            .field("symbolSortTieBreaker", &R::symbolSortTieBreaker)
            .accessor("windowHeight", &R::windowHeight, &R::setWindowHeight)
            .build();
    return info;
}

// An empty factory is replaced here, so later code can call symbolClass_ without testing it.
ReelEngine::ReelEngine(SymbolFactory symbolClass) : symbolClass_(std::move(symbolClass)) {
    if (!symbolClass_) symbolClass_ = [] { return std::make_shared<BaseSymbol>(); };
}

// An engine that is dropped without destroy still ends its wait for the script's finished signal.
ReelEngine::~ReelEngine() { landingWait_.disconnect(); }

// --- settings --------------------------------------------------------------------------------

void ReelEngine::setSymbolWidth(int32_t width) {
    symbolWidth_ = width;
    // Dividing by 2.0 keeps the half pixel of an odd size: 135 gives 67.5, where integer division
    // would give 67.
    halfSymbolWidth_ = width / 2.0;
}

void ReelEngine::setSymbolHeight(int32_t height) {
    symbolHeight_ = height;
    halfSymbolHeight_ = height / 2.0;
}

// The pointer leads into the map held by reelSetStopOrder, so it goes stale when that setting is
// replaced or cleared. Null covers both an unset order and a name without an entry.
const std::vector<int32_t>* ReelEngine::stopOrderFor(const std::string& reelSetName) const {
    if (!reelSetStopOrder) return nullptr;
    const auto found = reelSetStopOrder->find(reelSetName);
    return found == reelSetStopOrder->end() ? nullptr : &found->second;
}

// Null means the order was never set, while a set but empty order gives an empty object. The
// setter keeps the two apart in the same way, so a value read here can be written back.
Value ReelEngine::reelSetStopOrderValue() const {
    if (!reelSetStopOrder) return Value::null();
    auto out = Object::make();
    for (const auto& [name, reels] : *reelSetStopOrder) {
        auto list = Array::make();
        for (const int32_t reel : reels) list->push(Value(reel));
        out->set(name, Value(list));
    }
    return Value(out);
}

void ReelEngine::setReelSetStopOrderValue(const Value& value) {
    if (value.isNullish()) {
        reelSetStopOrder.reset();
    } else {
        reelSetStopOrder = ValueCodec<StopOrder>::fromValue(value);
    }
}

// --- set-up ----------------------------------------------------------------------------------

void ReelEngine::inject(Injector& in) {
    in.fill(signals.reelsStarted, "SlotsReelsStarted");
    in.fill(signals.reelStopped, "SlotsReelStopped");
    in.fill(signals.reelsStopped, "SlotsReelsStopped");
    in.fill(signals.nudgesComplete, "SlotsNudgesComplete");
    in.fill(signals.anticipation, "SlotsAnticipation");
    in.fill(signals.fakeAnticipation, "SlotsFakeAnticipation");
    in.fill(signals.symbolMatched, "SlotsSymbolMatched");
}

void ReelEngine::initialize(Containers clipContainers, const std::shared_ptr<BaseLayoutView>& screen,
                            const std::shared_ptr<ProcessManager>& mainScheduler, std::shared_ptr<ResourceBundle> bundle,
                            std::shared_ptr<MiniSoundManager> soundManager) {
    clipContainers_ = std::move(clipContainers);
    screen_ = screen;
    mainScheduler_ = mainScheduler;
    resourceBundle_ = std::move(bundle);
    soundManager_ = std::move(soundManager);
    // Without a main scheduler this call creates no schedulers, which is why pause, resume and
    // destroy test the pointers. The engine holds the main scheduler weakly and has to lock it
    // again in destroy.
    if (mainScheduler) {
        reelScheduler_ = mainScheduler->createMiniProcessManager(REELS_SCHEDULER);
        symbolScheduler_ = mainScheduler->createMiniProcessManager(SYMBOLS_SCHEDULER);
    }
}

// The order matters: onSpecSet may rely on the spec and the column heights, and onReelSet, reached
// through setReelSet, may rely on what onSpecSet prepared. A null spec is stored and ends the
// call, leaving the heights and the selected set as they were.
void ReelEngine::setSpec(std::shared_ptr<SlotMachineSpec> spec) {
    spec_ = std::move(spec);
    if (!spec_) return;
    // Heights that came from the settings win over the spec. Otherwise each reel gets the window
    // height, so 5 reels and 3 rows give five entries of 3. Once filled, the list is also kept for
    // a later spec. The max stops a negative reel count from turning into a huge size.
    if (columnHeights.empty()) columnHeights.assign(static_cast<std::size_t>(std::max(0, spec_->numReels())), spec_->windowHeight);
    onSpecSet();
    setReelSet(0);
}

// --- reel sets and geometry ------------------------------------------------------------------

void ReelEngine::setReelSet(int32_t index) {
    // The negative test has to come before the cast, which would turn -1 into a very large index.
    if (!spec_ || index < 0 || static_cast<std::size_t>(index) >= spec_->reelData.size()) return;
    // The old set is saved before it is overwritten, since onReelSet may read both. Selecting the
    // current index again is not skipped: the previous set then equals the current one and the
    // hook still runs.
    previousReelSetIndex_ = reelSetIndex_;
    previousReelSet_ = reelSet_;
    reelSetIndex_ = index;
    reelSet_ = spec_->reelData[static_cast<std::size_t>(index)];
    onReelSet();
}

// The index is checked against the containers given to initialize, not against the spec's reel
// sets, so a set can exist without a container. After destroy the list is empty and each index
// gives null.
std::shared_ptr<DisplayObjectContainer> ReelEngine::getClipContainer(int32_t reelSetIndex, int32_t) {
    if (reelSetIndex < 0 || static_cast<std::size_t>(reelSetIndex) >= clipContainers_.size()) return nullptr;
    return clipContainers_[static_cast<std::size_t>(reelSetIndex)];
}

double ReelEngine::getReelX(int32_t, int32_t) { return 0; }
double ReelEngine::getReelY(int32_t, int32_t) { return 0; }

// A reel outside the list has 0 rows, which getWindowOffset has to cope with.
int32_t ReelEngine::columnHeight(int32_t reelIndex) const {
    if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= columnHeights.size()) return 0;
    return columnHeights[static_cast<std::size_t>(reelIndex)];
}

// Measures how far the window's height departs from the column's, as a share of the column. With
// symbolHeight 135, vGap 0 and 2 rows the column is 270 pixels; a window of 405 gives 1 - 405 /
// 270 = -0.5, and a window of 270 gives 0.
double ReelEngine::getWindowOffset(int32_t reelIndex) {
    const int32_t rows = columnHeight(reelIndex);
    // Gaps lie only between rows, hence rows - 1. The casts make the sums run in double, so large
    // sizes cannot overflow an int.
    const double column = static_cast<double>(symbolHeight_) * rows + static_cast<double>(vGap) * (rows - 1);
    // Without a window, or without a column to fit into it, nothing is shifted.
    if (!(column > 0) || std::isnan(windowHeight_)) return 0;
    return 1 - windowHeight_ / column;
}

void ReelEngine::initializeReelLocks(const std::optional<std::vector<int32_t>>& locks) {
    if (!locks || locks->empty()) {
        reelLocks.clear();
        return;
    }
    reelLocks = *locks;
    // Sorting keeps the ascending order promised for reelLocks whatever order the caller used.
    // Duplicates stay: {3, 0, 3} becomes {0, 3, 3}.
    std::sort(reelLocks.begin(), reelLocks.end());
}

void ReelEngine::initializeReelMatches(int32_t size, int32_t defaultValue) {
    // Replaces the whole list, so no match from an earlier spin survives. A negative size gives an
    // empty list.
    reelMatches.assign(static_cast<std::size_t>(std::max(0, size)), defaultValue);
}

// --- hooks and operations that are empty in the base ------------------------------------------

void ReelEngine::onSpecSet() {}
void ReelEngine::onReelSet() {}
void ReelEngine::onSymbolSet(bool) {}
void ReelEngine::advanceTime(double) {}
void ReelEngine::nudgeReels(const std::vector<int32_t>&) {}
void ReelEngine::setReels(const Window&) {}
void ReelEngine::refreshReels() {}
void ReelEngine::hideReels() {}
std::shared_ptr<BaseSymbol> ReelEngine::getVisibleSymbolDisplayObject(int32_t, int32_t) { return nullptr; }
void ReelEngine::replaceVisibleSymbolDisplayObject(const std::shared_ptr<BaseSymbol>&, std::optional<int32_t>) {}
void ReelEngine::hideSymbolsOnReel(int32_t, double) {}
void ReelEngine::insertSymbolAtPosition(const std::shared_ptr<BaseSymbol>&, int32_t, int32_t, double) {}
void ReelEngine::replaceVisibleSymbol(const std::shared_ptr<Symbol>&, const std::shared_ptr<Symbol>&, int32_t) {}
void ReelEngine::animateVisibleSymbolsByName(const std::vector<std::string>&, const std::string&, int32_t,
                                             std::optional<std::string>) {}
void ReelEngine::animateVisibleSymbolsByNameAndRow(const std::vector<std::string>&, const std::string&, int32_t,
                                                   const std::string&) {}

// --- life cycle ------------------------------------------------------------------------------

void ReelEngine::pause() {
    // The symbol scheduler is left running, so work on it goes on while the reels are held.
    if (reelScheduler_) reelScheduler_->pause();
}

void ReelEngine::resume() {
    if (reelScheduler_) reelScheduler_->resume();
}

// The landing wait is dropped first, before the state it belongs to is taken apart. Pools,
// containers and the script engine are emptied or reset as they are released, so a second call
// finds nothing left in them to dispose.
void ReelEngine::destroy() {
    dropLandingWait();
    clipContainers_.clear();
    stopAllAnimationSymbols();
    clearAllInstantiatedStyles();
    // Only free symbols are reached here; those still shown on reels are for the reel class to
    // release. The pooled mark is cleared before dispose, so a symbol is no longer marked as
    // pooled while it is being disposed.
    for (auto& pool : pools_) {
        for (auto& [key, stack] : pool) {
            for (const auto& symbol : stack) {
                symbol->pooled_ = false;
                symbol->dispose();
            }
        }
    }
    pools_.clear();
    if (scriptEngine_) scriptEngine_->dispose();
    scriptEngine_.reset();
    // Killing by instance leaves alone the schedulers of an engine that took the names over. The
    // killed ones stay readable (empty and off the clock), so a reel class may still halt them.
    const auto main = mainScheduler_.lock();
    // The loop works on copies of the two pointers and the members are not reset, which is what
    // keeps the schedulers readable afterwards.
    for (const auto& scheduler : {reelScheduler_, symbolScheduler_}) {
        if (!scheduler) continue;
        if (main) main->killMiniProcessManagerInstance(scheduler.get());
        // Purging does not depend on the main scheduler, so the tasks are dropped even when that
        // one is already gone.
        scheduler->purge();
    }
}

// --- console ---------------------------------------------------------------------------------

void ReelEngine::debug(std::string_view line) {
    // Without a console the line is simply dropped, so callers need no test of their own.
    if (ConsoleModel* console = ConsoleModel::instance()) console->logDebug(line);
}

void ReelEngine::trace(std::string_view line) {
    if (ConsoleModel* console = ConsoleModel::instance()) console->logTrace(line);
}

// For example, handler "play", class "Act", set "Base", symbol "Wild", reel 2 and row 1 give
// "play(Act, Base, Wild, 2, 1)".
void ReelEngine::traceHandler(std::string_view handler, std::string_view actionClass, const std::string& reelSet,
                              const std::string& symbol, int32_t reel, int32_t row) {
    std::string line(handler);
    line += "(";
    line += actionClass;
    line += ", " + reelSet + ", " + symbol + ", " + std::to_string(reel) + ", " + std::to_string(row) + ")";
    trace(line);
}

}  // namespace lumi
