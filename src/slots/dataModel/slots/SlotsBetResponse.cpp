/*
 * Registers the answer to a spin and derives from it the payout totals, the best jackpot tier, the
 * number of line wins and a player's seat. The totals come from one pass over the base outcomes
 * followed by one over each nudge step, all adding into the same struct. Totals, best tier and
 * line count are kept after the first read, so the outcomes and the multiplier must be complete
 * before then. Jackpot lists and seats are looked up afresh on each call.
 */
#include "slots/dataModel/slots/SlotsBetResponse.h"

#include <cmath>

#include "core/model/ConsoleModel.h"
#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsBetResponse::classInfo() {
    using R = SlotsBetResponse;
    static const ClassInfo info = RecordClass<R>("dataModel.slots.SlotsBetResponse")
                                      .field("machineExtraInfo", &R::machineExtraInfo)
                                      .pkg("dataModel.slots")
                                      .field("windowContext", &R::windowContext)
                                      .field("outcomes", &R::outcomes)
                                      .pkg("dataModel.slots")
                                      .field("nudgeOutcomes", &R::nudgeOutcomes)
                                      .pkg("dataModel.slots")
                                      .field("machineState", &R::machineState)
                                      .pkg("dataModel.slots")
                                      .field("window", &R::window)
                                      .field("stops", &R::stops)
                                      .field("payout", &R::payout)
                                      .field("xp", &R::xp)
                                      .field("specId", &R::specId)
                                      .field("reelSetName", &R::reelSetName)
                                      .field("spinType", &R::spinType)
                                      .field("spinNumber", &R::spinNumber)
                                      .field("gameId", &R::gameId)
                                      .field("date", &R::date)
                                      .field("startingChips", &R::startingChips)
                                      .field("seatSummaries", &R::seatSummaries)
                                      .field("validLineBets", &R::validLineBets)
                                      .field("wager", &R::wager)
                                      .field("lineBet", &R::lineBet)
                                      .field("endingChips", &R::endingChips)
                                      .field("finalChips", &R::finalChips)
                                      .field("endingXp", &R::endingXp)
                                      .field("freeSpinsRemaining", &R::freeSpinsRemaining)
                                      .field("freeSpinsAwarded", &R::freeSpinsAwarded)
                                      .field("ftueSpinCount", &R::ftueSpinCount)
                                      .field("ftueSpinsComplete", &R::ftueSpinsComplete)
                                      .field("multiplier", &R::multiplier)
                                      .field("totalFreeSpinWinnings", &R::totalFreeSpinWinnings)
                                      .field("freeSpinWager", &R::freeSpinWager)
                                      .field("mysteryBonus", &R::mysteryBonus)
                                      .field("ogRewardSignedData", &R::ogRewardSignedData)
                                      .field("symbolSubstitutions", &R::symbolSubstitutions)
                                      .field("progressiveState", &R::progressiveState)
                                      .field("spinResponseVariables", &R::spinResponseVariables)
                                      .pkg("dataModel.slots")
                                      .build();
    return info;
}

// These four are not const because the first read fills the cache and may set the public
// mysteryBonus flag.
double SlotsBetResponse::spinPayout() { return totals().spin; }
double SlotsBetResponse::bonusPayout() { return totals().bonus; }
double SlotsBetResponse::nudgePayout() { return totals().nudge; }
double SlotsBetResponse::progressivePayout() { return totals().progressive; }

const SlotsBetResponse::Totals& SlotsBetResponse::totals() {
    if (!totals_) {
        Totals t;
        // Shared by the passes below, so an answer with many wins and nudge steps still warns only
        // once.
        bool warned = false;
        outcomePass(outcomes, t, warned);
        // The nudge total is the change in the spin total across the steps. If the base outcomes
        // give 100 and the steps add 30, spin is 130 and nudge is 30. The spin total thus already
        // holds the nudge wins, and adding the two would count them twice.
        const double beforeNudges = t.spin;
        for (const auto& step : nudgeOutcomes) {
            if (step) outcomePass(step->outcomes, t, warned);
        }
        t.nudge = t.spin - beforeNudges;
        totals_ = t;
    }
    return *totals_;
}

// Sorts each outcome into one total; the first matching branch wins, so their order matters. A
// jackpot that also has a bonus result counts as progressive only. With wins of 100, then a
// mystery jackpot of 500, then a win of 20, the spin total ends at 520.
void SlotsBetResponse::outcomePass(const std::vector<std::shared_ptr<SlotsOutcome>>& list, Totals& t, bool& warned) {
    for (const auto& o : list) {
        if (!o) continue;
        if (o->outcome == JACKPOT_OUTCOME) {
            // The last jackpot outcome stands for the progressive payout.
            t.progressive = o->payout;
        } else if (o->outcome == MYSTERY_JACKPOT_OUTCOME) {
            // Replaces the running total; later outcomes add to it again.
            t.spin = o->payout;
        } else if (o->mysteryBonus) {
            // Changes the answer itself, so the flag may still be false before the totals are
            // first read.
            mysteryBonus = true;
            // A mystery bonus without a bonus result adds to no total.
            if (o->bonusResult) t.bonus += o->payout;
        } else if (o->bonusResult) {
            // Bonus payouts count as they are, without the outcome's or the answer's multiplier.
            t.bonus += o->payout;
        } else {
            // Works on a copy, so the field stays NaN for other readers.
            double answerMultiplier = multiplier;
            if (std::isnan(answerMultiplier)) {
                // Every answer should carry one; without it a plain win would count as NaN.
                answerMultiplier = 1;
                if (!warned) {
                    warned = true;
                    // Without a console the warning is dropped, but the win still counts.
                    if (auto* console = ConsoleModel::instance()) {
                        console->logWarning("SlotsBetResponse: spin " + std::to_string(spinNumber) + " of machine " +
                                            std::to_string(specId) + " has no multiplier; its wins count once");
                    }
                }
            }
            // A payout of 50 with outcome multiplier 2 and answer multiplier 3 adds 300.
            // NudgeOutcome::payout gives 100 for the same outcome, as it leaves the answer's
            // multiplier out.
            t.spin += o->payout * o->multiplier * answerMultiplier;
        }
    }
}

// Tiers -1, 2 and 1 give 1. The optional marks whether the search has run, so a result of NO_TIER
// is kept as well and not searched for again.
int32_t SlotsBetResponse::bestProgressiveTierWon() {
    if (!bestProgressiveTier_) {
        int32_t best = SlotsProgressiveJackpot::NO_TIER;
        for (const auto& jackpot : getProgressiveOutcomes()) {
            // A negative index names no tier: it must not hide a tier won before or after it.
            if (jackpot->tierIndex < 0) continue;
            if (best == SlotsProgressiveJackpot::NO_TIER || jackpot->tierIndex < best) best = jackpot->tierIndex;
        }
        bestProgressiveTier_ = best;
    }
    return *bestProgressiveTier_;
}

std::vector<std::shared_ptr<SlotsProgressiveJackpot>> SlotsBetResponse::getProgressiveOutcomes() const {
    std::vector<std::shared_ptr<SlotsProgressiveJackpot>> found;
    auto collect = [&found](const std::vector<std::shared_ptr<SlotsOutcome>>& list) {
        for (const auto& o : list) {
            // The cast gives null for an empty entry or another kind of outcome, so the list holds
            // no nulls, and bestProgressiveTierWon relies on that. Jackpots are found here by
            // their class, whereas outcomePass goes by the outcome's text.
            if (auto jackpot = std::dynamic_pointer_cast<SlotsProgressiveJackpot>(o)) found.push_back(std::move(jackpot));
        }
    };
    collect(outcomes);
    for (const auto& step : nudgeOutcomes) {
        if (step) collect(step->outcomes);
    }
    return found;
}

int32_t SlotsBetResponse::linesPlayed() {
    // -1 means not counted yet, since a real count can be 0.
    if (linesPlayed_ < 0) {
        int32_t count = 0;
        // Only the base outcomes count, not those of the nudge steps. Two outcomes on the same
        // payline count as two.
        for (const auto& o : outcomes) {
            if (o && o->payline) ++count;
        }
        linesPlayed_ = count;
    }
    return linesPlayed_;
}

std::shared_ptr<SeatSummary> SlotsBetResponse::getSeatSummary(std::string_view userId) const {
    if (!seatSummaries) return nullptr;
    // Empty seats and seats without a player are passed over. The result shares the answer's own
    // record, so a change made through it shows in the answer too.
    for (const auto& seat : *seatSummaries) {
        if (seat && seat->player && seat->player->userId() == userId) return seat;
    }
    return nullptr;
}

}  // namespace lumi
