/*
 * Sends sound settings from one global manager down to the mini managers it has created. Each
 * setter changes this manager's own state through the base class first, then calls the same method
 * on the mini managers that live() returns. The id map owns the manager registered last under an
 * id, while live_ refers weakly to managers in creation order, so replacing an id does not cut the
 * older one off.
 */
#include "resources/sounds/SoundManager.h"

#include <algorithm>

#include "resources/sounds/MiniSoundManager.h"

namespace lumi {

SoundManager::SoundManager(std::shared_ptr<const sounds::SoundServices> services) : sounds::BaseSoundManager(std::move(services)) {
    instance_ = this;
}

SoundManager::~SoundManager() {
    // Only the current holder clears the pointer: with A made, then B, destroying A leaves B as
    // the instance.
    if (instance_ == this) instance_ = nullptr;
}

// Hands out strong references in a fresh vector, so the managers stay alive while forEachMini runs
// and a change to live_ during a call cannot upset its loop. Expired entries are pruned on the
// way, which is why live_ is mutable.
std::vector<std::shared_ptr<MiniSoundManager>> SoundManager::live() const {
    std::vector<std::shared_ptr<MiniSoundManager>> out;
    std::erase_if(live_, [](const std::weak_ptr<MiniSoundManager>& weak) { return weak.expired(); });
    for (const auto& weak : live_)
        if (auto mini = weak.lock()) out.push_back(std::move(mini));
    return out;
}

std::shared_ptr<MiniSoundManager> SoundManager::createMiniSoundManager(std::string_view id) {
    auto mini = std::make_shared<MiniSoundManager>(services_);
    for (const auto& category : mutedCategories()) mini->muteSound(category);
    // Reads the own flag, not isMusicMute(), which would also be true when just some other mini
    // manager is muted.
    if (musicMute_) mini->muteMusic();
    miniSoundManagers_[std::string(id)] = mini;
    live_.push_back(mini);
    return mini;
}

std::shared_ptr<MiniSoundManager> SoundManager::getMiniSoundManager(std::string_view id) const {
    const auto found = miniSoundManagers_.find(id);
    return found == miniSoundManagers_.end() ? nullptr : found->second;
}

void SoundManager::killMiniSoundManager(std::string_view id) {
    const auto found = miniSoundManagers_.find(id);
    if (found == miniSoundManagers_.end()) return;
    // Takes a reference before the erase, which destroys the map's own and leaves found invalid;
    // drop still needs the manager.
    const auto mini = found->second;
    miniSoundManagers_.erase(found);
    drop(mini);
}

void SoundManager::killMiniSoundManager(const std::shared_ptr<MiniSoundManager>& manager) {
    if (!manager) return;
    for (auto it = miniSoundManagers_.begin(); it != miniSoundManagers_.end(); ++it) {
        if (it->second == manager) {
            // The erase invalidates the iterator, so the loop has to end here.
            miniSoundManagers_.erase(it);
            break;
        }
    }
    drop(manager);
}

void SoundManager::drop(const std::shared_ptr<MiniSoundManager>& manager) {
    // Comes off the list first, so settings no longer reach a manager its owner keeps holding;
    // expired entries go too.
    std::erase_if(live_, [&](const std::weak_ptr<MiniSoundManager>& weak) {
        auto held = weak.lock();
        return !held || held == manager;
    });
    // Nothing scheduled for a dropped manager may start a sound later.
    manager->cancelDelayedStarts();
    manager->stopAllSounds();
}

void SoundManager::setSoundVolume(double volume) {
    // The qualified call is needed: an unqualified one would dispatch back to this override and
    // recurse without end.
    sounds::BaseSoundManager::setSoundVolume(volume);
    forEachMini([volume](MiniSoundManager& m) { m.setSoundVolume(volume); });
}

void SoundManager::setMusicVolume(double volume) {
    sounds::BaseSoundManager::setMusicVolume(volume);
    forEachMini([volume](MiniSoundManager& m) { m.setMusicVolume(volume); });
}

void SoundManager::setMusicTrackVolume(double volume) {
    sounds::BaseSoundManager::setMusicTrackVolume(volume);
    forEachMini([volume](MiniSoundManager& m) { m.setMusicTrackVolume(volume); });
}

void SoundManager::muteSound(std::string_view category) {
    sounds::BaseSoundManager::muteSound(category);
    forEachMini([category](MiniSoundManager& m) { m.muteSound(category); });
}

void SoundManager::unmuteSound(std::string_view category) {
    sounds::BaseSoundManager::unmuteSound(category);
    forEachMini([category](MiniSoundManager& m) { m.unmuteSound(category); });
}

void SoundManager::stopMusic() {
    sounds::BaseSoundManager::stopMusic();
    forEachMini([](MiniSoundManager& m) { m.stopMusic(); });
}

void SoundManager::pauseMusic() {
    sounds::BaseSoundManager::pauseMusic();
    forEachMini([](MiniSoundManager& m) { m.pauseMusic(); });
}

void SoundManager::unpauseMusic() {
    sounds::BaseSoundManager::unpauseMusic();
    forEachMini([](MiniSoundManager& m) { m.unpauseMusic(); });
}

void SoundManager::muteMusic() {
    sounds::BaseSoundManager::muteMusic();
    forEachMini([](MiniSoundManager& m) { m.muteMusic(); });
}

void SoundManager::unmuteMusic() {
    sounds::BaseSoundManager::unmuteMusic();
    forEachMini([](MiniSoundManager& m) { m.unmuteMusic(); });
}

bool SoundManager::isSoundMute(std::string_view category) const {
    if (sounds::BaseSoundManager::isSoundMute(category)) return true;
    const auto minis = live();
    return std::any_of(minis.begin(), minis.end(), [category](const auto& m) { return m->isSoundMute(category); });
}

bool SoundManager::isMusicMute() const {
    if (sounds::BaseSoundManager::isMusicMute()) return true;
    const auto minis = live();
    // With no live mini manager any_of gives false, so this manager's own answer stands.
    return std::any_of(minis.begin(), minis.end(), [](const auto& m) { return m->isMusicMute(); });
}

}  // namespace lumi
