/*
 * Forwards the session flow's sound calls to the global sound manager and wraps its mini managers
 * in handles, so callers deal only with core interfaces. A handle comes from getMiniSoundManager
 * and goes back through killMiniSoundManager, which unwraps it to reach the manager inside.
 * Without a global manager the commands do nothing and lookups give none.
 */
#include "resources/sounds/SessionSoundManager.h"

#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"

namespace lumi {

namespace {

// A screen's mini manager, held for as long as the caller keeps the handle.
class MiniSoundManagerHandle : public IMiniSoundManager {
public:
    // The methods below use the manager untested, so it must not be null; getMiniSoundManager
    // checks before it builds a handle.
    explicit MiniSoundManagerHandle(std::shared_ptr<MiniSoundManager> manager) : manager_(std::move(manager)) {}
    void fadeOutMusic(double seconds) override { manager_->fadeOutMusic(seconds); }
    void stopMusic() override { manager_->stopMusic(); }
    const std::shared_ptr<MiniSoundManager>& manager() const { return manager_; }

private:
    std::shared_ptr<MiniSoundManager> manager_;
};

}  // namespace

SessionSoundManager::SessionSoundManager(std::shared_ptr<SoundManager> sounds) : sounds_(std::move(sounds)) {}

void SessionSoundManager::setSoundVolume(double volume) {
    if (sounds_) sounds_->setSoundVolume(volume);
}

void SessionSoundManager::setMusicVolume(double volume) {
    if (sounds_) sounds_->setMusicVolume(volume);
}

// Without a global manager the volume reads as 1.
double SessionSoundManager::masterVolume() const { return sounds_ ? sounds_->masterVolume() : 1; }

void SessionSoundManager::setMasterVolume(double volume) {
    if (sounds_) sounds_->setMasterVolume(volume);
}

void SessionSoundManager::stopMusic() {
    if (sounds_) sounds_->stopMusic();
}

std::shared_ptr<IMiniSoundManager> SessionSoundManager::getMiniSoundManager(std::string_view name) {
    auto manager = sounds_ ? sounds_->getMiniSoundManager(name) : nullptr;
    if (!manager) return nullptr;
    // Each call makes a new handle, so two handles of one manager differ as pointers.
    return std::make_shared<MiniSoundManagerHandle>(std::move(manager));
}

void SessionSoundManager::removeMiniSoundManager(std::string_view name) {
    if (sounds_) sounds_->killMiniSoundManager(name);
}

}  // namespace lumi

namespace lumi {

void SessionSoundManager::killMiniSoundManager(const std::shared_ptr<IMiniSoundManager>& manager) {
    // Null and other implementations of the interface give no handle here and are ignored.
    const auto* handle = dynamic_cast<const MiniSoundManagerHandle*>(manager.get());
    if (sounds_ && handle) sounds_->killMiniSoundManager(handle->manager());
}

}  // namespace lumi
