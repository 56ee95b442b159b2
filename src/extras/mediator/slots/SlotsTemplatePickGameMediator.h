#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extras/mediator/slots/SlotsTemplateBonusGameMediator.h"
#include "platform/event/Connection.h"

namespace lumi {

class PickGamePrize;
class SlotsTemplatePickGameView;

// The pick bonus game's controller. The n-th item touched on a stage reveals the n-th prize of
// that stage's picked list, whichever item it is; a "STAGE" prize moves the game to another
// stage (an additional "STAGE" prize wins over the prize's own), and a stage whose picked list
// is used up and leads nowhere else ends the game: the unpicked items are revealed, then the
// frame's outro. The pace is the layout's animations'; the game has no timer of its own.
//
// An outcome that is not a pick outcome, or has no stages, is reported once and the outro runs
// at once with no jackpots. A "STAGE" prize to a stage the outcome does not have is reported
// and the game stays; a stage entered without a picked prize left ends the game, so no touch
// ever reads past a picked list. A missing item control is passed over.
class SlotsTemplatePickGameMediator : public SlotsTemplateBonusGameMediator {
public:
    static constexpr const char* ERROR_SOURCE = "SlotsTemplatePickGameMediator";

    const std::shared_ptr<PickGamePrize>& currentPick() const { return currentPick_; }
    // Whether item i of the current stage waits for a touch.
    bool listening(int32_t index) const;

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void onStartGame() override;

private:
    std::shared_ptr<SlotsTemplatePickGameView> pickView() const;
    std::function<void()> whilePicking(std::function<void(SlotsTemplatePickGameMediator&)> step);
    bool hasPicksLeft(int32_t stage) const;
    void enterStage();
    void stopListening();
    void onPick(int32_t index);
    void afterReveal();
    void endGame();
    void finalReveal();
    void revealStage(int32_t stage, bool allStages, bool leaveOutCurrent, std::function<void()> then);
    void revealItems(int32_t stage, int32_t item, std::size_t cursor, bool allStages, bool leaveOutCurrent,
                     std::function<void()> then);
    void runOutro();
    void report(const std::string& message) const;

    std::shared_ptr<PickGamePrize> currentPick_;
    std::vector<Connection> itemTouches_;
    std::vector<int32_t> listeningItems_;
    bool over_ = false;
};

}  // namespace lumi
