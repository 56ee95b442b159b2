#pragma once

#include <memory>
#include <string_view>

namespace lumi {

// A screen's own sound manager inside the sound manager (the lobby's and the games' music
// runs in the one named "Music").
class IMiniSoundManager {
public:
    virtual ~IMiniSoundManager() = default;
    virtual void fadeOutMusic(double seconds = 1) = 0;
    virtual void stopMusic() = 0;
};

// The application's sound manager, as the session flow and the application commands use it.
class ISoundManager {
public:
    virtual ~ISoundManager() = default;
    virtual void setSoundVolume(double volume) = 0;
    virtual void setMusicVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
    virtual void setMasterVolume(double volume) = 0;
    // Stops the global music.
    virtual void stopMusic() = 0;
    // The mini manager of that name, or none.
    virtual std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view name) = 0;
    virtual void removeMiniSoundManager(std::string_view name) = 0;
    // The same for the manager getMiniSoundManager gave: its sounds stop, and its name is
    // unregistered only while this manager is the one registered under it (a newer one of the
    // same name stays). Nothing for a manager this sound manager did not give.
    virtual void killMiniSoundManager(const std::shared_ptr<IMiniSoundManager>& /*manager*/) {}
};

}  // namespace lumi
