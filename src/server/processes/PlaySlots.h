#pragma once

#include <cstdint>
#include <memory>

#include "core/process/Process.h"
#include "server/processes/PlayGame.h"

namespace lumi {

class ISlotsBankModel;
class ISlotsProgressiveService;
class ISlotsService;
class IGameScreenSpecs;
class ISlotsTournamentsService;
class ProcessManager;

// Sits the player at a slot machine and opens its screen: at the given game, else at the
// machine's tournament for a tournament machine, else at the machine. The screen is the class
// the spec's main class names (made by name with the spec id, the theme and the bank's initial
// stops); once laid out, the music fades, the bank announces the loaded screen and, a frame
// later, the intro; a run not yet interactive asks for the jackpot states and becomes
// interactive 0.5 s later; the loading screen goes. A spec id without a slot-machine spec, or a
// screen class no library registered, is reported and fails the sit.
class PlaySlots : public PlayGame {
public:
    static constexpr double INTERACTIVE_DELAY_SECONDS = 0.5;

    explicit PlaySlots(int32_t specId, int32_t gameId = -1) : specId_(specId), gameId_(gameId) {}
    void inject(Injector& injector) override;

    int32_t specId() const { return specId_; }
    int32_t gameId() const { return gameId_; }

protected:
    void play() override;

private:
    void seated();
    void laidOut();
    void failed();

    int32_t specId_;
    int32_t gameId_;
    std::string mainClass_;
    std::string theme_;
    std::shared_ptr<IGameScreenSpecs> specs_;
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<ISlotsBankModel> bank_;
    std::shared_ptr<ISlotsProgressiveService> progressive_;
    std::shared_ptr<ISlotsTournamentsService> tournaments_;
    std::shared_ptr<ProcessManager> scheduler_;
};

}  // namespace lumi
