// The slot screen during play: starting and stopping the reels, taking a spin answer in,
// landed bonus and scatter symbols, bet and balance changes, voice lines and the script hooks.

#include <algorithm>

#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/random/Random.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/ListenerManager.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/slots/MysterySymbolPositions.h"
#include "slots/dataModel/slots/ReelMatchInfo.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/AnticipationInfo.h"
#include "slots/util/DrumReel.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Drives one spin from the start of the reels to their stop and keeps the screen's context values
// in step with it. spin() clears what the last round left, takeBetResponse() stores the answer and
// runs the script rules on it, and stopWindow() then brings the reels to rest, or waits while a
// script holds them. Between spin() and the answer a quick stop is refused. As reels land, the
// anticipation counts decide whether a trigger is still within reach. The listeners registered at
// the end feed signals into these methods through weak references.
constexpr const char* DELAY_STOP_WINDOW = "delayStopWindow";
// A held stop is tried again this often until the reels may stop.
constexpr double STOP_RETRY_SECONDS = 2;
// Landed symbols of one kind needed for its trigger.
constexpr int32_t MATCHES_NEEDED = 3;

bool flagOf(const Value& value) { return value.asBool().value_or(false); }

}  // namespace

// --- Spinning and stopping ---

void SlotsTemplateView::spin() {
    // Drops a stop still waiting from the last round, which would otherwise halt the new spin on
    // the old window.
    if (spinScheduler_) spinScheduler_->removeByName(DELAY_STOP_WINDOW);
    bonusAnticipationCount_ = 0;
    freeSpinAnticipationCount_ = 0;
    // Stays off until takeBetResponse() has the new answer; before that there is nothing to stop
    // the reels on.
    allowQuickStop_ = false;
    if (spinScheduler_) {
        spinScheduler_->completeAllTweens(false);
        spinScheduler_->purge();
    }
    // The old highlight ends without its callback, because the new spin takes over from whatever
    // that would have started.
    killHighlightLines(true);
    controls_->quickBangBangupOdometer();
    if (reelEngine_) reelEngine_->spin();
    const auto& sounds = localSoundManager();
    if (!sounds) return;
    const auto mode = getContextValue("gameMode").asString();
    // The free-spin sound needs the spec's consent, the sound itself and the free-spin mode; if
    // any of them is missing the ordinary start sound plays.
    if (spec_ && spec_->useFreeSpinSpinSounds && sounds->hasSound("freeSpinStartSound") && mode && *mode == "freeSpin") {
        sounds->play("freeSpinStartSound");
    } else {
        sounds->play("spinStartSound");
    }
}

void SlotsTemplateView::onSymbolHit(const std::string& reelSetName, const Window& window) {
    if (reelEngine_) reelEngine_->onSymbolsHit(reelSetName, window);
}

void SlotsTemplateView::stopWindow(const std::string& reelSetName, const Window& window, const Value& windowContext,
                                   const std::vector<std::shared_ptr<SlotsOutcome>>& outcomes,
                                   const std::vector<int32_t>& stops, bool quickStop,
                                   std::shared_ptr<MachineExtraInfo> machineExtraInfo) {
    // Removing the named call first means that at most one stop is ever waiting, and that a newer
    // stop replaces an older one.
    if (spinScheduler_) spinScheduler_->removeByName(DELAY_STOP_WINDOW);
    if (keepReelsSpinning_) {
        // Held by the script: the same stop is asked again later, until it is let go.
        if (!spinScheduler_) return;
        std::weak_ptr<SlotsTemplateView> weak = self();
        // The waiting call keeps its own copies of the arguments, since the caller's references
        // are gone by then. Reels let go 5 seconds after the first request stop at the third
        // retry, after about 6.
        spinScheduler_->delayCallNamed(
            [weak, reelSetName, window, windowContext, outcomes, stops, quickStop, machineExtraInfo] {
                if (auto view = weak.lock())
                    view->stopWindow(reelSetName, window, windowContext, outcomes, stops, quickStop, machineExtraInfo);
            },
            STOP_RETRY_SECONDS, DELAY_STOP_WINDOW);
        return;
    }
    // Stored only once the stop really goes ahead, so a held stop leaves the earlier window in
    // place.
    window_ = window;
    if (quickStop && spinScheduler_) {
        spinScheduler_->completeAllTweens(false);
        spinScheduler_->purge();
    }
    if (reelEngine_) reelEngine_->stop(reelSetName, window, windowContext, outcomes, stops, quickStop, machineExtraInfo);
}

// Gives true if any one thing stands against a quick stop: a script's hold, no reel engine, an
// engine that does not allow it, or an answer not yet taken in.
bool SlotsTemplateView::keepReelsSpinning() const {
    return keepReelsSpinning_ || !reelEngine_ || !reelEngine_->quickStopEnabled() || !allowQuickStop_;
}

void SlotsTemplateView::scriptKeepReelsSpinning(SEKeepReelsSpinningAction&, const std::string&, const std::string&,
                                                int32_t, int32_t) {
    keepReelsSpinning_ = true;
}

void SlotsTemplateView::scriptLetReelsStop(SELetReelsStopAction&, const std::string&, const std::string&, int32_t,
                                           int32_t) {
    // Only clears the flag. The reels stop when the waiting call in stopWindow() next comes round,
    // which can take up to the retry time.
    keepReelsSpinning_ = false;
}

// --- The spin answer ---

void SlotsTemplateView::onBetResponse(const Value& response) {
    // A value that does not hold a bet response is ignored.
    if (auto record = response.asHost<SlotsBetResponse>()) takeBetResponse(*record);
}

// Puts the whole answer in place before the script rules run, because the rules may read the reel
// set names, the reel matches, the payout type and the mystery positions. The total win is
// published after them, and the quick stop is allowed last.
void SlotsTemplateView::takeBetResponse(SlotsBetResponse& response) {
    badIndexReported_ = false;
    setContextValue("currentReelSetName", Value(response.reelSetName));
    // The engine still has the reel set of the last spin here, so its name is the previous one.
    setContextValue("previousReelSetName", Value(reelEngine_ ? reelEngine_->reelSetName() : std::string()));
    if (auto drum = std::dynamic_pointer_cast<DrumReel>(reelEngine_); drum && response.symbolSubstitutions) {
        const auto& substitutions = *response.symbolSubstitutions;
        // Lists beyond the engine's reels are ignored: six lists on five reels use the first five.
        const std::size_t reels = std::min(substitutions.size(), static_cast<std::size_t>(drum->numReels()));
        for (std::size_t r = 0; r < reels; ++r) {
            for (const auto& [from, to] : substitutions[r]) drum->addToMyReplaces(from, to, static_cast<int32_t>(r));
        }
    }
    // Must come before the new matches are stored: it walks the engine's old list to find the
    // context flags to put back, and it drops the old match data.
    resetReelMatches();
    if (reelEngine_) reelEngine_->reelMatches.clear();
    if (auto matches = std::dynamic_pointer_cast<ReelMatchInfo>(response.machineExtraInfo)) {
        reelMatchInfo_ = matches;
        setContextValue("reelMatches", Value(matches));
        if (reelEngine_) reelEngine_->initializeReelMatches(static_cast<int32_t>(matches->matchTo.size()));
    }
    setContextPayoutType(response);
    // Assigned for every answer, so one without mystery positions clears those of the spin before.
    mysteryPositions_ = std::dynamic_pointer_cast<MysterySymbolPositions>(response.machineExtraInfo);
    if (scriptEngine_ && spec_) {
        scriptEngine_->runRules(*this, ScriptEngine::PHASE_RESPONSE_RECEIVED, response.reelSetName,
                                response.window.value_or(Window{}), spec_->paylines());
    }
    setContextValue("totalWinAmount", Value(response.payout));
    allowQuickStop_ = true;
}

void SlotsTemplateView::setContextPayoutType(const SlotsBetResponse& response) {
    // Set first, so that a spin without any win does not keep the type of the last one.
    setContextValue("PayoutType", Value("NoPayout"));
    for (const auto& outcome : response.outcomes) {
        if (!outcome) continue;
        // A bonus result or a jackpot settles the type and ends the search. Free spins and plain
        // wins only set it for now, and a later outcome may replace it.
        if (outcome->bonusResult) {
            setContextValue("PayoutType", Value("BonusPayout"));
            return;
        }
        if (outcome->outcome == SlotsBetResponse::JACKPOT_OUTCOME) {
            setContextValue("PayoutType", Value("ProgressivePayout"));
            return;
        }
        if (outcome->freeSpins > 0) {
            setContextValue("PayoutType", Value("FreeSpinsPayout"));
        } else if (outcome->payout > 0) {
            setContextValue("PayoutType", Value("SpinPayout"));
        }
    }
}

void SlotsTemplateView::reportBadIndex(const std::string& what) {
    // One report per spin answer is enough; takeBetResponse() clears the flag.
    if (badIndexReported_) return;
    badIndexReported_ = true;
    ErrorReporting::current().reportClientError("SlotsTemplateView", "Index out of range: " + what, std::nullopt,
                                                std::nullopt, Value::null());
}

// --- Landed bonus and scatter symbols ---

void SlotsTemplateView::onFakeAnticipation(int32_t reel, const Value& data) {
    const auto map = data.asObject();
    if (!map || !spec_) return;
    // Bonus and free spins keep separate counts, and a machine that lists no reels for a kind
    // passes null, which keeps that kind from showing anything.
    fakeAnticipationFor(reel, map->get("bonus"), bonusAnticipationCount_,
                        spec_->bonusSymbolReels.empty() ? nullptr : &spec_->bonusSymbolReels, true);
    fakeAnticipationFor(reel, map->get("freeSpin"), freeSpinAnticipationCount_,
                        spec_->scatterSymbolReels.empty() ? nullptr : &spec_->scatterSymbolReels, false);
}

// Counts the reel if it shows the symbol, then asks whether three can still be reached. Expects
// one call per landed reel, since a second call for the same reel would count it again; spin()
// sets the counts back to 0.
void SlotsTemplateView::fakeAnticipationFor(int32_t reel, const Value& list, int32_t& count,
                                            const std::vector<int32_t>* laterReels, bool bonus) {
    bool match = false;
    if (const auto entries = list.asArray()) {
        for (const Value& entry : entries->dense) {
            const auto info = entry.asHost<AnticipationInfo>();
            match = match || (info && info->col == reel);
        }
    }
    // A reel counts once, however many of the symbols it shows.
    if (match) ++count;
    if (count <= 0 || !laterReels) return;
    // With symbols possible on reels 0, 2 and 4, a hit on reel 0 gives 1 landed and 2 to come,
    // which is enough. A miss on reel 2 leaves 1 and 1, so the effect is hidden.
    const auto later = static_cast<int32_t>(
        std::count_if(laterReels->begin(), laterReels->end(), [reel](int32_t r) { return r > reel; }));
    if (count + later < MATCHES_NEEDED) {
        if (bonus) {
            hideAnticipationReelsBonus();
        } else {
            hideAnticipationReelsFS();
        }
        return;
    }
    // A reel without the symbol changes nothing while the trigger is still possible.
    if (!match) return;
    setContextValue("anticipationType", Value(bonus ? "bonus" : "freeSpin"));
    showAnticipationReel(reel);
    auto& on = bonus ? bonusReelsOn_ : freeSpinReelsOn_;
    // Each reel is listed once for its kind.
    if (std::find(on.begin(), on.end(), reel) == on.end()) on.push_back(reel);
}

// --- Bet, balance and voice lines ---

void SlotsTemplateView::onBetChanged(double) {
    controls_->quickBangBangupOdometer();
    // Suppresses the callback but keeps the win amount on the bar.
    killHighlightLines(true, true);
}

// Chooses how long the shown balance takes to reach the new value. With a line bet of 10 and 500
// shown, 505 takes 1 second, 520 takes 3, and 480 takes 0.1, as any forced change does. An
// unchanged value does nothing, even when forced.
void SlotsTemplateView::setTotalChips(double value, bool force) {
    if (value == shownBalance_) return;
    double seconds = 1;
    if (value < shownBalance_ || force) {
        seconds = 0.1;
    } else if (value - shownBalance_ > controls_->lineBet()) {
        seconds = 3;
    }
    // A layout element bound to the balance finds its time and speed already set.
    setContextValue("totalCreditsTime", Value(seconds));
    setContextValue("totalCreditsDigitSpeed", Value(0.1));
    setContextValue("totalCredits", Value(value));
    shownBalance_ = value;
}

void SlotsTemplateView::playWinVoiceDialog(const std::string& soundId, double odds) {
    // With odds of 4 the sound plays only for a draw below 0.25, which is one time in four if the
    // draws are even between 0 and 1.
    if (Random::uniform() * odds >= 1) return;
    if (const auto& sounds = localSoundManager()) sounds->play(soundId);
}

// --- Listeners ---

void SlotsTemplateView::registerSlotsListeners() {
    // Held weakly, so that the registered listeners do not keep the screen alive.
    std::weak_ptr<SlotsTemplateView> weak = self();
    auto& listeners = listenerManager();
    if (anticipationSignal_) {
        listeners.addSignalListener(*anticipationSignal_, [weak](const ValueList& v) {
            auto view = weak.lock();
            if (!view) return;
            // Signals may carry fewer values than expected; a missing flag then reads as false and
            // a missing reel as -1.
            auto at = [&v](std::size_t i) { return i < v.size() ? v[i] : Value(); };
            view->onAnticipation(flagOf(at(0)), static_cast<int32_t>(at(1).asInteger().value_or(-1)), flagOf(at(2)),
                                 flagOf(at(4)));
        });
    }
    if (fakeAnticipationSignal_) {
        listeners.addSignalListener(*fakeAnticipationSignal_, [weak](const ValueList& v) {
            auto view = weak.lock();
            if (!view || v.size() < 2) return;
            view->onFakeAnticipation(static_cast<int32_t>(v[0].asInteger().value_or(-1)), v[1]);
        });
    }
    listeners.addSignalListener(controls_->skipButtonSignal(), [weak](const ValueList&) {
        if (auto view = weak.lock()) view->killHighlightLines();
    });
    listeners.addSignalListener(controls_->betAmountSetSignal(), [weak](const ValueList& v) {
        if (auto view = weak.lock()) view->onBetChanged(v.empty() ? 0 : v[0].asNumber().value_or(0));
    });
}

}  // namespace lumi
