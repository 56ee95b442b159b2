#pragma once

#include <memory>
#include <string_view>

namespace lumi {
class BaseProcessManager;
class DelayedCall;
class MiniSoundManager;
class SoundManager;
}  // namespace lumi

namespace lumi::sounds {

class ILobbyMusicSource;

// The lobby's music: its own mini manager "Music" over the shared music bundle, which the
// lobby starts when its layout completes and the steps that open a game or restart end.
// Held by shared pointer: the delayed drop after opening a game holds it weakly.
class LobbyMusic : public std::enable_shared_from_this<LobbyMusic> {
public:
    static constexpr std::string_view MANAGER_ID = "Music";
    static constexpr std::string_view MUSIC_ID = "LobbyMusic";

    LobbyMusic(std::shared_ptr<SoundManager> sounds, std::shared_ptr<ILobbyMusicSource> source,
               std::weak_ptr<BaseProcessManager> scheduler);
    ~LobbyMusic();
    LobbyMusic(const LobbyMusic&) = delete;
    LobbyMusic& operator=(const LobbyMusic&) = delete;

    // Makes the manager with the player's volumes, holds the bundle, loads its sound document
    // with an empty context, gives the manager that one bundle and plays the lobby music. Does
    // nothing while a manager is held.
    void start(double soundVolume, double musicVolume);
    // The lobby music again, on the manager while it exists.
    void play();
    void fadeOut(double seconds = 1);
    // Opening a game: the music fades out over 1 s; 1000 ms later the manager is dropped and
    // the bundle given back.
    void leaveForGame();
    // The restart: music stopped, manager dropped, bundle given back, at once.
    void stop();
    const std::shared_ptr<MiniSoundManager>& manager() const { return manager_; }

private:
    void drop();

    std::shared_ptr<SoundManager> sounds_;
    std::shared_ptr<ILobbyMusicSource> source_;
    std::weak_ptr<BaseProcessManager> scheduler_;
    std::shared_ptr<MiniSoundManager> manager_;
    std::shared_ptr<DelayedCall> pendingDrop_;
};

}  // namespace lumi::sounds
