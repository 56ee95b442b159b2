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
    double soundVolume() const { return soundVolume_; }
    virtual void setSoundVolume(double volume);
    // The output volume of everything the application plays.
    double masterVolume() const;
    void setMasterVolume(double volume);

    // --- Where sound data come from ---

    const std::optional<Bundles>& resourceBundles() const { return resourceBundles_; }
    void setResourceBundles(std::optional<Bundles> bundles) { resourceBundles_ = std::move(bundles); }
    void addSoundBundleResource(std::shared_ptr<SoundBundleResource> bundle);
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
};

}  // namespace lumi::sounds
