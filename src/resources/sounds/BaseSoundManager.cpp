/*
 * Starts, tracks and stops sound effects, chosen by url, by sound list id or by collection. The
 * ways to play an effect end in startEffect, which puts the sound in sounds_, finds its data and
 * plays it from effectReady. An effect stays in sounds_ until it ends, fails or is stopped, and
 * that list is what the lookups by name, muting and volume changes work on. Callbacks hold the
 * manager weakly, so they do nothing once it is gone. Sound lists and collections are filled by
 * mergeDocument.
 */
#include "resources/sounds/BaseSoundManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "core/util/MathUtil.h"
#include "platform/audio/Mixer.h"
#include "platform/clock/DelayedCall.h"
#include "platform/random/Random.h"
#include "platform/value/Object.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/sounds/ISoundItemSource.h"
#include "resources/sounds/ISoundResourceLoader.h"
#include "resources/sounds/SoundServices.h"
#include "server/serialization/Serialization.h"

namespace lumi::sounds {

// A null argument is replaced by an empty set of services, so the other methods can use services_
// without testing it.
BaseSoundManager::BaseSoundManager(std::shared_ptr<const SoundServices> services)
    : services_(services ? std::move(services) : std::make_shared<const SoundServices>()) {}

// Delayed starts are cancelled first, then the pending duck restore, and only then are the sounds
// stopped. Weak pointers to the manager no longer lock at this point, so the sounds must be
// stopped directly from here.
BaseSoundManager::~BaseSoundManager() {
    cancelDelayedStarts();
    if (auto restore = duckRestore_.lock(); restore && !restore->isComplete()) restore->cancel();
    stopEverythingNow();
    if (auto fx = std::move(backgroundFx_)) fx->stop(true);
}

// Each list is moved out and emptied before its sounds are stopped, so a callback set off by a
// stop cannot change the list being walked.
void BaseSoundManager::stopEverythingNow() {
    const auto effects = std::move(sounds_);
    sounds_.clear();
    for (const auto& sound : effects) sound->stop(true);
    const auto tracks = std::move(currentPlayingMusicList_);
    currentPlayingMusicList_.clear();
    for (const auto& track : tracks) track->stop(true);
}

// The console from the services comes first, then the global one. The result may be null, so
// callers test it.
ConsoleModel* BaseSoundManager::console() const {
    return services_->console ? services_->console.get() : ConsoleModel::instance();
}

void BaseSoundManager::logLoadFailure(std::string_view what, std::string_view name) const {
    if (ConsoleModel* log = console())
        log->logError("SoundManager::Failed to load " + std::string(what) + " " + std::string(name));
}

// Prefers the scheduler from the services while it is alive, then the application's. Null when
// neither exists.
std::shared_ptr<BaseProcessManager> BaseSoundManager::scheduler() const {
    std::shared_ptr<BaseProcessManager> scheduler = services_->scheduler.lock();
    if (!scheduler) {
        if (ProcessManager* application = ProcessManager::instance())
            scheduler = std::static_pointer_cast<BaseProcessManager>(application->shared_from_this());
    }
    return scheduler;
}

// Without a scheduler the function runs at once and the delay is lost, so callers must be ready
// for it to run before this returns.
void BaseSoundManager::scheduleDelayed(std::function<void()> fn, double delay) {
    std::shared_ptr<BaseProcessManager> scheduler = this->scheduler();
    if (!scheduler) {
        fn();
        return;
    }
    // Drops calls that no longer exist, which keeps the list from growing with each delayed sound.
    std::erase_if(delayed_, [](const std::weak_ptr<DelayedCall>& call) { return call.expired(); });
    if (auto call = scheduler->delayCall(std::move(fn), delay)) delayed_.push_back(call);
}

// Works on a moved-out list, so delayed_ is already empty while the calls are being cancelled.
void BaseSoundManager::cancelDelayedStarts() {
    auto pending = std::move(delayed_);
    delayed_.clear();
    for (const auto& weak : pending)
        if (auto call = weak.lock(); call && !call->isComplete()) call->cancel();
}

// Finished calls can linger in delayed_ until the next scheduleDelayed, so they are filtered out
// here instead of taking the list's size.
std::size_t BaseSoundManager::pendingDelayedStarts() const {
    return static_cast<std::size_t>(std::count_if(delayed_.begin(), delayed_.end(), [](const auto& weak) {
        auto call = weak.lock();
        return call && !call->isComplete();
    }));
}

// --- Effects ---

std::optional<std::string> BaseSoundManager::play(std::string_view sound, std::string_view category, double volume,
                                                  OnComplete onComplete) {
    if (sound.empty()) return std::nullopt;
    // A slash after the first character marks a url: "ui/click" is played as one, while "/click"
    // is looked up as an id. Ids are sought in the sound list first, then among the collections.
    const std::size_t slash = sound.find('/');
    if (slash != std::string_view::npos && slash > 0) {
        // For a url a volume of 0 or less becomes 1. The list path below gets the volume
        // unchanged, where 0 stays 0 and a negative value selects the entry's own.
        if (!playSound(sound, "", category, volume > 0 ? volume : 1, std::move(onComplete))) return std::nullopt;
        // A sound played by url has no name, so success is an empty string, distinct from no
        // value.
        return std::string();
    }
    if (hasSoundFromList(sound)) return playSoundFromList(sound, category, volume, std::move(onComplete));
    if (soundCollections_.find(std::string(sound)) != soundCollections_.end())
        return playSoundFromCollection(sound, category, std::move(onComplete));
    return std::nullopt;
}

std::optional<std::string> BaseSoundManager::playSound(std::string_view url, std::string_view name,
                                                       std::string_view category, double volume, OnComplete onComplete,
                                                       double fadeOutTime) {
    return startEffect(url, name, category, volume, std::move(onComplete), fadeOutTime, false);
}

std::optional<std::string> BaseSoundManager::playLoopSound(std::string_view url, std::string_view name,
                                                           std::string_view category, double volume,
                                                           OnComplete onComplete, double fadeOutTime) {
    return startEffect(url, name, category, volume, std::move(onComplete), fadeOutTime, true);
}

// Keeps two levels apart: volume is the sound's own setting, while managerLevel is the level
// shared by the effects, which setSoundVolume later replaces.
std::shared_ptr<Sound> BaseSoundManager::makeSound(std::string_view name, std::string_view category, double volume,
                                                   double managerLevel, double fadeOutTime) const {
    auto sound = std::make_shared<Sound>(services_);
    sound->setName(std::string(name));
    sound->setCategory(std::string(category));
    sound->setVolumeSetting(volume);
    sound->setFadeOutTime(fadeOutTime);
    sound->setVolume(managerLevel);
    return sound;
}

std::optional<std::string> BaseSoundManager::startEffect(std::string_view url, std::string_view name,
                                                         std::string_view category, double volume,
                                                         OnComplete onComplete, double fadeOutTime, bool loop) {
    // Answers with the name as if the sound had started, but creates nothing, so onComplete is not
    // called. This test comes before those for an empty url and a muted category.
    if (isSilenced()) return std::string(name);
    if (url.empty() || isSoundMute(category)) return std::nullopt;
    auto sound = makeSound(name, category, volume, soundVolume_, fadeOutTime);
    if (onComplete)
        sound->onCompleteSignal.addOnce([onComplete = std::move(onComplete)](const ValueList&) { onComplete(); });
    if (loop) {
        if (ConsoleModel* log = console()) log->logDebug("Looping: " + std::string(name));
    }
    // The sound must be listed before its data is sought: findSoundData can call back at once, and
    // effectReady ignores a sound that is not in sounds_.
    sounds_.push_back(sound);
    const std::string address(url);
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    findSoundData(
        sound, address,
        [weak, loop, address](const std::shared_ptr<Sound>& s) {
            if (auto me = weak.lock()) me->effectReady(s, loop, address);
        },
        [weak, address](const std::shared_ptr<Sound>& s) {
            if (auto me = weak.lock()) me->effectFailed(s, address);
        });
    // The name tells that a start was attempted. Loading may still be under way or may already
    // have failed.
    return std::string(name);
}

// Exactly one source is used. With resource bundles set, the first one that has the url answers at
// once, and a miss is a failure. Otherwise the first sound bundle with an entry is used, and after
// that the url itself is loaded.
void BaseSoundManager::findSoundData(const std::shared_ptr<Sound>& sound, const std::string& url, Ready ready,
                                     Ready failed) {
    if (resourceBundles_) {
        // A screen's sounds come from its own bundles only.
        for (const auto& [name, bundle] : *resourceBundles_) {
            if (!bundle) continue;
            if (auto item = bundle->soundItem(url)) {
                sound->loadFromResourceBundle(url, std::move(item));
                ready(sound);
                return;
            }
        }
        failed(sound);
        return;
    }
    for (const auto& bundle : soundBundles_) {
        if (bundle && bundle->hasEntry(url)) {
            sound->loadBundle(url, bundle, std::move(ready), std::move(failed));
            return;
        }
    }
    sound->load(url, std::move(ready), std::move(failed));
}

void BaseSoundManager::effectReady(const std::shared_ptr<Sound>& sound, bool loop, const std::string& url) {
    // A sound stopped while it was loading has left the list and must not start now.
    if (std::find(sounds_.begin(), sounds_.end(), sound) == sounds_.end()) return;
    // The mute state is asked again, because loading can end well after the check in startEffect.
    if (isSoundMute(sound->category())) {
        removeEffect(sound);
        sound->stop();
        return;
    }
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    // A loop count of 0 plays the sound once. The end callback is what takes the effect out of the
    // list.
    sound->play(0, loop ? Sound::LOOP_FOREVER : 0, [weak](const std::shared_ptr<Sound>& s) {
        if (auto me = weak.lock()) me->effectEnded(s);
    });
    checkOutput(sound, url);
}

void BaseSoundManager::checkOutput(const std::shared_ptr<Sound>& sound, const std::string& url) {
    // An effect that got no output would never end: it counts as data that could not be loaded.
    if (!sound->isPlaying()) effectFailed(sound, url);
}

// The effect leaves the list before it is stopped, so code run by the stop no longer finds it
// there.
void BaseSoundManager::effectEnded(const std::shared_ptr<Sound>& sound) {
    removeEffect(sound);
    sound->stop();
}

void BaseSoundManager::effectFailed(const std::shared_ptr<Sound>& sound, const std::string& url) {
    logLoadFailure("sound", url);
    removeEffect(sound);
    sound->stop();
}

// Compares the objects and not the names, since several effects can share a name. False means the
// sound had already been removed.
bool BaseSoundManager::removeEffect(const std::shared_ptr<Sound>& sound) {
    auto found = std::find(sounds_.begin(), sounds_.end(), sound);
    if (found == sounds_.end()) return false;
    sounds_.erase(found);
    return true;
}

// New effects are appended, so this is the oldest one still listed under the name.
std::shared_ptr<Sound> BaseSoundManager::firstEffect(std::string_view name) const {
    for (const auto& sound : sounds_)
        if (sound->name() == name) return sound;
    return nullptr;
}

std::optional<std::string> BaseSoundManager::playSoundFromList(std::string_view soundId, std::string_view category,
                                                               double volume, OnComplete onComplete) {
    return playFromList(soundId, category, volume, std::move(onComplete), false);
}

std::optional<std::string> BaseSoundManager::playLoopSoundFromList(std::string_view soundId, std::string_view category,
                                                                   double volume, OnComplete onComplete) {
    return playFromList(soundId, category, volume, std::move(onComplete), true);
}

// Gives no value when the category is muted, the id is empty or the list holds nothing yet.
// Otherwise the id comes back, even when nothing plays.
std::optional<std::string> BaseSoundManager::playFromList(std::string_view soundId, std::string_view category,
                                                          double volume, OnComplete onComplete, bool loop) {
    if (isSoundMute(category) || soundId.empty()) return std::nullopt;
    if (soundList_.empty()) {
        if (ConsoleModel* log = console()) log->logWarning("WARNING SoundManager::SoundList has not finished loading");
        return std::nullopt;
    }
    const std::string id(soundId);
    const auto found = soundList_.find(id);
    if (found == soundList_.end()) {
        logLoadFailure("sound from sound list for sound ID", id);
        // An id that a filled list does not have is logged and still returned, so a returned id is
        // no proof of a sound.
        return id;
    }
    if (!found->second) return id;
    const SoundData& entry = *found->second;
    // A negative volume selects the entry's own. With an entry volume of 0.6, passing -1 gives
    // 0.6, passing 0.3 gives 0.3 and passing 0 gives 0.
    const double level = volume >= 0 ? volume : entry.volume;
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    // The url, category and settings are copied, because a delayed start can run after the
    // caller's text is gone or after mergeDocument has replaced the entry.
    auto start = [weak, url = entry.url.value_or(""), id, category = std::string(category), level,
                  onComplete = std::move(onComplete), fadeOutTime = entry.fadeOutTime, loop]() {
        if (auto me = weak.lock()) me->startEffect(url, id, category, level, onComplete, fadeOutTime, loop);
    };
    // A delayed start goes through startEffect like any other, so a mute set during the wait still
    // prevents it.
    if (entry.delay > 0) {
        scheduleDelayed(std::move(start), entry.delay);
    } else {
        start();
    }
    return id;
}

// Returns positions in the collection's list and moves its draw state on, so each call counts as a
// draw. An empty result means nothing to play, while unknownAccess marks an access mode that is
// not handled.
std::vector<std::size_t> BaseSoundManager::chooseMembers(SoundCollectionData& c, bool& unknownAccess) const {
    const std::size_t count = c.sounds ? c.sounds->size() : 0;
    std::vector<std::size_t> chosen;
    const std::string_view access = c.access;
    if (access == SoundCollectionData::RANDOM_ACCESS) {
        if (count == 0) return chosen;
        int64_t total = 0;
        // A null member has weight 0 but keeps its place, so the positions still match the list.
        for (const auto& member : *c.sounds) total += member ? member->weight : 0;
        // The first member wins for r from 0 to its weight, every later one for its weight.
        int64_t r = MathUtil::randInt(0, static_cast<double>(total));
        // Walks the list and takes each weight off r until one covers the rest. With weights 2, 3
        // and 5, r runs from 0 to 10: 0 to 2 picks the first member, 3 to 5 the second and 6 to 10
        // the third. For r = 6 the rest goes 6, 4, 1, and 1 fits within 5.
        for (std::size_t i = 0; i < count; ++i) {
            const int64_t weight = (*c.sounds)[i] ? (*c.sounds)[i]->weight : 0;
            if (weight >= r) {
                chosen.push_back(i);
                break;
            }
            r -= weight;
        }
    } else if (access == SoundCollectionData::SEQUENTIAL_ACCESS) {
        if (count == 0) return chosen;
        // In this mode lastIndex is the next position to play. With three members the draws are 0,
        // 1, 2; it then stands at 3 and wraps to 0 here. The test also covers a list that has
        // become shorter.
        if (c.lastIndex >= count) c.lastIndex = 0;
        chosen.push_back(c.lastIndex);
        ++c.lastIndex;
    } else if (access == SoundCollectionData::RANDOM_ROUNDROBIN) {
        if (count == 0) return chosen;
        if (count == 1) {
            chosen.push_back(0);
            return chosen;
        }
        // Drop indices a shorter list no longer has; an empty pool starts a new cycle.
        std::erase_if(c.indicePool, [count](int32_t i) { return i < 0 || static_cast<std::size_t>(i) >= count; });
        if (c.indicePool.empty()) {
            c.indicePool.resize(count);
            std::iota(c.indicePool.begin(), c.indicePool.end(), 0);
        }
        // Scales a random fraction to a place in the pool: 0.6 with four entries gives 2.4, so
        // place 2. The minimum keeps a fraction of exactly 1 inside the pool.
        const auto at = std::min(static_cast<std::size_t>(std::floor(Random::uniform() * c.indicePool.size())),
                                 c.indicePool.size() - 1);
        const int32_t index = c.indicePool[at];
        // A drawn index leaves the pool, so no member repeats within a cycle. Across cycles it
        // can: after 1, 0, 2 the refilled pool may give 2 again.
        c.indicePool.erase(c.indicePool.begin() + static_cast<std::ptrdiff_t>(at));
        c.lastIndex = static_cast<uint32_t>(index);
        chosen.push_back(static_cast<std::size_t>(index));
    } else if (access == SoundCollectionData::RANDOM_NOREPEAT) {
        if (count == 0) return chosen;
        if (count == 1) {
            chosen.push_back(0);
            return chosen;
        }
        // The pool is rebuilt for each draw with only the previous index left out. With four
        // members and lastIndex 2 it holds 0, 1, 3, so a pick of 2 gives index 3. At least two
        // members are present here, so the pool is not empty.
        c.indicePool.resize(count);
        std::iota(c.indicePool.begin(), c.indicePool.end(), 0);
        std::erase(c.indicePool, static_cast<int32_t>(c.lastIndex));
        const int32_t pick = MathUtil::randInt(0, static_cast<double>(c.indicePool.size()) - 1);
        const int32_t index = c.indicePool[static_cast<std::size_t>(std::clamp<int32_t>(pick, 0, static_cast<int32_t>(c.indicePool.size()) - 1))];
        c.lastIndex = static_cast<uint32_t>(index);
        chosen.push_back(static_cast<std::size_t>(index));
    } else if (access == SoundCollectionData::CONCURRENT_ACCESS) {
        // Takes the positions in list order, null members included; playSoundFromCollection skips
        // those.
        for (std::size_t i = 0; i < count; ++i) chosen.push_back(i);
    } else {
        unknownAccess = true;
    }
    return chosen;
}

// Gives no value for an unknown or empty collection, an empty string for an unhandled access mode,
// and otherwise the sound id of the last chosen member.
std::optional<std::string> BaseSoundManager::playSoundFromCollection(std::string_view soundCollectionId,
                                                                     std::string_view category,
                                                                     OnComplete onComplete) {
    const auto found = soundCollections_.find(std::string(soundCollectionId));
    if (found == soundCollections_.end() || !found->second) return std::nullopt;
    SoundCollectionData& collection = *found->second;
    bool unknownAccess = false;
    const std::vector<std::size_t> chosen = chooseMembers(collection, unknownAccess);
    if (unknownAccess) return std::string();
    if (chosen.empty()) return std::nullopt;
    std::string last;
    // The range counts only when both bounds are 0 or more. Otherwise the level is -1, which makes
    // playFromList use the entry's own volume.
    const bool ranged = collection.minVolume >= 0 && collection.maxVolume >= 0;
    for (const std::size_t index : chosen) {
        const auto& member = (*collection.sounds)[index];
        last = member ? member->soundId.value_or("") : "";
        if (last.empty()) continue;
        const double level = ranged ? MathUtil::randNumber(collection.minVolume, collection.maxVolume) : -1;
        // This delay comes on top of the entry's own, which playFromList applies afterwards: 0.5
        // here and 0.2 there start the sound after 0.7.
        if (collection.delay > 0) {
            std::weak_ptr<BaseSoundManager> weak = weak_from_this();
            scheduleDelayed(
                [weak, id = last, category = std::string(category), level, onComplete] {
                    if (auto me = weak.lock()) me->playSoundFromList(id, category, level, onComplete);
                },
                collection.delay);
        } else {
            // Each chosen member gets its own copy of onComplete, so a concurrent collection can
            // call it once per member.
            playSoundFromList(last, category, level, onComplete);
        }
    }
    return last;
}

// Stops one effect only, the oldest with this id; others of the same name go on.
bool BaseSoundManager::stopSoundBySoundId(std::string_view soundId) {
    auto sound = firstEffect(soundId);
    if (!sound) return false;
    removeEffect(sound);
    sound->stop();
    return true;
}

// True means the collection exists and has members, not that a sound was actually stopped.
bool BaseSoundManager::stopSoundCollection(std::string_view soundCollectionId) {
    const auto found = soundCollections_.find(std::string(soundCollectionId));
    if (found == soundCollections_.end() || !found->second || !found->second->sounds ||
        found->second->sounds->empty())
        return false;
    // The loop runs on a copy, so a change to the collection during a stop does not disturb it.
    const auto members = *found->second->sounds;
    for (const auto& member : members)
        if (member && member->soundId) stopSoundBySoundId(*member->soundId);
    return true;
}

// Collections come first: when an id names both a collection with members and a sound, only the
// collection's sounds are stopped.
void BaseSoundManager::stop(std::string_view id) {
    if (!stopSoundCollection(id)) stopSoundBySoundId(id);
}

void BaseSoundManager::pauseSoundBySoundId(std::string_view soundId, bool bPause) {
    if (ConsoleModel* log = console())
        log->logDebug("BaseSoundManager::pauseSoundBySoundId(" + std::string(soundId) + ", " +
                      (bPause ? "true" : "false") + ")");
    auto sound = firstEffect(soundId);
    if (!sound) return;
    if (bPause) {
        sound->pause();
        return;
    }
    // Resuming hands over the end callback again, so the effect is removed when it finishes. If
    // the sound then has no output, checkOutput logs it as failed and drops it.
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    sound->resume(0, [weak](const std::shared_ptr<Sound>& s) {
        if (auto me = weak.lock()) me->effectEnded(s);
    });
    checkOutput(sound, sound->url());
}

void BaseSoundManager::fadeOutTrack(std::string_view track, double fadeoutTime) {
    // Written as a negation so that NaN is refused along with 0 and negative times.
    if (!(fadeoutTime > 0)) return;
    for (const auto& sound : sounds_)
        if (sound->name() == track) sound->fadeOutSound(fadeoutTime, 0);
}

// Changes the effects of this name that are listed now; later starts take their volume from their
// own call or entry.
void BaseSoundManager::setVolume(std::string_view sound, double volume) {
    for (const auto& effect : sounds_) {
        if (effect->name() != sound) continue;
        effect->setVolumeSetting(volume);
        effect->setVolume(volume);
    }
}

// Limited to sequential access, because in the no-repeat mode lastIndex is the member to avoid and
// not a counter.
void BaseSoundManager::resetSequentialCollectionCount(std::string_view soundCollectionId) {
    const auto found = soundCollections_.find(std::string(soundCollectionId));
    if (found == soundCollections_.end() || !found->second) return;
    if (found->second->access == SoundCollectionData::SEQUENTIAL_ACCESS) found->second->lastIndex = 0;
}

// An id stored with a null entry counts as absent.
bool BaseSoundManager::hasSoundFromList(std::string_view id) const {
    const auto found = soundList_.find(std::string(id));
    return found != soundList_.end() && found->second;
}

bool BaseSoundManager::hasSoundCollection(std::string_view id) const {
    const auto found = soundCollections_.find(std::string(id));
    return found != soundCollections_.end() && found->second;
}

// True while the effect is in the list, which includes one that is still loading or is paused.
bool BaseSoundManager::isSoundPlaying(std::string_view name) const { return firstEffect(name) != nullptr; }

// Splits the ids at each bar and keeps the smallest priority: "a|b" with 5 and 2 gives 2. An
// unknown or empty id counts as NO_PRIORITY, where the minimum starts, so it never changes the
// result.
int32_t BaseSoundManager::getSoundPriority(std::string_view ids) const {
    int32_t lowest = NO_PRIORITY;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = ids.find('|', from);
        const std::string id(ids.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        int32_t priority = NO_PRIORITY;
        // A sound list entry hides a collection with the same id.
        if (auto entry = soundList_.find(id); entry != soundList_.end() && entry->second) {
            priority = entry->second->priority;
        } else if (auto c = soundCollections_.find(id); c != soundCollections_.end() && c->second) {
            priority = c->second->priority;
        }
        lowest = std::min(lowest, priority);
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    return lowest;
}

// --- Categories and volumes ---

void BaseSoundManager::muteSound(std::string_view category) {
    // Recorded even when nothing is playing, so later starts in the category are refused too. The
    // effects stopped below are removed, and unmuting does not bring them back.
    soundMute_[std::string(category)] = true;
    const bool all = category == Sound::CATEGORY_ALL;
    // The loop runs on a copy because removeEffect erases from sounds_.
    const auto effects = sounds_;
    for (const auto& sound : effects) {
        if (!all && sound->category() != category) continue;
        removeEffect(sound);
        sound->stop();
    }
}

// Lifts this one entry only: while CATEGORY_ALL is muted, a single category stays silent even
// after its own mute is gone.
void BaseSoundManager::unmuteSound(std::string_view category) {
    if (auto found = soundMute_.find(category); found != soundMute_.end()) soundMute_.erase(found);
}

// The presence of a key is what mutes, which is why unmuteSound erases the entry instead of
// setting it to false.
bool BaseSoundManager::isSoundMute(std::string_view category) const {
    return soundMute_.find(Sound::CATEGORY_ALL) != soundMute_.end() || soundMute_.find(category) != soundMute_.end();
}

std::vector<std::string> BaseSoundManager::mutedCategories() const {
    std::vector<std::string> out;
    for (const auto& [category, muted] : soundMute_)
        if (muted) out.push_back(category);
    return out;
}

void BaseSoundManager::setSoundVolume(double volume) {
    if (volume == soundVolume_) return;
    // Volume 0 doubles as a mute of all categories. Going from 0.5 to 0 stops the current effects
    // and blocks new ones; going from 0 to 0.5 lifts that block.
    if (volume == 0) {
        muteSound(Sound::CATEGORY_ALL);
    } else if (soundVolume_ == 0 && volume > soundVolume_) {
        unmuteSound(Sound::CATEGORY_ALL);
    }
    soundVolume_ = volume;
    for (const auto& sound : sounds_) sound->setVolume(volume);
}

// Reads 0 when there is no mixer, and the setter below then does nothing.
double BaseSoundManager::masterVolume() const { return services_->mixer ? services_->mixer->masterVolume() : 0; }

void BaseSoundManager::setMasterVolume(double volume) {
    if (services_->mixer) services_->mixer->setMasterVolume(volume);
}

// --- Sources ---

void BaseSoundManager::addSoundBundleResource(std::shared_ptr<SoundBundleResource> bundle) {
    // Bundles are searched in the order they were added, so the earlier one wins when two have the
    // same url.
    if (bundle) soundBundles_.push_back(std::move(bundle));
}

// Registers the url of a listed sound with the bundle at low priority. The sound list must
// therefore be loaded first; an unknown id is only logged.
void BaseSoundManager::addSoundToResourceBundle(std::string_view soundId, ISoundItemSource& resourceBundle) {
    const auto found = soundList_.find(std::string(soundId));
    if (found == soundList_.end() || !found->second) {
        logLoadFailure("sound from sound list for sound ID", soundId);
        return;
    }
    resourceBundle.addSoundItem(soundId, found->second->url.value_or(""), ISoundItemSource::PRIORITY_LOW);
}

// --- The document ---

void BaseSoundManager::loadSoundList(std::string_view url) {
    ISoundResourceLoader* resources = services_->resources.get();
    const std::string address(url);
    if (!resources) {
        logLoadFailure("sound list", address);
        return;
    }
    // The manager and the loader are both held weakly, so a pending load keeps neither alive.
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    std::weak_ptr<ISoundResourceLoader> loader = services_->resources;
    resources->loadData(
        address,
        [weak, loader, address](const Value& data) {
            if (auto me = weak.lock()) {
                const Ref<Object> object = data.asObject();
                // The file holds the document itself, or the resource form with "sound".
                const bool wrapped = object && !object->get("sound").isUndefined();
                me->mergeDocument(wrapped ? SoundDocument::read(data, SoundDocument::sharedMapper())
                                          : SoundDocument::readDocument(data, SoundDocument::sharedMapper()));
                if (ConsoleModel* log = me->console()) log->logDebug("DEBUG - SoundManager::SoundList finished loading...");
            }
            // Comes after the merge, which still reads the data, and runs even when the manager is
            // gone, so the loaded data is released either way.
            if (auto l = loader.lock()) l->unloadData(address);
        },
        [weak, loader, address] {
            if (auto me = weak.lock()) me->logLoadFailure("sound list", address);
            if (auto l = loader.lock()) l->unloadData(address);
        });
}

// Adds to what is already there: an id that occurs again replaces the earlier entry, and other ids
// stay, so several documents can be merged in turn.
void BaseSoundManager::mergeDocument(const SoundDocument& document) {
    for (const auto& [id, entry] : document.soundList) soundList_[id] = entry;
    for (const auto& [id, entry] : document.musicList) musicList_[id] = entry;
    for (const auto& [id, collection] : document.soundCollections) {
        if (!collection) {
            // A null collection still takes the id over from an earlier one, and
            // hasSoundCollection then reports it as absent.
            soundCollections_[id] = nullptr;
            continue;
        }
        // The manager's own copy, whose draws start afresh.
        auto copy = std::make_shared<SoundCollectionData>();
        copy->sounds = collection->sounds;
        copy->minVolume = collection->minVolume;
        copy->maxVolume = collection->maxVolume;
        copy->delay = collection->delay;
        copy->access = collection->access;
        copy->priority = collection->priority;
        soundCollections_[id] = std::move(copy);
    }
}

}  // namespace lumi::sounds
