/*
 * Drives a BaseSoundManager over a fake loader and a stepped clock, and reads back which tracks it
 * holds, their levels and its log. A MusicBed serves the sound data, then parses the JSON and
 * merges it into the manager; after that a test asks for music, lets time pass with bed.frame and
 * compares tracks() and fades(). One frame is 0.1 s, so a frame count is a duration to weigh
 * against a track's length or fade time. A track carries two levels: volumeSetting, which it was
 * requested with, and trackVolume, which fades move.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonReader.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "resources/sounds/BaseSoundManager.h"
#include "server/serialization/Serialization.h"
#include "src/resources/sounds/SoundTestBed.h"

namespace lumi {
namespace {

using sounds::BaseSoundManager;
using sounds::Sound;
using Lines = std::vector<std::string>;

constexpr const char* kMusic = R"({"sound": {
  "soundList": {"crowdA": {"url": "sfx/crowdA.mp3", "volume": 0.3}, "crowdB": {"url": "sfx/crowdB.mp3"}},
  "soundCollections": {"crowdNoiseSounds": {"sounds": [{"soundId": "crowdA", "weight": 1}, {"soundId": "crowdB", "weight": 1}]}},
  "musicList": {
    "LobbyMusic": {"url": "music/lobby.mp3", "volume": 0.8},
    "Other": {"url": "music/other.mp3", "fadeOutTime": 0.5},
    "Broken": {"url": "music/broken.mp3"},
    "themeMusic0": {"url": "music/t0.mp3", "volume": 0.9},
    "themeMusic1": {"url": "music/t1.mp3"},
    "themeMusic2": {"url": "music/t2.mp3"},
    "themeMusic3": {"url": "music/t3.mp3"}}}})";

// A manager with the document above; music files hold 10 s of sound, the crowd members 1 s.
struct MusicBed {
    // The text can be replaced, so a test can take an entry out of kMusic before the manager reads
    // it.
    explicit MusicBed(const std::string& text = kMusic) {
        for (const char* url : {"music/lobby.mp3", "music/other.mp3", "music/t0.mp3", "music/t1.mp3", "music/t2.mp3",
                                "music/t3.mp3"})
            bed.loader->served[url] = bed.decoded(10000);
        // A null entry makes the load fail during the request, so the error can be checked without
        // stepping a frame.
        bed.loader->served["music/broken.mp3"] = nullptr;
        bed.loader->served["sfx/crowdA.mp3"] = bed.decoded(1000);
        bed.loader->served["sfx/crowdB.mp3"] = bed.decoded(1000);
        json::ParseResult parsed = json::parse(text);
        EXPECT_TRUE(parsed.ok());
        Serialization mapper;
        manager->mergeDocument(sounds::SoundDocument::read(parsed.value, mapper));
    }
    Lines tracks() const {
        Lines names;
        for (const auto& t : manager->playingMusic()) names.push_back(t->name());
        return names;
    }
    // Gives the first track of that name in start order, or null when the manager no longer lists
    // one; the pointer a test keeps stays usable after the manager has let the track go.
    std::shared_ptr<Sound> track(const std::string& name) const {
        for (const auto& t : manager->playingMusic())
            if (t->name() == name) return t;
        return nullptr;
    }
    // The fade level of every track, in start order.
    std::vector<double> fades() const {
        std::vector<double> out;
        for (const auto& t : manager->playingMusic()) out.push_back(t->trackVolume());
        return out;
    }
    Lines log() const { return bed.console->lines; }

    testing::SoundTestBed bed;
    std::shared_ptr<BaseSoundManager> manager = std::make_shared<BaseSoundManager>(bed.services);
};

TEST(BaseSoundManagerMusic, a_music_id_restarts_by_default_and_is_only_faded_up_when_kept) {
    MusicBed m;
    m.manager->playMusicFromList("LobbyMusic");
    const auto first = m.track("LobbyMusic");
    ASSERT_TRUE(first && first->isPlaying());
    EXPECT_DOUBLE_EQ(first->volumeSetting(), 0.8);
    EXPECT_EQ(m.log(), (Lines{"DEBUG Playing music: LobbyMusic music/lobby.mp3"}));
    m.bed.frame(5);
    // The volume given here wins over the 0.8 of the list, while -1 further down leaves the choice
    // to the list.
    m.manager->playMusicFromList("LobbyMusic", 0.4);
    EXPECT_TRUE(first->isReleased()) << "stop-all runs first";
    const auto second = m.track("LobbyMusic");
    ASSERT_TRUE(second && second != first && second->isPlaying());
    EXPECT_DOUBLE_EQ(second->volumeSetting(), 0.4);

    // The fade takes the level down first, so that the next request has something to raise. With
    // false as its third argument that request skips the stop-all, finds the track under its id
    // and keeps the same Sound, which is back at 1 after ten frames.
    second->fadeOutSound(0.2, 0);
    m.bed.frame(2);
    m.manager->playMusicFromList("LobbyMusic", -1, false);
    EXPECT_EQ(m.tracks(), Lines{"LobbyMusic"});
    EXPECT_EQ(m.track("LobbyMusic"), second);
    m.bed.frame(5);
    EXPECT_GT(second->trackVolume(), 0.2) << "on its way up after 0.5 s";
    EXPECT_LT(second->trackVolume(), 1);
    m.bed.frame(5);
    EXPECT_DOUBLE_EQ(second->trackVolume(), 1);

    // An empty url stops after the stop-all.
    m.manager->playMusic("");
    EXPECT_TRUE(m.tracks().empty());
    EXPECT_TRUE(second->isReleased());
}

TEST(BaseSoundManagerMusic, bad_music_ids_and_data_log_and_start_nothing) {
    MusicBed m;
    m.manager->playMusicFromList("Nope");
    // The "Playing music" line is written before the data are known to be missing, so this id logs
    // a debug line and then an error, where the unknown id logs the error alone.
    m.manager->playMusicFromList("Broken");
    EXPECT_TRUE(m.tracks().empty());
    EXPECT_EQ(m.log(), (Lines{"ERROR SoundManager::Failed to load music from music list for music ID Nope",
                              "DEBUG Playing music: Broken music/broken.mp3",
                              "ERROR SoundManager::Failed to load music:  music/broken.mp3"}));
}

TEST(BaseSoundManagerMusic, repeat_replays_a_track_and_without_it_the_track_is_stopped_at_its_end) {
    for (const bool repeat : {true, false}) {
        MusicBed m;
        m.bed.loader->served["music/short.mp3"] = m.bed.decoded(300);
        m.manager->setMusicRepeat(repeat);
        m.manager->playMusic("music/short.mp3", 1, 0, true, "Short");
        // Twelve frames are 1.2 s, four times the 0.3 s of the track, so a track still playing
        // here must have been replayed.
        m.bed.frame(12);
        EXPECT_EQ(m.tracks().size(), repeat ? 1u : 0u) << repeat;
        if (repeat) {
            EXPECT_TRUE(m.track("Short")->isPlaying());
        }
    }
}

TEST(BaseSoundManagerMusic, stops_fades_and_track_stops) {
    MusicBed m;
    m.manager->playMusicFromList("LobbyMusic");
    // Passing false keeps LobbyMusic going, which gives the single stop below two tracks to tell
    // apart.
    m.manager->playMusicFromList("Other", -1, false);
    const auto other = m.track("Other");
    m.manager->stopMusicTrack("LobbyMusic");
    EXPECT_EQ(m.tracks(), Lines{"Other"});

    // A fade time of 0 is no request to go silent: one second later the level is still 1.
    m.manager->fadeOutMusic(0);
    m.bed.frame(10);
    EXPECT_EQ(m.fades(), std::vector<double>{1});
    // Over a fade of 1 s the track stays listed at 0.5 s, and at the end it is stopped and
    // released, not left playing in silence.
    m.manager->fadeOutMusic(1);
    m.bed.frame(5);
    EXPECT_EQ(m.tracks(), Lines{"Other"});
    m.bed.frame(5);
    EXPECT_TRUE(m.tracks().empty());
    EXPECT_TRUE(other->isReleased());

    // stopMusic fades a track over its fade-out time.
    m.manager->playMusicFromList("Other");
    const auto faded = m.track("Other");
    // The list is emptied at once, but the Sound lives on for the 0.5 s fadeOutTime of "Other";
    // six frames are 0.6 s, just past it.
    m.manager->stopMusic();
    EXPECT_TRUE(m.tracks().empty());
    EXPECT_FALSE(faded->isReleased());
    m.bed.frame(6);
    EXPECT_TRUE(faded->isReleased());
}

TEST(BaseSoundManagerMusic, theme_levels_start_together_and_cross_fade) {
    MusicBed m;
    m.manager->playMusicFromList("LobbyMusic");
    // All four layers start in one call, with those that are not the active level at fade level 0,
    // so a later change of level only has to move fades and the layers stay in step.
    m.manager->playThemeMusic(0);
    EXPECT_EQ(m.tracks(), (Lines{"LobbyMusic", "themeMusic0", "themeMusic1", "themeMusic2", "themeMusic3"}));
    // Layers are set to 0.7 whatever the list says, even themeMusic0 with its 0.9; the list volume
    // comes back as the target of the cross-fade below.
    for (const char* layer : {"themeMusic0", "themeMusic1", "themeMusic2", "themeMusic3"})
        EXPECT_DOUBLE_EQ(m.track(layer)->volumeSetting(), 0.7) << layer;
    m.bed.frame(10);
    EXPECT_EQ(m.fades(), (std::vector<double>{1, 1, 0, 0, 0}));
    EXPECT_EQ(m.manager->themeMusicPlaying(), 0);

    m.manager->playThemeMusic(2);
    m.bed.frame(10);
    EXPECT_EQ(m.fades(), (std::vector<double>{1, 0, 0, 0.9, 0})) << "layer 2 rises to layer 0's list volume";
    // Asking for the level already playing adds no second set of layers: LobbyMusic and the four
    // layers still make five.
    m.manager->playThemeMusic(2);
    EXPECT_EQ(m.tracks().size(), 5u);

    // Fade-in brings up other music and the active layer only.
    m.manager->setMusicTrackVolume(0.2);
    m.manager->fadeInMusic(0.5, 1);
    m.bed.frame(5);
    EXPECT_EQ(m.fades(), (std::vector<double>{1, 0.2, 0.2, 1, 0.2}));

    // The level goes from 2 to 3 and then stays there, as 3 is the highest layer.
    m.manager->incrementThemeMusic();
    EXPECT_EQ(m.manager->themeMusicPlaying(), 3);
    m.manager->incrementThemeMusic();
    EXPECT_EQ(m.manager->themeMusicPlaying(), 3);
    m.manager->decrementThemeMusic(false);
    EXPECT_EQ(m.manager->themeMusicPlaying(), 3) << "not played while muted";

    // Stopping sets the level to -1, and a decrement from there neither starts the theme nor moves
    // the number.
    m.manager->stopMusic();
    EXPECT_EQ(m.manager->themeMusicPlaying(), -1);
    m.manager->decrementThemeMusic();
    EXPECT_EQ(m.manager->themeMusicPlaying(), -1);
}

TEST(BaseSoundManagerMusic, a_missing_layer_is_logged_once_and_the_level_still_changes) {
    std::string text = kMusic;
    // The text begins with the comma and line break before the entry, so the JSON stays valid once
    // it is cut out. It must match the end of kMusic exactly: if find fails, erase throws
    // std::out_of_range.
    const std::string last = R"(,
    "themeMusic3": {"url": "music/t3.mp3"})";
    text.erase(text.find(last), last.size());
    MusicBed m(text);
    m.manager->playThemeMusic(3);
    EXPECT_EQ(m.tracks(), (Lines{"themeMusic0", "themeMusic1", "themeMusic2"}));
    EXPECT_EQ(m.bed.console->lines.back(), "ERROR Could not find themeMusic3");
    EXPECT_EQ(m.manager->themeMusicPlaying(), 3);
    m.manager->stopMusic();
    // After a stop the theme can start at any level: the three layers present begin again and
    // layer 1 is the one at 1.
    m.manager->playThemeMusic(1);
    EXPECT_EQ(m.tracks().size(), 3u) << "started again from the beginning";
    m.bed.frame(10);
    EXPECT_EQ(m.fades(), (std::vector<double>{0, 1, 0}));

    // A cross-fade with a missing id or a track not started changes nothing.
    m.manager->crossFadeMusic("themeMusic1", "themeMusic3");
    m.manager->crossFadeMusic("themeMusic1", "LobbyMusic");
    m.bed.frame(10);
    EXPECT_EQ(m.fades(), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(m.tracks().size(), 3u);
}

TEST(BaseSoundManagerMusic, a_duck_dips_and_restores_once_after_the_last_duck) {
    MusicBed m;
    m.manager->playMusicFromList("LobbyMusic");
    m.manager->startBackgroundFx();
    const auto track = m.track("LobbyMusic");
    m.manager->duckMusic();
    // A duck reaches 0 within 0.5 s and is back at 1 after 1 s, and the track keeps playing at
    // level 0.
    m.bed.frame(5);
    EXPECT_DOUBLE_EQ(track->trackVolume(), 0);
    EXPECT_TRUE(track->isPlaying());
    m.bed.frame(5);
    EXPECT_DOUBLE_EQ(track->trackVolume(), 1);
    EXPECT_DOUBLE_EQ(m.manager->backgroundFx()->trackVolume(), 1) << "the background is not ducked";

    m.manager->duckMusic();
    // The second duck comes 0.3 s into the first. At 0.8 s the level is still 0, so the restore
    // counts from the last duck and that of the first no longer applies.
    m.bed.frame(3);
    m.manager->duckMusic();
    m.bed.frame(5);
    EXPECT_DOUBLE_EQ(track->trackVolume(), 0) << "0.5 s after the second duck, not yet restored";
    m.bed.frame(5);
    EXPECT_DOUBLE_EQ(track->trackVolume(), 1);
    EXPECT_TRUE(track->isPlaying());
}

TEST(BaseSoundManagerMusic, music_volume_through_zero_pauses_and_resumes) {
    MusicBed m;
    m.manager->setMusicVolume(0.6);
    m.manager->playMusicFromList("LobbyMusic");
    m.manager->startBackgroundFx();
    const auto track = m.track("LobbyMusic");
    const auto fx = m.manager->backgroundFx();
    // The heard volume is the manager's music volume times the track's own setting, here 0.6 * 0.8
    // = 0.48.
    EXPECT_DOUBLE_EQ(track->volume(), 0.6 * 0.8);
    m.bed.frame(5);
    m.manager->setMusicVolume(0);
    EXPECT_TRUE(m.manager->isMusicMute());
    EXPECT_FALSE(track->isPlaying());
    EXPECT_FALSE(fx->isPlaying());
    // The position is kept, so volume 0 pauses the track and does not stop it; that is what lets
    // it resume below.
    EXPECT_GT(track->position(), 0);
    m.manager->playMusicFromList("Other", -1, false);
    EXPECT_FALSE(m.track("Other")->isPlaying()) << "a track requested while muted waits";
    m.bed.frame(10);
    EXPECT_DOUBLE_EQ(track->trackVolume(), 0);

    m.manager->setMusicVolume(0.6);
    EXPECT_FALSE(m.manager->isMusicMute());
    EXPECT_TRUE(track->isPlaying());
    EXPECT_TRUE(m.track("Other")->isPlaying());
    EXPECT_TRUE(fx->isPlaying());
    // The background effect follows the music volume, not the volume of the effects.
    EXPECT_DOUBLE_EQ(fx->volume(), 0.6 * fx->volumeSetting());
    m.bed.frame(10);
    EXPECT_DOUBLE_EQ(track->trackVolume(), 1);

    // Pause and unpause leave the background alone.
    m.manager->pauseMusic();
    EXPECT_FALSE(track->isPlaying());
    EXPECT_TRUE(fx->isPlaying());
    m.manager->unpauseMusic();
    EXPECT_TRUE(track->isPlaying());
}

TEST(BaseSoundManagerMusic, the_background_replays_a_member_five_times_then_draws_again) {
    // "random" draws r = floor(u * 3): 0 picks crowdA, then 2 picks crowdB.
    ScopedRandomSources source(std::make_shared<SequenceRandomSource>(std::vector<double>{0.0, 0.9, 0.9, 0.9}));
    MusicBed m;
    m.manager->startBackgroundFx();
    const auto first = m.manager->backgroundFx();
    ASSERT_TRUE(first && first->isPlaying());
    EXPECT_EQ(first->name(), "crowdA");
    EXPECT_DOUBLE_EQ(first->volumeSetting(), 0.3) << "without a range the member's own level";
    // Five plays of a 1 s member last 5 s. At 4.9 s the first Sound is still in place, and at 5.1
    // s a new draw has replaced it.
    m.bed.frame(49);
    EXPECT_EQ(m.manager->backgroundFx(), first);
    m.bed.frame(2);
    ASSERT_NE(m.manager->backgroundFx(), first);
    EXPECT_EQ(m.manager->backgroundFx()->name(), "crowdB");

    // stopMusic and fades leave it alone; stopBackgroundFx forgets it.
    m.manager->stopMusic();
    m.manager->fadeOutMusic(1);
    EXPECT_TRUE(m.manager->backgroundFx()->isPlaying());
    m.manager->stopBackgroundFx();
    EXPECT_FALSE(m.manager->backgroundFx());
}

TEST(BaseSoundManagerMusic, the_background_needs_effects_unmuted_to_start_and_reports_bad_data) {
    MusicBed m;
    m.manager->startBackgroundFx();
    const auto playing = m.manager->backgroundFx();
    m.manager->muteSound(Sound::CATEGORY_ALL);
    EXPECT_TRUE(playing->isPlaying()) << "muting effects does not stop it";
    m.manager->stopBackgroundFx();
    // While effects are muted the background is still set up, so backgroundFx() is not null, but
    // it does not play.
    m.manager->startBackgroundFx();
    ASSERT_TRUE(m.manager->backgroundFx());
    EXPECT_FALSE(m.manager->backgroundFx()->isPlaying());
    m.manager->unmuteSound(Sound::CATEGORY_ALL);

    // With both members failing, the outcome does not depend on which one is drawn.
    m.bed.loader->served["sfx/crowdA.mp3"] = nullptr;
    m.bed.loader->served["sfx/crowdB.mp3"] = nullptr;
    m.bed.console->lines.clear();
    m.manager->startBackgroundFx();
    EXPECT_FALSE(m.manager->backgroundFx());
    ASSERT_EQ(m.log().size(), 1u);
    // The draw is not fixed here, so the check stops before the letter of the member; rfind with
    // position 0 finds the text only at the very start of the line.
    EXPECT_EQ(m.log()[0].rfind("ERROR SoundManager::Failed to load backgroundFx sfx/crowd", 0), 0u) << m.log()[0];
}

}  // namespace
}  // namespace lumi
