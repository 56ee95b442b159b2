#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"

namespace lumi {

class DisplayObject;
class PickBonusGameOutcome;
class PickGamePrize;
class PickStageOutcome;
class SlotsProgressiveJackpot;

// The pick bonus game's screen: the frame with the outcome read as a pick outcome, stage by
// stage. Stage s has as many items as its picked and unpicked prizes together, the layout's
// controls "Stage" + s + "_Pick" + i. Each reader answers a neutral value (none, 0, the
// record's default) for a stage or an entry the outcome does not have.
class SlotsTemplatePickGameView : public SlotsTemplateBonusGameView {
public:
    static constexpr const char* CLASS_NAME = "SlotsTemplatePickGameView";

    using SlotsTemplateBonusGameView::SlotsTemplateBonusGameView;

    // The bonus result when it is a pick outcome, else none.
    std::shared_ptr<PickBonusGameOutcome> pickOutcome() const;
    int32_t getStageCount() const;
    std::shared_ptr<PickStageOutcome> getStage(int32_t stage) const;
    bool getResetPicksOnStageTransition() const;
    bool getRevealAllStagesOnOutro() const;
    std::vector<std::shared_ptr<SlotsProgressiveJackpot>> getProgressivesWon() const;
    // The end payload the frame's outro hands to the slot flow: the jackpots won.
    Value jackpotsWonPayload() const;
    static Value payloadOf(const std::vector<std::shared_ptr<SlotsProgressiveJackpot>>& jackpots);
    std::shared_ptr<PickGamePrize> getPick(int32_t stage, int32_t index) const;
    std::vector<std::shared_ptr<PickGamePrize>> getPicked(int32_t stage) const;
    std::vector<std::shared_ptr<PickGamePrize>> getUnpicked(int32_t stage) const;
    int32_t getInitialPicks(int32_t stage) const;
    bool getRevealOnTransition(int32_t stage) const;
    bool getRevealAllPrevious(int32_t stage) const;
    bool getRevealUnpicked(int32_t stage) const;

    // The number of items of the stage, and item i of it (none when the layout lacks it).
    int32_t getItemCount(int32_t stage) const;
    static std::string itemName(int32_t stage, int32_t index);
    std::shared_ptr<DisplayObject> getItem(int32_t stage, int32_t index);

    // Plays the animation on every item of the stage (for the animation data, on "this").
    void callOnStage(int32_t stage, const std::string& animation, bool stopCurrent = true, const Value& vars = {});

    // The frame's operations and callOnStage.
    static ReflectClass reflectClass();
};

}  // namespace lumi
