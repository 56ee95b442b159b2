#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <memory>

#include "core/process/Process.h"

namespace lumi {

class BaseSignal;
class DisplayFactories;
class IMiniSoundManager;
class IResourceManager;
class ISoundManager;
class ProgressTrackerModel;
class VTGSlotsPlayerModel;
class ViewLayerManager;
class WallClockTimers;

// The base of the steps that sit the player at a game and open its screen on "game". When
// ready the step completes at once (it leaves "hidden"; it is not counted as a session step)
// and takes the "Music" mini sound manager; the rest runs from the callbacks it registers,
// which hold it. A failed sit fades the music out and, unless a login, relogin, refresh or
// restart step runs, opens the lobby at "SIT_FAILED"; it does not hide the loading screen.
class PlayGame : public Process {
public:
    static constexpr const char* MUSIC = "Music";
    static constexpr int64_t MUSIC_REMOVAL_MS = 1000;

    void inject(Injector& injector) override;

protected:
    // The game's own work, after the step has completed.
    virtual void play() = 0;
    void onReady() final;

    // Fades the "Music" manager's music out and, 1000 ms later, removes the manager and gives
    // its bundle back; nothing without one.
    void fadeOutMusic();
    void sitFailed();
    // Reports a problem of the game's data through the error path, then fails the sit.
    void failWith(const std::string& message);
    // Makes the screen class by name with the arguments, calls `laidOut` once its layout is
    // complete and puts it on "game"; a class no library registered fails the sit.
    void addGameScreen(const std::string& className, const Value& arguments, std::function<void()> laidOut);

    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<IResourceManager> resources_;
    std::shared_ptr<ISoundManager> sounds_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<BaseSignal> hideLoading_;
    std::shared_ptr<BaseSignal> gameInteractive_;
    std::shared_ptr<WallClockTimers> timers_;
    std::shared_ptr<DisplayFactories> factories_;
    std::shared_ptr<IMiniSoundManager> music_;
};

}  // namespace lumi
