#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/sounds/BaseSoundManager.h"

namespace lumi {

class MiniSoundManager;

// The one global sound manager: it carries the player's effect and music volumes and muted
// categories and passes every change on to the mini managers, holds the registry through which
// mini managers are created, found and dropped, and is the way to the master volume. It holds
// no sound document of its own.
//
// Settings reach every live mini manager, also one replaced in the registry by a later one of
// the same id (two screens of one class): its owner still holds it, it still plays and must
// still hear the player's settings. An owner drops its own manager by identity.
class SoundManager : public sounds::BaseSoundManager {
public:
    explicit SoundManager(std::shared_ptr<const sounds::SoundServices> services);
    ~SoundManager() override;

    // The global manager made last, none before the first or after it is gone.
    static SoundManager* instance() { return instance_; }

    // A new manager with this manager's muted categories and music mute, volumes 1, registered
    // under the id (replacing, without stopping, one registered before).
    std::shared_ptr<MiniSoundManager> createMiniSoundManager(std::string_view id);
    // The manager created last under the id, none when it was dropped or never made.
    std::shared_ptr<MiniSoundManager> getMiniSoundManager(std::string_view id) const;
    // Unregisters the manager registered under the id and stops its effects and music at once;
    // its background effect plays on. An id not registered does nothing.
    void killMiniSoundManager(std::string_view id);
    // The same for this manager, whether registered or replaced; the id is unregistered only
    // when the registered manager is this one.
    void killMiniSoundManager(const std::shared_ptr<MiniSoundManager>& manager);

    void setSoundVolume(double volume) override;
    void setMusicVolume(double volume) override;
    void setMusicTrackVolume(double volume) override;
    void muteSound(std::string_view category) override;
    void unmuteSound(std::string_view category) override;
    void stopMusic() override;
    void pauseMusic() override;
    void unpauseMusic() override;
    void muteMusic() override;
    void unmuteMusic() override;
    // True when this manager or any live mini manager says so.
    bool isSoundMute(std::string_view category) const override;
    bool isMusicMute() const override;

private:
    // Every mini manager made and not dropped that is still held somewhere.
    std::vector<std::shared_ptr<MiniSoundManager>> live() const;
    template <typename F>
    void forEachMini(F&& f) {
        for (const auto& mini : live()) f(*mini);
    }
    void drop(const std::shared_ptr<MiniSoundManager>& manager);

    static inline SoundManager* instance_ = nullptr;
    std::map<std::string, std::shared_ptr<MiniSoundManager>, std::less<>> miniSoundManagers_;
    mutable std::vector<std::weak_ptr<MiniSoundManager>> live_;
};

}  // namespace lumi
