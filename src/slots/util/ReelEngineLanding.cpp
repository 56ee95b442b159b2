// The reel engine's spin and stop bookkeeping and the reel events a reel class raises.

#include <algorithm>
#include <exception>

#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "screen/view/BaseLayoutView.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/ReelEngine.h"

namespace lumi {

void ReelEngine::spin() {
    // The quick-stop state belongs to one spin. Without this reset, a quick stop asked for in the
    // last spin would carry over into the new one.
    quickStopRequested_ = false;
    quickStopEnabled_ = false;
    // A landing still waiting for its rules is abandoned with them: its late finish must not
    // stop the reels of this spin.
    dropLandingWait();
    // Until stop() stores a new name, reelSetName_ still holds the set that landed last, so this
    // is the moment to publish it as the previous one.
    if (const auto screen = screen_.lock()) screen->setContextValue("previousReelSetName", Value(reelSetName_));
    // Comes after the landing listener is dropped, so a finish raised from within this call could
    // not dispatch reelsStopped for the old landing.
    if (scriptEngine_) scriptEngine_->ignoreOutstandingRules();
}

// Keeps the result of the spin for the landing hooks, which run later and read reelSetName_ and
// window_ from here. The arguments are copied into members, so the caller's lists need not outlive
// the call.
void ReelEngine::stop(const std::string& reelSetName, const Window& window, const Value& windowContext,
                      const Outcomes& outcomes, const std::vector<int32_t>& stops, bool quickStop,
                      std::shared_ptr<MachineExtraInfo> machineExtraInfo, bool allowAnticipation) {
    quickStopRequested_ = quickStop;
    reelSetName_ = reelSetName;
    window_ = window;
    windowContext_ = windowContext;
    outcomes_ = outcomes;
    stops_ = stops;
    machineExtraInfo_ = std::move(machineExtraInfo);
    allowAnticipation_ = allowAnticipation;
    if (const auto screen = screen_.lock()) screen->setContextValue("currentReelSetName", Value(reelSetName_));
}

// The window is indexed row first, while the script takes reel before row. A window of 3 rows with
// 5 symbols gives 15 calls, starting with reel 0 row 0, then reel 1 row 0. The set name is stored
// even when there is no script or screen.
void ReelEngine::onSymbolsHit(const std::string& reelSetName, const Window& window) {
    reelSetName_ = reelSetName;
    const auto screen = screen_.lock();
    if (!scriptEngine_ || !screen) return;
    for (std::size_t row = 0; row < window.size(); ++row) {
        for (std::size_t reel = 0; reel < window[row].size(); ++reel) {
            scriptEngine_->symbolHit(*screen, reelSetName, window[row][reel], static_cast<int32_t>(reel),
                                     static_cast<int32_t>(row));
        }
    }
}

// --- hooks -----------------------------------------------------------------------------------

void ReelEngine::onReelsStarted() {
    if (signals.reelsStarted) signals.reelsStarted->dispatch();
    const auto screen = screen_.lock();
    if (scriptEngine_ && screen) scriptEngine_->reelsStarted(*screen);
}

void ReelEngine::onReelStopped(int32_t reel) {
    if (signals.reelStopped) signals.reelStopped->dispatch(reel);
    // Locked after the signal, so a screen released by a listener is noticed and the script is
    // skipped.
    const auto screen = screen_.lock();
    if (scriptEngine_ && screen) scriptEngine_->reelStopped(*screen, reelSetName_, reel);
}

void ReelEngine::onSymbolStopped(const std::shared_ptr<BaseSymbol>& symbol, int32_t reel, int32_t row) {
    const auto screen = screen_.lock();
    // The script is told the symbol's name, which comes from its spec; a symbol without one can't
    // be reported.
    if (!scriptEngine_ || !screen || !symbol || !symbol->spec) return;
    scriptEngine_->symbolStopped(*screen, reelSetName_, symbol->spec->name, reel, row);
}

// False means that no later finish is to be waited for, be it because script or screen is absent
// or because runRules left nothing running. onReelsStopped relies on this to decide who
// dispatches.
bool ReelEngine::runScriptEngineRules(std::string_view phase, const std::string& reelSetName, const Window& window,
                                      const std::vector<std::vector<int32_t>>& paylines) {
    const auto screen = screen_.lock();
    if (!scriptEngine_ || !screen) return false;
    return scriptEngine_->runRules(*screen, phase, reelSetName, window, paylines);
}

void ReelEngine::onReelsStopped(const std::optional<Outcomes>& outcomes) {
    const auto screen = screen_.lock();
    // Without the screen there is nothing to evaluate the script with: it is skipped.
    const std::shared_ptr<ScriptEngine> script = screen ? scriptEngine_ : nullptr;
    // No outcomes at all means neither win nor loss is reported, while an empty list counts as a
    // loss. One payout above 0 is enough for a win: 0, 0, 5 wins.
    if (script && outcomes) {
        const bool won = std::any_of(outcomes->begin(), outcomes->end(),
                                     [](const std::shared_ptr<SlotsOutcome>& o) { return o && o->payout > 0; });
        if (won) {
            script->allReelsStoppedWin(*screen, reelSetName_);
        } else {
            script->allReelsStoppedLoss(*screen, reelSetName_);
        }
    }
    if (script) script->allReelsStopped(*screen, reelSetName_);
    // Set before the rules run and before the signal goes out, so both find the engine already
    // stopped.
    reelState_ = std::string(STATE_STOPPED);
    dropLandingWait();
    if (!script) {
        dispatchReelsStoppedNextFrame();
        return;
    }
    // The rules may finish inside their own run (the finish fires before runRules returns) or
    // later; either way one dispatch stands for the landing.
    auto finished = std::make_shared<bool>(false);
    const std::weak_ptr<ReelEngine> self = weak_from_this();
    // Connected before the rules start, because a finish fired inside runRules would otherwise be
    // missed. The flag is shared with the handler, so it stays valid when the handler runs after
    // this method has returned.
    landingWait_ = script->finishedSignal.addOnce([self, finished] {
        *finished = true;
        if (const auto engine = self.lock()) engine->dispatchReelsStoppedNextFrame();
    });
    static const std::vector<std::vector<int32_t>> noPaylines;
    const bool running = runScriptEngineRules(ScriptEngine::PHASE_REELS_STOPPED, reelSetName_, window_,
                                              spec_ ? spec_->paylines() : noPaylines);
    if (running) return;
    dropLandingWait();
    // Nothing is running any more. If the finish fired during the run, the handler has already
    // dispatched; if not, no finish will come and the dispatch is made here.
    if (!*finished) dispatchReelsStoppedNextFrame();
}

// Also called when nothing is waiting, as on a first spin, so disconnecting an unused connection
// has to stay harmless.
void ReelEngine::dropLandingWait() { landingWait_.disconnect(); }

void ReelEngine::dispatchReelsStoppedNextFrame() {
    if (!signals.reelsStopped) return;
    try {
        signals.reelsStopped->dispatchAsync();
    } catch (const std::exception& e) {
        // Only without the application's scheduler, which every running screen has.
        if (ConsoleModel* console = ConsoleModel::instance())
            console->logError(std::string("SlotsReelsStopped: ") + e.what());
    }
}

}  // namespace lumi
