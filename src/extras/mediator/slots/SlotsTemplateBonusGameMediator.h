#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class PickGamePrize;
class SlotsTemplateBonusGameView;

// The controller part every bonus game shares: at layout completion the internal intro, then
// the continue screen, then the start (stages and totals at 0), and at the end the internal
// outro that hands the jackpots won to the slot flow. It keeps the state the concrete games
// share and the step that turns a prize into context values.
//
// Picks remaining and the prize total are shown only; they are held as 64-bit reals, since a
// stage's allowance starts at the largest 32-bit int and "PICKS" prizes add to it.
class SlotsTemplateBonusGameMediator : public BaseLayoutViewMediator {
public:
    int32_t previousStage() const { return previousStage_; }
    int32_t currentStage() const { return currentStage_; }
    const std::vector<int32_t>& picksMade() const { return picksMade_; }
    double picksRemaining() const { return picksRemaining_; }
    double prizeTotal() const { return prizeTotal_; }

    // Every attribute of the prize becomes a context value, then its type's value; a won prize
    // (counting) adds chips to the total and "PICKS" to the picks remaining. Its additional
    // prizes follow in list order, in turn with theirs.
    void setPickContextVariables(const PickGamePrize& prize, bool counting = true);

protected:
    std::shared_ptr<SlotsTemplateBonusGameView> bonusView() const;
    void layoutComplete() override;

    virtual void onShowBonusGameInternalIntro();
    virtual void showClickToContinue();
    // The frame's start; a concrete game calls it first from its own.
    virtual void onStartGame();
    // The end: the outro, then the summary with the payload.
    virtual void onShowBonusGameInternalOutro(const Value& payload);
    // The screen's animation of that name, then the continuation (at once without it).
    void playAnimation(std::string_view name, std::function<void()> then);
    // The stage a prize leads to: its own "STAGE" amount, won over by the amount of its first
    // additional "STAGE" prize; the current stage when it names none. A stage outside the
    // outcome's `stageCount` is reported under `source` and the game stays where it is.
    int32_t nextStage(const PickGamePrize& prize, int32_t stageCount, const char* source) const;
    // A step that runs only while the mediator lives.
    std::function<void()> whileAlive(std::function<void(SlotsTemplateBonusGameMediator&)> step);

    int32_t previousStage_ = 0;
    int32_t currentStage_ = 0;
    std::vector<int32_t> picksMade_;
    double picksRemaining_ = 0;
    double prizeTotal_ = 0;

private:
    void setPrizeValues(const PickGamePrize& prize, bool counting, int depth);
};

}  // namespace lumi
