#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extras/mediator/slots/SlotsTemplateBonusGameMediator.h"
#include "platform/event/Connection.h"

namespace lumi {

class DisplayObject;
class PickGamePrize;
class SlotsTemplateWheelBonusGameView;

// The wheel bonus game's controller. Each spin of a stage stops on the slice of the next prize
// of that stage's picked list: the prize's attribute "slice" when it has one, else the place of
// that very record in the board. The player starts it with a touch anywhere, or it starts by
// itself 5 s after the stage was entered; the wheel turns four full turns and more over 7.5 s,
// ticking at every slice border it passes. A "STAGE" prize moves the game to another wheel (an
// additional "STAGE" prize wins over the prize's own); a stage whose picked list is used up
// and leads nowhere else ends the game with the frame's outro.
//
// An outcome that would stall the screen ends the game instead, so that the slot flow always
// gets its summary: a prize without a slice to stop on is reported and the outro runs at once;
// a "STAGE" prize to a stage the outcome does not have is reported and the game stays; a stage
// entered without a spin left ends the game.
class SlotsTemplateWheelBonusGameMediator : public SlotsTemplateBonusGameMediator {
public:
    static constexpr const char* ERROR_SOURCE = "SlotsTemplateWheelBonusGameMediator";
    static constexpr const char* NO_SLICE_ERROR = "Could not determine wheel slice to stop at";
    static constexpr const char* SPIN_CALL = "onSpinInitiated";
    static constexpr double AUTO_SPIN_SECONDS = 5;
    static constexpr double SPIN_SECONDS = 7.5;
    static constexpr unsigned SPIN_LOOPS = 4;

    const std::shared_ptr<PickGamePrize>& winningPrize() const { return winningPrize_; }
    int32_t winningSlice() const { return winningSlice_; }
    // Whether a spin waits for its touch or its call.
    bool waitingForSpin() const { return waiting_; }

    // The slice a prize of the stage stops on: its attribute "slice", else the place of that
    // very record in the stage's board; -1 when neither.
    static int32_t sliceNumber(const PickGamePrize& prize, const std::vector<std::shared_ptr<PickGamePrize>>& board);

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void onStartGame() override;
    void onMediatorRemove() override;

private:
    std::shared_ptr<SlotsTemplateWheelBonusGameView> wheelView() const;
    std::function<void()> whileSpinning(std::function<void(SlotsTemplateWheelBonusGameMediator&)> step);
    bool hasSpinsLeft(int32_t stage) const;
    void enterStage();
    void onSpinInitiated();
    void spin();
    void onWheelFrame();
    void onSpinComplete();
    void award();
    void cancelTriggers();
    void runOutro();
    void report(const std::string& message) const;

    std::shared_ptr<PickGamePrize> winningPrize_;
    int32_t winningSlice_ = -1;
    std::vector<double> sliceStarts_;
    double lastAngle_ = 0;
    std::shared_ptr<DisplayObject> currentWheel_;
    Connection stageTouch_;
    Connection wheelFrame_;
    bool waiting_ = false;
    bool over_ = false;
};

}  // namespace lumi
