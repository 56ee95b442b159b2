#pragma once

#include <cstdint>
#include <memory>

#include "server/processes/PlayGame.h"

namespace lumi {

class IClock;
class IGameScreenSpecs;
class IVideoPokerService;

// Sits the player at a video-poker machine. Before the sit the player model records the game
// (in the game, last game, and the machine's last play now), kept whatever the sit's outcome;
// then the machine's screen ("VideoPokerView" with the spec id and "Vp" + the spec's theme
// type) opens; once laid out the music fades and the loading screen goes.
class PlayVideoPoker : public PlayGame {
public:
    static constexpr const char* VIEW_CLASS = "VideoPokerView";

    explicit PlayVideoPoker(int32_t specId) : specId_(specId) {}
    int32_t specId() const { return specId_; }
    void inject(Injector& injector) override;

protected:
    void play() override;

private:
    void seated();

    int32_t specId_;
    std::shared_ptr<IGameScreenSpecs> specs_;
    std::shared_ptr<IVideoPokerService> videoPoker_;
    std::shared_ptr<IClock> clock_;
};

}  // namespace lumi
