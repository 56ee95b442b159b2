// The music half of the sound engine: tracks, their fades and ducks, music mute and volume,
// the layered theme music and the looping background effect.
#include <algorithm>
#include <string>

#include "core/model/ConsoleModel.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/util/MathUtil.h"
#include "platform/clock/DelayedCall.h"
#include "resources/sounds/BaseSoundManager.h"
#include "resources/sounds/ISoundResourceLoader.h"
#include "resources/sounds/SoundServices.h"

namespace lumi::sounds {
namespace {

// Any track whose name contains this text counts as a theme layer in isHeardLayer, wherever the
// text stands in the name. Ids built from kThemeId contain it, so the two constants must keep
// matching.
constexpr std::string_view kThemeMark = "theme";
constexpr std::string_view kThemeId = "themeMusic";
// The level every theme layer starts at, whatever its entry says.
constexpr double kThemeLayerLevel = 0.7;
// Seconds of the fades that mute, unmute, re-request and level changes run.
constexpr double kMusicFade = 1;

// Builds both the music list key and the track name of a layer: level 2 gives "themeMusic2".
std::string themeId(int32_t level) { return std::string(kThemeId) + std::to_string(level); }

}  // namespace

// --- Starting and stopping ---

void BaseSoundManager::playMusic(std::string_view url, double volume, double fadeOutTime, bool stopAllMusic,
                                 std::string_view name) {
    // A silenced manager returns before the stop, so a refused request leaves the music already
    // playing untouched. An empty url is checked only after the stop: with stopAllMusic on, it
    // ends the music and starts nothing.
    if (isSilenced()) return;
    if (stopAllMusic) stopMusic();
    if (url.empty()) return;
    if (ConsoleModel* log = console())
        log->logDebug("Playing music: " + std::string(name) + " " + std::string(url));
    // stopMusic empties the track list, so a music track can match here only when stopAllMusic is
    // off. The track found keeps its position and is only faded up to 1; the requested volume is
    // not used.
    if (auto track = getTrackBySoundId(url); track && track->isPlaying()) {
        track->fadeInSound(kMusicFade, 1);
        return;
    }
    auto track = makeSound(name, Sound::CATEGORY_ALL, volume, musicVolume_, fadeOutTime);
    // The track must be listed before its data is sought: the answer may arrive inside
    // findSoundData, and musicReady ignores a track that is not in the list.
    currentPlayingMusicList_.push_back(track);
    const std::string address(url);
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    findSoundData(
        track, address,
        [weak](const std::shared_ptr<Sound>& s) {
            if (auto me = weak.lock()) me->musicReady(s);
        },
        [weak, address](const std::shared_ptr<Sound>& s) {
            if (auto me = weak.lock()) me->musicFailed(s, address);
        });
}

// An unknown id, or one with a null entry, is logged and returns before playMusic, so the current
// music goes on even when stopAllMusic is set.
void BaseSoundManager::playMusicFromList(std::string_view musicId, double volume, bool stopAllMusic) {
    const auto found = musicList_.find(std::string(musicId));
    if (found == musicList_.end() || !found->second) {
        logLoadFailure("music from music list for music ID", musicId);
        return;
    }
    const SoundData& entry = *found->second;
    // A volume of 0 is a real request for silence; only a negative one, such as the default -1,
    // falls back to the entry's level. The id becomes the track's name, which stopMusicTrack and
    // isHeardLayer compare later.
    playMusic(entry.url.value_or(""), volume >= 0 ? volume : entry.volume, entry.fadeOutTime, stopAllMusic, musicId);
}

void BaseSoundManager::musicReady(const std::shared_ptr<Sound>& track) {
    // The track may have been stopped while its data was loading. It is then gone from the list,
    // and the late answer must not start it.
    if (std::find(currentPlayingMusicList_.begin(), currentPlayingMusicList_.end(), track) ==
        currentPlayingMusicList_.end())
        return;
    // While music is muted the track waits; the unmute starts it from the beginning.
    if (isMusicMute()) return;
    startTrack(track, musicRepeat_ ? Sound::LOOP_FOREVER : 0, false);
}

// Starts or resumes a track with musicEnded as its end handler. The handler holds the manager
// weakly, so a track that outlives the manager ends without calling into it.
void BaseSoundManager::startTrack(const std::shared_ptr<Sound>& track, int32_t loops, bool resume) {
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    auto ended = [weak](const std::shared_ptr<Sound>& s) {
        if (auto me = weak.lock()) me->musicEnded(s);
    };
    if (resume) {
        track->resume(loops, std::move(ended));
    } else {
        track->play(0, loops, std::move(ended));
    }
}

void BaseSoundManager::musicEnded(const std::shared_ptr<Sound>& track) {
    if (std::find(currentPlayingMusicList_.begin(), currentPlayingMusicList_.end(), track) ==
        currentPlayingMusicList_.end())
        return;
    // Repeats by starting again with 0 extra loops, so the handler runs at each end and reads
    // musicRepeat_ afresh. This also keeps tracks repeating after unpauseMusic, which resumes them
    // with 0 loops. Switching repeat off takes effect at the next end reported.
    if (musicRepeat_) {
        startTrack(track, 0, false);
        return;
    }
    // Taken off the list before stop, so that an end reported during the stop finds no track and
    // cannot restart it.
    removeTrack(track);
    track->stop();
}

void BaseSoundManager::musicFailed(const std::shared_ptr<Sound>& track, const std::string& url) {
    logLoadFailure("music: ", url);
    removeTrack(track);
    track->stop();
}

// Erasing invalidates references and iterators into the list. Callers looping over it must return
// at once or loop over a copy.
bool BaseSoundManager::removeTrack(const std::shared_ptr<Sound>& track) {
    auto found = std::find(currentPlayingMusicList_.begin(), currentPlayingMusicList_.end(), track);
    if (found == currentPlayingMusicList_.end()) return false;
    currentPlayingMusicList_.erase(found);
    return true;
}

void BaseSoundManager::stopMusic() {
    // The list is moved out first: a handler that runs while a track stops sees an empty list and
    // cannot restart or erase anything under this loop.
    const auto tracks = std::move(currentPlayingMusicList_);
    currentPlayingMusicList_.clear();
    for (const auto& track : tracks) track->stop();
    // With -1 the next playThemeMusic starts the layers anew instead of cross-fading between
    // tracks that are gone.
    themeMusicPlaying_ = -1;
}

void BaseSoundManager::stopMusicTrack(std::string_view name) {
    if (name.empty()) {
        stopMusic();
        return;
    }
    for (const auto& track : currentPlayingMusicList_) {
        if (track->name() != name) continue;
        // The loop variable refers to the list's own element, which the erase destroys or
        // overwrites. This copy keeps the sound alive and identifiable for the stop.
        const auto keep = track;
        removeTrack(keep);
        keep->stop();
        return;
    }
}

std::shared_ptr<Sound> BaseSoundManager::getTrackBySoundId(std::string_view url) const {
    // A stream's url is the decorated address it reads.
    std::string decorated;
    // For other urls the decorated form stays empty, which switches off the second comparison, so
    // a sound without a url is not matched by accident.
    if (Sound::isStreamUrl(url) && services_->resources) decorated = services_->resources->decorateUrl(url);
    auto matches = [&](const Sound& s) { return s.url() == url || (!decorated.empty() && s.url() == decorated); };
    for (const auto& track : currentPlayingMusicList_)
        if (matches(*track)) return track;
    // Effects are searched after the tracks, so a track wins when both were started from the same
    // url.
    for (const auto& effect : sounds_)
        if (matches(*effect)) return effect;
    return nullptr;
}

// --- Pause, mute and volume ---

void BaseSoundManager::pauseMusic() {
    // A track still waiting for its data keeps waiting: only output is paused.
    for (const auto& track : currentPlayingMusicList_)
        if (track->isPlaying()) track->pause();
}

void BaseSoundManager::unpauseMusic() {
    // Works on a copy, as handlers run by a start may remove tracks from the list.
    const auto tracks = currentPlayingMusicList_;
    for (const auto& track : tracks)
        if (!track->isPlaying()) startTrack(track, 0, true);
}

void BaseSoundManager::muteMusic() {
    if (musicMute_) return;
    // Set before anything else, so a track whose data arrives from now on is held back by
    // musicReady until the unmute.
    musicMute_ = true;
    for (const auto& track : currentPlayingMusicList_) track->fadeOutSound(kMusicFade, 0);
    pauseMusic();
    pauseBackgroundFx();
}

void BaseSoundManager::unmuteMusic() {
    if (!musicMute_) return;
    musicMute_ = false;
    // Only heard tracks are faded up, while unpauseMusic below resumes all that are not playing.
    // Silent theme layers thus run on along with the active one, ready for a cross-fade.
    for (const auto& track : currentPlayingMusicList_)
        if (isHeardLayer(*track)) track->fadeInSound(kMusicFade, 1);
    unpauseMusic();
    unpauseBackgroundFx();
}

// With level 2 active, "themeMusic2" is heard and "themeMusic1" is not; a name without the mark is
// heard at any level. While no level is active, no theme layer counts as heard.
bool BaseSoundManager::isHeardLayer(const Sound& track) const {
    if (track.name().find(kThemeMark) == std::string::npos) return true;
    return themeMusicPlaying_ >= 0 && track.name() == themeId(themeMusicPlaying_);
}

void BaseSoundManager::setMusicVolume(double volume) {
    if (volume == musicVolume_) return;
    // Volume and mute are tied together: going from 0.5 to 0 mutes, going from 0 to 0.5 unmutes,
    // and 0.5 to 0.8 only changes the level. The old musicVolume_ decides the case, so it is
    // overwritten only afterwards.
    if (volume == 0) {
        muteMusic();
    } else if (musicVolume_ == 0 && volume > musicVolume_) {
        unmuteMusic();
    }
    musicVolume_ = volume;
    for (const auto& track : currentPlayingMusicList_) track->setVolume(volume);
    if (backgroundFx_) backgroundFx_->setVolume(volume);
}

// Changes the sounds' fade level only. musicVolume_ stays as it is, so tracks made later do not
// take this value.
void BaseSoundManager::setMusicTrackVolume(double volume) {
    for (const auto& track : currentPlayingMusicList_) track->setTrackVolume(volume);
    if (backgroundFx_) backgroundFx_->setTrackVolume(volume);
}

// --- Fades ---

void BaseSoundManager::fadeInMusic(double fadeInTime, double volume) {
    for (const auto& track : currentPlayingMusicList_)
        if (isHeardLayer(*track)) track->fadeInSound(fadeInTime, volume);
}

void BaseSoundManager::fadeOutMusic(double fadeoutTime, double volume) {
    // A zero, negative or NaN time does nothing at all: the tracks neither fade nor stop.
    if (!(fadeoutTime > 0)) return;
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    // The end of each fade removes its track from the member list, so the loop needs its own copy.
    const auto tracks = currentPlayingMusicList_;
    for (const auto& track : tracks) {
        track->fadeOutSound(fadeoutTime, volume, [weak](const std::shared_ptr<Sound>& s) {
            auto me = weak.lock();
            if (!me) return;
            // Each track is dropped when its own fade ends, also when the target volume is above
            // 0.
            me->removeTrack(s);
            s->stop(true);
        });
    }
}

void BaseSoundManager::duckMusic(double fadetime, double volume) {
    // A fade time of 1 dips for 0.5 seconds, then the delayed call raises the music over another
    // 0.5.
    const double half = fadetime / 2;
    for (const auto& track : currentPlayingMusicList_) track->fadeOutSound(half, volume);
    const auto scheduler = this->scheduler();
    // A second duck during the first replaces the pending restore; otherwise the earlier one would
    // raise the music in the middle of the new dip.
    if (auto pending = duckRestore_.lock(); pending && !pending->isComplete()) pending->cancel();
    if (!scheduler) return;
    scheduler->removeByName(DUCK_RESTORE_NAME);
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    duckRestore_ = scheduler->delayCallNamed(
        [weak, half] {
            // The restore goes through fadeInMusic, so theme layers that were silent before the
            // duck stay silent after it.
            if (auto me = weak.lock()) me->fadeInMusic(half, 1);
        },
        half, DUCK_RESTORE_NAME);
}

void BaseSoundManager::crossFadeMusic(std::string_view currentPlayingSound, std::string_view soundToPlay,
                                      double fadeTime) {
    if (currentPlayingSound.empty() && soundToPlay.empty()) return;
    // The arguments are ids of the music list, not urls. Each entry's url then finds the running
    // sound, and unless both are found neither level is touched.
    const auto current = musicList_.find(std::string(currentPlayingSound));
    const auto next = musicList_.find(std::string(soundToPlay));
    if (current == musicList_.end() || !current->second || next == musicList_.end() || !next->second) return;
    const auto from = getTrackBySoundId(current->second->url.value_or(""));
    const auto to = getTrackBySoundId(next->second->url.value_or(""));
    if (!from || !to) return;
    from->fadeOutSound(fadeTime, 0);
    // The target is the volume written in the first entry, not the level at which that track is
    // heard at the moment.
    to->fadeInSound(fadeTime, current->second->volume);
}

// --- Theme music ---

void BaseSoundManager::playThemeMusic(int32_t level) {
    if (isSilenced() || level == themeMusicPlaying_) return;
    if (themeMusicPlaying_ < 0) {
        // All layers are started together and only their levels differ, so a later change of level
        // is a mere cross-fade. For level 2, layer 2 fades to 1 while layers 0, 1 and 3 fade to 0.
        // A layer missing from the music list is logged and skipped.
        for (int32_t n = THEME_MUSIC_BASE; n <= THEME_MUSIC_HIGH; ++n) {
            const std::string id = themeId(n);
            const auto found = musicList_.find(id);
            if (found == musicList_.end() || !found->second) {
                if (ConsoleModel* log = console()) log->logError("Could not find " + id);
                continue;
            }
            // stopAllMusic must be off here, or each layer would stop the ones started before it.
            playMusicFromList(id, kThemeLayerLevel, false);
            const auto track = getTrackBySoundId(found->second->url.value_or(""));
            // A load that fails inside the call has already removed its track, so there may be
            // nothing to fade.
            if (!track) continue;
            if (n == level) {
                track->fadeInSound(kMusicFade, 1);
            } else {
                track->fadeOutSound(kMusicFade, 0);
            }
        }
    } else {
        crossFadeMusic(themeId(themeMusicPlaying_), themeId(level), kMusicFade);
    }
    // Recorded last, because the cross-fade above still needs the old level to name the layer to
    // fade out.
    themeMusicPlaying_ = level;
}

void BaseSoundManager::incrementThemeMusic(bool unMuted) {
    if (themeMusicPlaying_ < 0) return;
    // Clamped at the top: from level 3 the result is 3 again, which playThemeMusic ignores as
    // already active.
    const int32_t level = std::min(themeMusicPlaying_ + 1, THEME_MUSIC_HIGH);
    if (unMuted) playThemeMusic(level);
}

void BaseSoundManager::decrementThemeMusic(bool unMuted) {
    if (themeMusicPlaying_ < 0) return;
    // Clamped at the bottom: from level 0 the result stays 0 and nothing changes.
    const int32_t level = std::max(themeMusicPlaying_ - 1, THEME_MUSIC_BASE);
    if (unMuted) playThemeMusic(level);
}

// --- Background effect ---

void BaseSoundManager::startBackgroundFx() {
    if (isSilenced()) return;
    const auto found = soundCollections_.find(std::string(BACKGROUND_FX_CODENAME));
    if (found == soundCollections_.end() || !found->second) return;
    SoundCollectionData& collection = *found->second;
    // The background always draws by the random rule, whatever the collection's mode.
    SoundCollectionData draw;
    // The draw uses a separate record, so forcing random access leaves the stored collection's
    // mode unchanged.
    draw.sounds = collection.sounds;
    draw.access = std::string(SoundCollectionData::RANDOM_ACCESS);
    bool unknownAccess = false;
    const std::vector<std::size_t> chosen = chooseMembers(draw, unknownAccess);
    if (chosen.empty()) return;
    const auto& member = (*collection.sounds)[chosen.front()];
    const std::string id = member ? member->soundId.value_or("") : "";
    if (id.empty()) return;
    const auto entry = soundList_.find(id);
    if (entry == soundList_.end() || !entry->second) return;
    // Without a level range the member plays at its own entry's level.
    const bool ranged = collection.minVolume >= 0 && collection.maxVolume >= 0;
    // With a range of 0.2 to 0.6 the level is drawn between the two; if either bound is negative,
    // the entry's own volume is used.
    const double level = ranged ? MathUtil::randNumber(collection.minVolume, collection.maxVolume) : entry->second->volume;
    // The old effect is stopped only once a replacement has been found, so the early returns above
    // leave it in place. Moving it out first makes backgroundEnded ignore an end reported by this
    // stop.
    if (auto previous = std::move(backgroundFx_)) previous->stop();
    backgroundFxLoopCount_ = 0;
    auto fx = makeSound(id, Sound::CATEGORY_ALL, level, musicVolume_, 0);
    // Set before the data is sought, since the answers compare their sound with this member and
    // may come inside the call.
    backgroundFx_ = fx;
    const std::string url = entry->second->url.value_or("");
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    findSoundData(
        fx, url,
        [weak, url](const std::shared_ptr<Sound>& s) {
            if (auto me = weak.lock()) me->backgroundReady(s, url);
        },
        [weak, url](const std::shared_ptr<Sound>& s) {
            auto me = weak.lock();
            if (!me || me->backgroundFx_ != s) return;
            me->logLoadFailure("backgroundFx", url);
            me->stopBackgroundFx();
        });
}

void BaseSoundManager::backgroundReady(const std::shared_ptr<Sound>& fx, const std::string& url) {
    // An answer for an effect since replaced is dropped. When sound is muted the effect stays held
    // but unstarted, and unpauseBackgroundFx can start it later.
    if (fx != backgroundFx_ || isSoundMute(Sound::CATEGORY_ALL)) return;
    startBackground(fx, false);
    // An effect not playing right after its start counts as a failed load; streams are exempt from
    // this check.
    if (!fx->isPlaying() && !Sound::isStreamUrl(url)) {
        logLoadFailure("backgroundFx", url);
        stopBackgroundFx();
    }
}

// Plays with 0 extra loops, so that backgroundEnded runs after each pass and can count it.
void BaseSoundManager::startBackground(const std::shared_ptr<Sound>& fx, bool resume) {
    std::weak_ptr<BaseSoundManager> weak = weak_from_this();
    auto ended = [weak](const std::shared_ptr<Sound>& s) {
        if (auto me = weak.lock()) me->backgroundEnded(s);
    };
    if (resume) {
        fx->resume(0, std::move(ended));
    } else {
        fx->play(0, 0, std::move(ended));
    }
}

void BaseSoundManager::backgroundEnded(const std::shared_ptr<Sound>& fx) {
    if (fx != backgroundFx_) return;
    // Ends one to four replay the same member; the fifth makes the count 5 and leads to a new
    // draw, which resets the count and may pick the same member again.
    if (++backgroundFxLoopCount_ < CHANGE_BACKGROUND_FX_COUNT) {
        startBackground(fx, false);
        return;
    }
    startBackgroundFx();
}

void BaseSoundManager::stopBackgroundFx() {
    // The member is emptied before the stop, so an end reported by it does not match and cannot
    // restart the noise.
    if (auto fx = std::move(backgroundFx_)) fx->stop(true);
    backgroundFx_.reset();
}

void BaseSoundManager::pauseBackgroundFx() {
    if (backgroundFx_ && backgroundFx_->isPlaying()) backgroundFx_->pause();
}

void BaseSoundManager::unpauseBackgroundFx() {
    if (backgroundFx_ && !backgroundFx_->isPlaying()) startBackground(backgroundFx_, true);
}

}  // namespace lumi::sounds
