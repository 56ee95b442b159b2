#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"
#include "resources/sounds/Sound.h"
#include "resources/sounds/dataModel/SoundDocument.h"

namespace lumi {
class BaseProcessManager;
class ConsoleModel;
class DelayedCall;
class SoundBundleResource;
}  // namespace lumi

namespace lumi::sounds {

class ISoundItemSource;
struct SoundServices;

// The sound engine behind every sound manager: it holds a screen's sound document (sound-list
// entries, collections and music entries by id), plays effects by id, collection or path,
// keeps the effects that are playing, mutes by category and applies the effect volume.
//
// Plays answer with the name by which the caller later stops, pauses or resumes the effect
// (none when refused); their onComplete runs once, with no arguments, only when the effect
// ends by itself. Nothing is raised: problems go to the console log.
//
// A manager is held by shared pointer (make it with std::make_shared): the answers of loads,
// ends and delayed starts hold it weakly, and it cancels its delayed starts when it is killed
// or destroyed, so none reaches it afterwards. It borrows the bundles and sound bundles it is
// given and never unloads them.
class BaseSoundManager : public std::enable_shared_from_this<BaseSoundManager> {
public:
    using OnComplete = std::function<void()>;
    // The bundles searched for sound items, by bundle name.
    using Bundles = std::map<std::string, std::shared_ptr<ISoundItemSource>>;

    static constexpr int32_t THEME_MUSIC_BASE = 0;
    static constexpr int32_t THEME_MUSIC_LOW = 1;
    static constexpr int32_t THEME_MUSIC_MEDIUM = 2;
    static constexpr int32_t THEME_MUSIC_HIGH = 3;
    static constexpr std::string_view BACKGROUND_FX_CODENAME = "crowdNoiseSounds";
    static constexpr int32_t CHANGE_BACKGROUND_FX_COUNT = 5;
    // The priority of an id that names nothing.
    static constexpr int32_t NO_PRIORITY = 2147483647;

    explicit BaseSoundManager(std::shared_ptr<const SoundServices> services);
    virtual ~BaseSoundManager();
    BaseSoundManager(const BaseSoundManager&) = delete;
    BaseSoundManager& operator=(const BaseSoundManager&) = delete;

    // --- Effects ---

    // A path (a "/" after the first character) plays under the empty name at the volume when
    // that is above 0, else at 1; otherwise a sound-list id, else a collection id.
    std::optional<std::string> play(std::string_view sound, std::string_view category = Sound::CATEGORY_ALL,
                                    double volume = -1, OnComplete onComplete = {});
    std::optional<std::string> playSound(std::string_view url, std::string_view name = {},
                                         std::string_view category = Sound::CATEGORY_ALL, double volume = 1,
                                         OnComplete onComplete = {}, double fadeOutTime = 0);
    // As playSound, looping until stopped.
    std::optional<std::string> playLoopSound(std::string_view url, std::string_view name = {},
                                             std::string_view category = Sound::CATEGORY_ALL, double volume = 1,
                                             OnComplete onComplete = {}, double fadeOutTime = 0);
    // The entry's level unless the volume is 0 or more.
    std::optional<std::string> playSoundFromList(std::string_view soundId, std::string_view category = Sound::CATEGORY_ALL,
                                                 double volume = -1, OnComplete onComplete = {});
    std::optional<std::string> playLoopSoundFromList(std::string_view soundId,
                                                     std::string_view category = Sound::CATEGORY_ALL,
                                                     double volume = -1, OnComplete onComplete = {});
    // The last chosen member's id (also when nothing starts), none when nothing was chosen, the
    // empty text for an unknown access mode.
    std::optional<std::string> playSoundFromCollection(std::string_view soundCollectionId,
                                                       std::string_view category = Sound::CATEGORY_ALL,
                                                       OnComplete onComplete = {});

    // Stops the first playing effect of that name.
    bool stopSoundBySoundId(std::string_view soundId);
    // Stops, for each member in order, the first playing effect of its name.
    bool stopSoundCollection(std::string_view soundCollectionId);
    void stop(std::string_view id);
    void pauseSoundBySoundId(std::string_view soundId, bool bPause = true);
    // Fades every playing effect of that name to silence; it plays on silently.
    void fadeOutTrack(std::string_view track, double fadeoutTime = 1);
    // Both the per-sound and the manager level of every playing effect of that name.
    void setVolume(std::string_view sound, double volume);
    void resetSequentialCollectionCount(std::string_view soundCollectionId);

    bool hasSound(std::string_view id) const { return hasSoundCollection(id) || hasSoundFromList(id); }
    bool hasSoundFromList(std::string_view id) const;
    bool hasSoundCollection(std::string_view id) const;
    bool isSoundPlaying(std::string_view name) const;
    // The lowest priority of the ids joined by "|"; NO_PRIORITY for ids that name nothing.
    int32_t getSoundPriority(std::string_view ids) const;

    // --- Categories and volumes ---

    virtual void muteSound(std::string_view category);
    virtual void unmuteSound(std::string_view category);
    virtual bool isSoundMute(std::string_view category) const;
    // The categories this manager itself has muted.
    std::vector<std::string> mutedCategories() const;
    double soundVolume() const { return soundVolume_; }
    virtual void setSoundVolume(double volume);
    // The output volume of everything the application plays.
    double masterVolume() const;
    void setMasterVolume(double volume);

    // --- Music ---

    // Starts a track from the url (stopping all music first unless told otherwise); a track
    // already playing from that url is only faded up to full.
    void playMusic(std::string_view url, double volume = 1, double fadeOutTime = 0, bool stopAllMusic = true,
                   std::string_view name = {});
    // The entry's level unless the volume is 0 or more; the id names the track.
    void playMusicFromList(std::string_view musicId, double volume = -1, bool stopAllMusic = true);
    // Every track (over its fade-out time when that is above 0); no theme level afterwards.
    virtual void stopMusic();
    // The first track of that name; the empty name stops all music.
    void stopMusicTrack(std::string_view name = {});
    virtual void pauseMusic();
    virtual void unpauseMusic();
    virtual void muteMusic();
    virtual void unmuteMusic();
    virtual bool isMusicMute() const { return musicMute_; }
    double musicVolume() const { return musicVolume_; }
    virtual void setMusicVolume(double volume);
    // The fade level of every track and of the background effect, at once.
    virtual void setMusicTrackVolume(double volume);
    void setMusicRepeat(bool on) { musicRepeat_ = on; }
    // Tracks that are not theme layers, and the active layer, fade to the level.
    void fadeInMusic(double fadeInTime = 1, double volume = 1);
    // Every track fades to the level and is stopped at the end of its fade.
    void fadeOutMusic(double fadeoutTime = 1, double volume = 0);
    // Dips every track over half the time and brings it back to full over the other half.
    void duckMusic(double fadetime = 1, double volume = 0);
    // Both tracks must be playing: the first fades to silence, the second to the first's level.
    void crossFadeMusic(std::string_view currentPlayingSound, std::string_view soundToPlay, double fadeTime = 1);
    // The first track started from the url, else the first effect, else none.
    std::shared_ptr<Sound> getTrackBySoundId(std::string_view url) const;
    const std::vector<std::shared_ptr<Sound>>& playingMusic() const { return currentPlayingMusicList_; }

    // Starts the four layers with only `level` heard, or cross-fades to it.
    void playThemeMusic(int32_t level);
    void incrementThemeMusic(bool unMuted = true);
    void decrementThemeMusic(bool unMuted = true);
    // The active level; -1 for none.
    int32_t themeMusicPlaying() const { return themeMusicPlaying_; }

    // The looping crowd noise of the document's background collection.
    void startBackgroundFx();
    void stopBackgroundFx();
    void pauseBackgroundFx();
    void unpauseBackgroundFx();
    const std::shared_ptr<Sound>& backgroundFx() const { return backgroundFx_; }

    // The name of the restore a duck schedules on the global scheduler.
    static constexpr std::string_view DUCK_RESTORE_NAME = "SoundManager-fadeInSound";

    // --- Where sound data come from ---

    const std::optional<Bundles>& resourceBundles() const { return resourceBundles_; }
    void setResourceBundles(std::optional<Bundles> bundles) { resourceBundles_ = std::move(bundles); }
    void addSoundBundleResource(std::shared_ptr<SoundBundleResource> bundle);
    // The sound bundles added, in the order added.
    const std::vector<std::shared_ptr<SoundBundleResource>>& soundBundleResources() const { return soundBundles_; }
    // Declares the entry's url as a sound item of the bundle, named by the id, at low priority.
    void addSoundToResourceBundle(std::string_view soundId, ISoundItemSource& resourceBundle);

    // --- The document ---

    // Loads a JSON sound document through the resource manager and merges it.
    void loadSoundList(std::string_view url);
    // Records replace those of the same id; a replaced collection starts afresh. Nothing is
    // removed.
    void mergeDocument(const SoundDocument& document);
    const SoundDocument::Entries& soundList() const { return soundList_; }
    const SoundDocument::Collections& soundCollections() const { return soundCollections_; }
    const SoundDocument::Entries& musicList() const { return musicList_; }
    // The named values of the last document load.
    const Value& context() const { return context_; }
    void setContext(Value context) { context_ = std::move(context); }

    // The effects started and not yet ended or stopped, in start order.
    const std::vector<std::shared_ptr<Sound>>& playingSounds() const { return sounds_; }
    // Cancels every delayed start still pending.
    void cancelDelayedStarts();
    std::size_t pendingDelayedStarts() const;

protected:
    using Ready = Sound::Handler;

    // Finds a sound's data: a bundle's sound item when bundles are set (none found: failed at
    // once), else the first sound bundle holding the name, else a load through the resource
    // manager. Ready and failed may run inside the call.
    void findSoundData(const std::shared_ptr<Sound>& sound, const std::string& url, Ready ready, Ready failed);
    // "SoundManager::Failed to load " + what + " " + name, at error level.
    void logLoadFailure(std::string_view what, std::string_view name) const;
    ConsoleModel* console() const;
    // Runs fn after `delay` seconds on the global scheduler, cancelled with the manager.
    void scheduleDelayed(std::function<void()> fn, double delay);
    std::shared_ptr<Sound> makeSound(std::string_view name, std::string_view category, double volume,
                                     double managerLevel, double fadeOutTime) const;
    // While on, effects answer their name without playing and no music or background starts.
    virtual bool isSilenced() const { return false; }
    // Stops every effect and track at once, without fades.
    void stopEverythingNow();

    std::shared_ptr<const SoundServices> services_;

    // The music half's state.
    double musicVolume_ = 1;
    bool musicMute_ = false;
    bool musicRepeat_ = true;
    std::shared_ptr<Sound> backgroundFx_;
    int32_t backgroundFxLoopCount_ = 0;
    int32_t themeMusicPlaying_ = -1;
    std::vector<std::shared_ptr<Sound>> currentPlayingMusicList_;

private:
    std::optional<std::string> startEffect(std::string_view url, std::string_view name, std::string_view category,
                                           double volume, OnComplete onComplete, double fadeOutTime, bool loop);
    std::optional<std::string> playFromList(std::string_view soundId, std::string_view category, double volume,
                                            OnComplete onComplete, bool loop);
    void effectReady(const std::shared_ptr<Sound>& sound, bool loop, const std::string& url);
    void effectEnded(const std::shared_ptr<Sound>& sound);
    void effectFailed(const std::shared_ptr<Sound>& sound, const std::string& url);
    // Output started, else the effect counts as data that could not be loaded.
    void checkOutput(const std::shared_ptr<Sound>& sound, const std::string& url);
    bool removeEffect(const std::shared_ptr<Sound>& sound);
    std::shared_ptr<Sound> firstEffect(std::string_view name) const;
    void musicReady(const std::shared_ptr<Sound>& track);
    void musicEnded(const std::shared_ptr<Sound>& track);
    void musicFailed(const std::shared_ptr<Sound>& track, const std::string& url);
    void startTrack(const std::shared_ptr<Sound>& track, int32_t loops, bool resume);
    bool removeTrack(const std::shared_ptr<Sound>& track);
    bool isHeardLayer(const Sound& track) const;
    void backgroundReady(const std::shared_ptr<Sound>& fx, const std::string& url);
    void backgroundEnded(const std::shared_ptr<Sound>& fx);
    void startBackground(const std::shared_ptr<Sound>& fx, bool resume);
    std::shared_ptr<BaseProcessManager> scheduler() const;
    std::vector<std::size_t> chooseMembers(SoundCollectionData& collection, bool& unknownAccess) const;

    double soundVolume_ = 1;
    std::optional<Bundles> resourceBundles_;
    Value context_;
    SoundDocument::Entries soundList_;
    SoundDocument::Collections soundCollections_;
    SoundDocument::Entries musicList_;
    std::vector<std::shared_ptr<Sound>> sounds_;
    std::map<std::string, bool, std::less<>> soundMute_;
    std::vector<std::shared_ptr<SoundBundleResource>> soundBundles_;
    std::vector<std::weak_ptr<DelayedCall>> delayed_;
    std::weak_ptr<DelayedCall> duckRestore_;
};

}  // namespace lumi::sounds
