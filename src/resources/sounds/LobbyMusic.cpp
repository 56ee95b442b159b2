/*
 * Runs the lobby's music on one mini manager made by the global sound manager and fed from a
 * bundle held while the music lives. start acquires the bundle and fills the manager before it
 * plays; leaveForGame, stop and the destructor lead to drop, which gives both back. A held
 * manager_ stands for a bundle still to be released, so acquire and release stay paired, and
 * pendingDrop_ marks a delayed drop on its way.
 */
#include "resources/sounds/LobbyMusic.h"

#include "core/schedule/BaseProcessManager.h"
#include "platform/clock/DelayedCall.h"
#include "platform/value/Object.h"
#include "resources/sounds/ILobbyMusicSource.h"
#include "resources/sounds/ISoundItemSource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"

namespace lumi::sounds {
namespace {
// Seconds between the fade that opening a game starts and dropping the manager.
constexpr double kDropDelay = 1;
constexpr double kFade = 1;
}  // namespace

LobbyMusic::LobbyMusic(std::shared_ptr<SoundManager> sounds, std::shared_ptr<ILobbyMusicSource> source,
                       std::weak_ptr<BaseProcessManager> scheduler)
    : sounds_(std::move(sounds)), source_(std::move(source)), scheduler_(std::move(scheduler)) {}

LobbyMusic::~LobbyMusic() {
    if (pendingDrop_) pendingDrop_->cancel();
    drop();
}

void LobbyMusic::start(double soundVolume, double musicVolume) {
    if (manager_ || !sounds_) return;
    manager_ = sounds_->createMiniSoundManager(MANAGER_ID);
    manager_->setSoundVolume(soundVolume);
    manager_->setMusicVolume(musicVolume);
    Value document = Value::null();
    std::shared_ptr<ISoundItemSource> items = source_ ? source_->acquire(document) : nullptr;
    manager_->loadSoundListFromData(document, Value(Object::make()));
    BaseSoundManager::Bundles bundles;
    if (items) bundles.emplace(std::string(MANAGER_ID), std::move(items));
    manager_->setResourceBundles(std::move(bundles));
    play();
}

void LobbyMusic::play() {
    if (manager_) manager_->playMusicFromList(MUSIC_ID);
}

void LobbyMusic::fadeOut(double seconds) {
    if (manager_) manager_->fadeOutMusic(seconds);
}

void LobbyMusic::leaveForGame() {
    // A second call while the drop is pending would restart the fade and schedule another drop, so
    // it is ignored.
    if (!manager_ || pendingDrop_) return;
    manager_->fadeOutMusic(kFade);
    auto scheduler = scheduler_.lock();
    if (!scheduler) {
        drop();
        return;
    }
    std::weak_ptr<LobbyMusic> weak = weak_from_this();
    pendingDrop_ = scheduler->delayCall(
        [weak] {
            if (auto me = weak.lock()) {
                // Emptied first, so that leaveForGame works again after a later start.
                me->pendingDrop_.reset();
                me->drop();
            }
        },
        kDropDelay);
}

void LobbyMusic::stop() {
    // Left running, the delayed drop could hit a manager that a later start has made.
    if (pendingDrop_) {
        pendingDrop_->cancel();
        pendingDrop_.reset();
    }
    if (manager_) manager_->stopMusic();
    drop();
}

void LobbyMusic::drop() {
    if (!manager_) return;
    // Taken out of the member before the kill, so a nested drop finds nothing and the bundle is
    // released once.
    const auto manager = std::move(manager_);
    manager_.reset();
    if (sounds_) sounds_->killMiniSoundManager(manager);
    if (source_) source_->release();
}

}  // namespace lumi::sounds
