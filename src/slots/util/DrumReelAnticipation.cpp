// The drum reel's anticipation: marking the reels at stop, the suspense signals as the reels
// land, the reset after the last landing, and the fake anticipation's lists.
#include <algorithm>

#include "core/signals/BaseSignal.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/DrumReel.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"

namespace lumi {

namespace {

using R = ReelRenderData;

// Exact, case-sensitive match; an empty name list matches nothing.
bool named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The window's cell, or none where the window is shorter than the machine.
const std::string* cell(const ReelEngine::Window& window, int32_t row, int32_t reel) {
    // Payline rows come in here unchecked, so a negative or too large row has to end as none
    // instead of indexing past the window.
    if (row < 0 || reel < 0 || row >= static_cast<int32_t>(window.size())) return nullptr;
    // The window is indexed by row first, then reel, and each row's own length is tested because
    // rows may differ. The pointer returned points into the window and is good only while that
    // window lives.
    const auto& line = window[static_cast<std::size_t>(row)];
    return reel < static_cast<int32_t>(line.size()) ? &line[static_cast<std::size_t>(reel)] : nullptr;
}

// Builds a new array at each call, so clearing or replacing the list later does not change the
// array already sent with a signal.
Value listValue(const DrumReel::AnticipationList& list) {
    auto out = Array::make();
    for (const auto& info : list) out->push(Value(info));
    return Value(out);
}

// Only ever raises the won flag. A reel marked as won by one payline or name list stays won when a
// later one marks it with false; resetAnticipation is what clears it here.
void mark(ReelRenderData& data, bool won) {
    data.setAnticipating(true);
    if (won) data.anticipationWon = true;
}

}  // namespace

bool DrumReel::addAnticipationSymbol(const std::string& symbolName, int32_t row, int32_t col, AnticipationList& list) {
    // A cell is identified by row and column alone, so a second symbol name for the same cell is
    // refused too. Paylines that cross in a cell therefore list it once.
    const bool taken = std::any_of(list.begin(), list.end(), [row, col](const std::shared_ptr<AnticipationInfo>& info) {
        return info && info->row == row && info->col == col;
    });
    if (taken) return false;
    list.push_back(std::make_shared<AnticipationInfo>(symbolName, row, col));
    return true;
}

void DrumReel::checkForAnticipation(const Window& window, const Outcomes&) {
    // Cleared before the name lists are tried, since setupAnticipationData assigns the list only
    // when its symbols qualify. Without this the previous spin's cells would go out with the
    // signals.
    anticipationData_.clear();
    uint32_t total = 0;
    for (const auto* names : {&scatterAnticipationSymbolNames(), &bonusAnticipationSymbolNames(),
                              &extraAnticipationSymbolNames()}) {
        if (!names->empty()) total += setupAnticipationData(*names, window);
    }
    // The total only matters as zero or not: the "line" type answers 1 however many reels it
    // marked, while "scatter" counts its marks.
    if (total > 0) registerAnticipationListeners();
}

uint32_t DrumReel::setupAnticipationData(const std::vector<std::string>& symbolNames, const Window& window) {
    if (!spec_ || symbolNames.empty()) return 0;
    const int32_t count = numReels();
    uint32_t marks = 0;
    AnticipationList list;
    if (spec_->anticipationType == "scatter") {
        // Counts the reels so far, from left to right, that show one of the names. The walk uses
        // reel index order, not the stop order.
        int32_t landed = 0;
        for (int32_t reel = 0; reel < count; ++reel) {
            ReelRenderData* data = active(reel);
            // A reel whose strip can never show the symbols takes no part.
            if (!data || std::none_of(data->symbols.begin(), data->symbols.end(),
                                      [&symbolNames](const std::string& s) { return named(symbolNames, s); }))
                continue;
            bool here = false;
            for (int32_t row = 0; row < static_cast<int32_t>(window.size()); ++row) {
                const std::string* name = cell(window, row, reel);
                if (!name || !named(symbolNames, *name)) continue;
                ++landed;
                addAnticipationSymbol(*name, row, reel, list);
                here = true;
                break;  // one cell per reel counts
            }
            // With symbols on reels 0, 2 and 4 of five, reel 2 brings the count to 2 but is not
            // marked itself, reel 3 is marked as not won, and reel 4 reaches 3 and is marked as
            // won. Every participating reel after the third hit is marked as won as well.
            if (landed >= 3) {
                mark(*data, true);
                ++marks;
            } else if (landed == 2 && !here) {
                mark(*data, false);
                ++marks;
            }
        }
        // Two hits are enough to publish the cells even when no reel was marked, as when the
        // second hit falls on the last reel.
        if (landed >= 2) anticipationData_ = std::move(list);
        return marks;
    }
    if (spec_->anticipationType == "line") {
        bool marked = false;
        for (const auto& payline : spec_->paylines()) {
            // Counts matches from the payline's first reel without a gap; the first miss ends the
            // payline.
            int32_t run = 0;
            for (int32_t reel = 0; reel < count && reel < static_cast<int32_t>(payline.size()); ++reel) {
                ReelRenderData* data = active(reel);
                if (!data) break;
                const int32_t row = payline[static_cast<std::size_t>(reel)];
                const std::string* name = cell(window, row, reel);
                if (name && named(symbolNames, *name)) {
                    ++run;
                    addAnticipationSymbol(*name, row, reel, list);
                    // From the third match on, each matching reel is marked as won. The miss that
                    // follows is marked too: a run on reels 0 to 2 marks reels 2 and 3 as won and
                    // leaves reel 4 alone.
                    if (run >= 3) {
                        mark(*data, true);
                        marked = true;
                    }
                    continue;
                }
                if (run >= 3) {
                    mark(*data, true);
                    marked = true;
                } else if (run == 2) {
                    // Two matches and then a miss: the reel that could have completed three is
                    // marked, but not as won.
                    mark(*data, false);
                    marked = true;
                }
                break;
            }
        }
        // The list also gathers cells of runs too short to mark anything, so it is published only
        // when some payline marked a reel.
        if (!marked) return 0;
        anticipationData_ = std::move(list);
        return 1;
    }
    return 0;
}

void DrumReel::checkForFakeAnticipation(const Window& window, const Outcomes&) {
    // Indexing creates both entries on first use, and a map keeps references valid when it grows,
    // so the second lookup does not disturb the first.
    AnticipationList& freeSpin = fakeAnticipationData_[std::string(FAKE_ANTICIPATION_FREESPIN)];
    AnticipationList& bonus = fakeAnticipationData_[std::string(FAKE_ANTICIPATION_BONUS)];
    freeSpin.clear();
    bonus.clear();
    const int32_t count = numReels();
    const auto collect = [&](const std::vector<std::string>& names, AnticipationList& into) {
        if (names.empty()) return;
        // Goes reel by reel and downwards, so a reel's first entry is its topmost symbol, which is
        // the row getAnticipationSymbolRow returns. Unlike the scatter marking, every matching
        // cell counts.
        for (int32_t reel = 0; reel < count; ++reel) {
            for (int32_t row = 0; row < static_cast<int32_t>(window.size()); ++row) {
                const std::string* name = cell(window, row, reel);
                if (name && named(names, *name)) addAnticipationSymbol(*name, row, reel, into);
            }
        }
    };
    collect(scatterAnticipationSymbolNames(), freeSpin);
    collect(bonusAnticipationSymbolNames(), bonus);
    if (!freeSpin.empty() || !bonus.empty()) registerAnticipationListeners();
}

int32_t DrumReel::getAnticipationSymbolRow(const std::string& bonusName, int32_t reel) const {
    const auto found = fakeAnticipationData_.find(bonusName);
    if (found == fakeAnticipationData_.end() || found->second.empty()) return 0;
    for (const auto& info : found->second)
        if (info && info->col == reel) return info->row;
    return NO_ANTICIPATION_ROW;
}

// Registering twice has no further effect: both set-ups may ask for the same listeners.
void DrumReel::registerAnticipationListeners() {
    // The listeners hold the engine weakly, so a registered listener does not keep it alive; the
    // lock inside each one holds it for the length of the call.
    const std::weak_ptr<ReelEngine> weak = weak_from_this();
    if (signals.reelStopped && !anticipationStep_.connected()) {
        anticipationStep_ = signals.reelStopped->addNamed(
            [weak](const ValueList& values) {
                const auto engine = std::static_pointer_cast<DrumReel>(weak.lock());
                if (!engine || values.empty()) return;
                engine->anticipationNextStep(static_cast<int32_t>(values[0].asInteger().value_or(-1)));
            },
            "DrumReel.anticipationNextStep");
    }
    if (signals.reelsStopped && !anticipationReset_.connected()) {
        anticipationReset_ = signals.reelsStopped->addNamed(
            [weak](const ValueList&) {
                if (const auto engine = std::static_pointer_cast<DrumReel>(weak.lock())) engine->resetAnticipation();
            },
            "DrumReel.resetAnticipation");
    }
}

void DrumReel::removeAnticipationListeners() {
    anticipationStep_.disconnect();
    anticipationReset_.disconnect();
}

bool DrumReel::anticipationListening() const { return anticipationStep_.connected() || anticipationReset_.connected(); }

std::vector<int32_t> DrumReel::stopSequence() const {
    const int32_t count = numReels();
    std::vector<int32_t> sequence;
    // Entries outside the reels and repeats are dropped: an order of 2, 2, 9, 0 on five reels
    // gives 2, 0. Reels the order omits are not added, and an order with no usable entry falls
    // back to index order.
    if (const auto* order = stopOrderFor(reelSetName_); order && !order->empty()) {
        for (const int32_t reel : *order)
            if (reel >= 0 && reel < count && std::find(sequence.begin(), sequence.end(), reel) == sequence.end())
                sequence.push_back(reel);
        if (!sequence.empty()) return sequence;
    }
    for (int32_t reel = 0; reel < count; ++reel) sequence.push_back(reel);
    return sequence;
}

void DrumReel::dispatchAnticipation(bool show, int32_t reel, bool won, bool reset) {
    if (signals.anticipation)
        signals.anticipation->dispatch(ValueList{Value(show), Value(reel), Value(won), listValue(anticipationData_),
                                                 Value(reset)});
}

void DrumReel::anticipationNextStep(int32_t reel) {
    const std::vector<int32_t> sequence = stopSequence();
    // The first reel in the sequence that has not stopped is the next one; the size of the
    // sequence means all have stopped. This relies on a landed reel being in the stopped state
    // before its signal arrives.
    std::size_t next = sequence.size();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const ReelRenderData* data = active(sequence[i]);
        if (data && data->state != R::REEL_STATE_STOPPED) {
            next = i;
            break;
        }
    }
    // With reels 0 and 1 stopped in index order, next is 2: reel 1's suspense ends and reel 2's
    // begins. The reel passed in plays no part in this choice.
    if (next > 0) {
        const ReelRenderData* ended = active(sequence[next - 1]);
        if (ended && ended->anticipating()) dispatchAnticipation(false, sequence[next - 1], ended->anticipationWon, false);
    }
    if (next < sequence.size()) {
        const ReelRenderData* starting = active(sequence[next]);
        // The start signal always carries won as false; the reel's real flag goes out with its end
        // signal.
        if (starting && starting->anticipating()) dispatchAnticipation(true, sequence[next], false, false);
    }
    // Sent at every landing the listener hears, with both lists and the landed reel, whether or
    // not that reel holds a listed symbol.
    if (enableFakeAnticipation && signals.fakeAnticipation) {
        auto map = Object::make();
        for (const auto& [key, list] : fakeAnticipationData_) map->set(key, listValue(list));
        signals.fakeAnticipation->dispatch(ValueList{Value(reel), Value(map)});
    }
}

void DrumReel::resetAnticipation() {
    stopAllAnimationSymbols();
    for (int32_t reel = 0; reel < numReels(); ++reel) {
        ReelRenderData* data = active(reel);
        if (!data) continue;
        data->setAnticipating(false);
        data->anticipationWon = false;
        // Read before the state is changed below, because the signal test still needs to know that
        // the reel was anticipating.
        const bool anticipatingState =
            data->state == R::REEL_STATE_ANTICIPATE_PRIMER || data->state == R::REEL_STATE_ANTICIPATING;
        if (anticipatingState) data->state = std::string(R::REEL_STATE_SPINNING);
        // Sent with the reset flag for stopped reels and those just taken out of anticipation,
        // marked or not; reels in other states get no signal.
        if (anticipatingState || data->state == R::REEL_STATE_STOPPED) dispatchAnticipation(false, reel, false, true);
    }
    removeAnticipationListeners();
}

}  // namespace lumi
