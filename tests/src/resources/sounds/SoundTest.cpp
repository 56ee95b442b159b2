/*
 * Drives a sound through playing, fading, pausing, stopping, streaming and loading, and checks
 * what is heard, who is called back and what is handed back to the loader. Each test builds its
 * own bed, whose services its sounds share, and time moves only through `frame()`, 100 ms a step,
 * with the tweens advanced first. Frame counts are therefore durations. Deadlines are usually
 * checked from both sides, as with a 1 s fade at 9 and 11 frames, because ten steps of 0.1 do not
 * add up to exactly 1.
 */
#include "resources/sounds/Sound.h"

#include <gtest/gtest.h>

#include "src/resources/sounds/SoundTestBed.h"

namespace lumi {
namespace {

using sounds::Sound;
using testing::SoundTestBed;
using Lines = std::vector<std::string>;

// A sound playing `ms` of samples at 0.5 from a resource it borrowed.
std::shared_ptr<Sound> playing(SoundTestBed& bed, double ms, Sound::Handler onComplete = {}) {
    auto sound = bed.make();
    // Handing the resource over directly sends no request to `bed.loader`, so a sound made here
    // leaves no load line and no unload line when it is released.
    sound->loadFromResourceBundle("sfx/Win.mp3", bed.decoded(ms));
    sound->play(0, 0, std::move(onComplete));
    return sound;
}

// With samples of 0.5 the levels can be read off the output: a setting of 0.5 times a volume of
// 0.6 gives 0.3, heard as 0.15. `volume()` reports the product of the levels, not the value last
// passed to `setVolume`.
TEST(Sound, the_output_is_manager_level_times_per_sound_level_times_fade_level) {
    SoundTestBed bed;
    auto sound = playing(bed, 5000);
    sound->setVolumeSetting(0.5);
    sound->setVolume(0.6);
    bed.frame();
    EXPECT_DOUBLE_EQ(sound->volume(), 0.3);
    EXPECT_NEAR(bed.output(), 0.5 * 0.3, 1e-6);

    sound->fadeOutSound(0.5, 0.5);
    // Six frames are 0.6 s, past the 0.5 s fade, so the level stands at its target and the product
    // drops from 0.3 to 0.15.
    bed.frame(6);
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 0.5);
    EXPECT_DOUBLE_EQ(sound->volume(), 0.15);

    // The per-sound level alone is only stored.
    sound->setVolumeSetting(1);
    bed.frame();
    EXPECT_DOUBLE_EQ(sound->volume(), 0.15);
    EXPECT_NEAR(bed.output(), 0.5 * 0.15, 1e-6);
    // Setting the fade level, even to the 0.5 it already has, recomputes the product with the
    // stored setting: 1 * 0.6 * 0.5 = 0.3. An early return for an unchanged level would leave the
    // new setting unheard.
    sound->setTrackVolume(0.5);
    EXPECT_DOUBLE_EQ(sound->volume(), 0.3);
    bed.frame();
    EXPECT_NEAR(bed.output(), 0.5 * 0.3, 1e-6);
}

TEST(Sound, fades_move_only_the_fade_level_and_a_replaced_fade_never_calls_back) {
    SoundTestBed bed;
    auto sound = playing(bed, 10000);
    Lines calls;
    // The "?" marks a null sound, so comparing with plain names also checks that the fade passes a
    // sound. `name` is captured by value because the parameter is gone once `call` returns.
    const auto call = [&](const char* name) {
        return [&calls, name](const std::shared_ptr<Sound>& s) { calls.push_back(std::string(name) + (s ? "" : "?")); };
    };

    // A fade of zero length does nothing: the level jumps neither to 0.2 nor to 0, and "zero" is
    // not called.
    sound->fadeInSound(0, 0.2);
    sound->fadeOutSound(0, 0, call("zero"));
    sound->fadeInSound(0.3, 1);  // never faded down: nothing to raise
    bed.frame(5);
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 1);
    EXPECT_TRUE(calls.empty());

    sound->fadeOutSound(1, 0, call("A"));
    bed.frame(2);
    sound->fadeOutSound(1, 0, call("B"));
    // "A" would have ended 8 frames into this stretch, while "B", started 0.2 s later, is at 0.9
    // s. An empty list here shows that "A" was dropped and is not merely late.
    bed.frame(9);
    EXPECT_TRUE(calls.empty());
    bed.frame(2);
    EXPECT_EQ(calls, (Lines{"B"}));
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 0);
    // Faded to nothing, it plays on silently.
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(bed.voices(), 1u);
    EXPECT_FLOAT_EQ(bed.output(), 0);

    // Overlapping fades: the later one takes the level, the earlier still ends with its callback.
    sound->fadeInSound(2, 1);
    bed.frame(5);
    sound->fadeOutSound(0.5, 0.25, call("down"));
    bed.frame(7);
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 0.25);
    EXPECT_EQ(calls, (Lines{"B", "down"}));
    // The fade-in has run 1.2 s of its 2 s. Ten more frames take it past its end, so it has given
    // up the level for good and not just while the fade-out ran.
    bed.frame(10);
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 0.25) << "the fade-in no longer moves it";

    // Killing a fade ends it at its target, without its callback.
    sound->fadeInSound(5, 0.8);
    bed.frame();
    sound->killFadeIn();
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 0.8);
    sound->fadeOutSound(5, 0.1, call("killed"));
    bed.frame();
    sound->killFadeOut();
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 0.1);
    // Six seconds outlast the 5 s given to the killed fades, so a callback left behind would have
    // come by now.
    bed.frame(60);
    EXPECT_EQ(calls, (Lines{"B", "down"}));
}

TEST(Sound, a_decoded_sound_resumes_where_it_was_paused_and_a_stream_starts_again) {
    SoundTestBed bed;
    int ends = 0;
    auto sound = playing(bed, 2000, [&](const std::shared_ptr<Sound>&) { ++ends; });
    int signalled = 0;
    sound->onCompleteSignal.add([&](const ValueList&) { ++signalled; });
    bed.frame(12);
    // Pausing takes the voice off the mixer and also drops the listeners of `onCompleteSignal`.
    // Whoever wants the signal after a resume has to add the listener again.
    sound->pause();
    EXPECT_NEAR(sound->position(), 1200, 1);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->onCompleteSignal.numListeners(), 0u);
    bed.frame(10);
    EXPECT_EQ(bed.voices(), 0u);

    sound->resume(0, [&](const std::shared_ptr<Sound>&) { ends += 10; });
    EXPECT_TRUE(sound->isPlaying());
    // Of 2000 ms, 1200 have played, so 8 frames are left: no end after 7, an end by 9. A count of
    // exactly 10 shows that the handler given to `play`, which adds 1, was replaced and not called
    // as well.
    bed.frame(7);
    EXPECT_EQ(ends, 0);
    bed.frame(2);
    EXPECT_EQ(ends, 10) << "the 800 ms left, with the onComplete given to resume";
    EXPECT_EQ(signalled, 0);

    // A stream keeps no position.
    auto stream = bed.make();
    stream->load("Music/long.m4a", {});
    int streamEnds = 0;
    stream->play(0, 0, [&](const std::shared_ptr<Sound>&) { ++streamEnds; });
    bed.frame(14);
    ASSERT_TRUE(stream->isPlaying());
    stream->pause();
    EXPECT_FALSE(stream->isPlaying());
    // -1 means that there is no position; a sound that was never played reports the same.
    EXPECT_EQ(stream->position(), -1);
    stream->resume();
    bed.frame(25);
    EXPECT_EQ(streamEnds, 0) << "a stream resumed at 1.2 s of 3 s plays all 3 s again";
    // Together with the 25 frames before, this is 4 s, past the end of the 3 s file. The handler
    // given to `play` did not survive the pause, so the count stays at 0.
    bed.frame(15);
    EXPECT_EQ(streamEnds, 0) << "resume gave no onComplete";
    EXPECT_FALSE(stream->isPlaying());
}

TEST(Sound, stop_fades_out_over_the_fade_out_time_then_releases_and_unloads_only_what_it_loaded) {
    SoundTestBed bed;
    bed.loader->served["sfx/Own.mp3"] = bed.decoded(10000);
    auto own = bed.make();
    // A served url is answered inside `load`, so the sound is already playing when the call
    // returns. The frame that follows is still needed before `output()` has samples to show.
    own->load("sfx/Own.mp3", [](const std::shared_ptr<Sound>& s) { s->play(); });
    own->setFadeOutTime(2);
    bed.frame();
    const float before = bed.output();
    EXPECT_NEAR(before, 0.5, 1e-6);
    own->stop();
    bed.frame(10);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_GT(bed.output(), 0);
    EXPECT_LT(bed.output(), before);
    EXPECT_FALSE(own->isReleased());
    EXPECT_EQ(bed.loader->lines, (Lines{"load sfx/Own.mp3"}));
    // At 2.1 s the fade is over, and release and unload come together. An unload at the time of
    // `stop()` would give back the resource of a voice that is still sounding.
    bed.frame(11);
    EXPECT_TRUE(own->isReleased());
    EXPECT_EQ(bed.voices(), 0u);
    EXPECT_EQ(bed.loader->lines, (Lines{"load sfx/Own.mp3", "unload sfx/Own.mp3"}));

    // The fade keeps a sound its owner has let go of.
    auto dropped = playing(bed, 10000);
    dropped->setFadeOutTime(1);
    std::weak_ptr<Sound> watch = dropped;
    dropped->stop();
    // After this the fade in the tween clock is what keeps the sound alive. It expires once the 1
    // s fade has ended and let go of it.
    dropped.reset();
    bed.frame(5);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(bed.voices(), 1u);
    bed.frame(6);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(bed.voices(), 0u);

    // At once: released now; a borrowed resource is not given back.
    auto borrowed = playing(bed, 10000);
    borrowed->setFadeOutTime(2);
    borrowed->fadeOutSound(5, 0);
    // Neither the 2 s fade-out time nor the 5 s fade under way delays a stop at once.
    borrowed->stop(true);
    EXPECT_TRUE(borrowed->isReleased());
    EXPECT_FALSE(borrowed->isPlaying());
    bed.frame();
    EXPECT_EQ(bed.voices(), 0u);
    EXPECT_EQ(bed.loader->lines.size(), 2u);

    // A sound that is not heard has nothing to fade: released at once.
    auto paused = playing(bed, 10000);
    paused->setFadeOutTime(2);
    paused->pause();
    paused->stop();
    EXPECT_TRUE(paused->isReleased());
}

TEST(Sound, a_stream_plays_the_decorated_address_loops_plus_one_times_then_ends_once) {
    std::vector<int> endedAt;
    // The last value is the largest `int32_t`, so adding one to it would overflow. Such a stream
    // has to keep playing, not end early on a wrapped count.
    for (const int32_t loops : {0, 1, 2, 2147483647}) {
        SoundTestBed bed;
        auto stream = bed.make();
        int loaded = 0;
        stream->load("Music/tone.m4a", [&](const std::shared_ptr<Sound>&) { ++loaded; });
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(stream->url(), "storage:/Music/tone.m4a");
        EXPECT_TRUE(bed.loader->lines.empty()) << "nothing is loaded ahead";
        Lines events;
        stream->onCompleteSignal.add([&](const ValueList& v) { events.push_back("signal " + std::to_string(v.size())); });
        stream->play(3000, loops, [&](const std::shared_ptr<Sound>& s) {
            events.push_back(std::string("complete ") + (s->isPlaying() ? "playing" : "stopped"));
        });
        EXPECT_TRUE(stream->isPlaying());
        int at = 0;
        // `at` keeps the first frame that brought an event, or 0 if none came within 60 frames.
        // The ten frames after the loop would reveal a second ending.
        for (int f = 1; f <= 60 && !at; ++f) {
            bed.frame();
            if (!events.empty()) at = f;
        }
        bed.frame(10);
        if (loops == 2147483647) {
            EXPECT_TRUE(events.empty());
            EXPECT_TRUE(stream->isPlaying());
        } else {
            // The handler runs before the signal, and the sound already counts as stopped inside
            // it.
            EXPECT_EQ(events, (Lines{"complete stopped", "signal 0"})) << loops;
            endedAt.push_back(at);
        }
    }
    ASSERT_EQ(endedAt.size(), 3u);
    EXPECT_LE(endedAt[0], 10) << "startTime is not used";
    // Each play of the 500 ms file adds its length (and the frame in which it seeks back).
    const int onePlay = endedAt[1] - endedAt[0];
    EXPECT_GE(onePlay, 5);
    EXPECT_LE(onePlay, 7);
    // If one play takes 6 frames, two loops must end 11 to 13 frames later than none.
    EXPECT_NEAR(endedAt[2] - endedAt[0], 2 * onePlay, 1);
}

TEST(Sound, play_does_not_restart_a_playing_sound_and_the_end_notice_runs_in_order) {
    SoundTestBed bed;
    Lines events;
    // Declared ahead of the handler, which captures it by reference and compares against it. The
    // end comes in a later frame, when the assignment is long done.
    std::shared_ptr<Sound> sound;
    sound = playing(bed, 500, [&](const std::shared_ptr<Sound>& s) {
        events.push_back(std::string("first ") + (s == sound ? "me" : "?") + (s->isPlaying() ? " playing" : " stopped"));
    });
    sound->onCompleteSignal.add([&](const ValueList& v) { events.push_back("signal " + std::to_string(v.size())); });
    bed.frame(3);
    // The whole call is ignored: no second voice, no extra loops, and "second" is never called.
    // The sound ends after its own 500 ms, with its first handler.
    sound->play(0, 3, [&](const std::shared_ptr<Sound>&) { events.push_back("second"); });
    EXPECT_EQ(bed.voices(), 1u);
    bed.frame(3);
    EXPECT_EQ(events, (Lines{"first me stopped", "signal 0"}));
    EXPECT_FALSE(sound->isPlaying());
    // Ended, it keeps its source and plays again.
    sound->play();
    EXPECT_TRUE(sound->isPlaying());
}

TEST(Sound, a_sound_paused_or_stopped_while_loading_never_starts_and_gives_its_load_back) {
    for (const bool pause : {true, false}) {
        SoundTestBed bed;
        auto sound = bed.make();
        int loaded = 0;
        int failed = 0;
        // This url is not served, so the request waits until `answer` is called, after the pause
        // or stop.
        sound->load(
            "sfx/Slow.mp3", [&](const std::shared_ptr<Sound>& s) { ++loaded; s->play(); },
            [&](const std::shared_ptr<Sound>&) { ++failed; });
        if (pause) {
            sound->pause();
        } else {
            sound->stop();
        }
        bed.loader->answer("sfx/Slow.mp3", bed.decoded(1000));
        bed.frame(2);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(bed.voices(), 0u);
        // In the second round this follows an earlier `stop()`, and the log must still show one
        // unload for the one load.
        sound->stop(true);
        EXPECT_EQ(bed.loader->lines, (Lines{"load sfx/Slow.mp3", "unload sfx/Slow.mp3"})) << pause;
    }
}

TEST(Sound, loads_from_bundles_and_failed_loads_answer_as_given) {
    SoundTestBed bed;
    auto bundle = bed.soundBundle("sfx/Win.mp3");
    Lines answers;
    const auto note = [&](const char* what) {
        return [&answers, what](const std::shared_ptr<Sound>& s) {
            answers.push_back(std::string(what) + " " + s->url() + (s->isPlaying() ? " playing" : ""));
        };
    };
    auto fromBundle = bed.make();
    fromBundle->loadBundle("sfx/Win.mp3", bundle, note("ready"), note("failed"));
    auto missing = bed.make();
    missing->loadBundle("sfx/Lose.mp3", bundle, note("ready"), note("failed"));
    // Without a failure handler the failure passes silently, which is why "failed sfx/Lose.mp3"
    // appears once for two attempts.
    missing->loadBundle("sfx/Lose.mp3", bundle, note("ready"));
    EXPECT_EQ(answers, (Lines{"ready sfx/Win.mp3", "failed sfx/Lose.mp3"}));
    fromBundle->play();
    EXPECT_TRUE(fromBundle->isPlaying());
    EXPECT_EQ(bed.voices(), 1u);

    // A null entry is a failure answered at once; a url absent from the map would stay pending
    // instead.
    bed.loader->served["sfx/Gone.mp3"] = nullptr;
    auto gone = bed.make();
    gone->load("sfx/Gone.mp3", note("ready"), note("failed"));
    auto silent = bed.make();
    silent->load("sfx/Gone.mp3", note("ready"));
    EXPECT_EQ(answers, (Lines{"ready sfx/Win.mp3", "failed sfx/Lose.mp3", "failed sfx/Gone.mp3"}));
}

TEST(Sound, a_play_that_gets_no_channel_does_not_count_as_playing_and_never_ends) {
    SoundTestBed bed;
    int ends = 0;
    const auto end = [&](const std::shared_ptr<Sound>&) { ++ends; };
    auto noSound = bed.make();
    noSound->loadFromResourceBundle("sfx/Empty.mp3", bed.empty());
    noSound->play(0, 0, end);
    auto noEntry = bed.make();
    noEntry->loadBundle("sfx/Win.mp3", bed.soundBundle("sfx/Win.mp3"), {});
    // The null resource replaces the playable entry loaded just before, so the old source must not
    // be played.
    noEntry->loadFromResourceBundle("sfx/Lose.mp3", nullptr);
    noEntry->play(0, 0, end);
    auto nothing = bed.make();
    nothing->play(0, 0, end);
    bed.frame(20);
    for (const auto& s : {noSound, noEntry, nothing}) EXPECT_FALSE(s->isPlaying()) << s->url();
    EXPECT_EQ(ends, 0);
}

TEST(Sound, nothing_reaches_a_released_sound) {
    SoundTestBed bed;
    int calls = 0;
    const auto count = [&](const std::shared_ptr<Sound>&) { ++calls; };
    auto sound = playing(bed, 300, count);
    sound->onCompleteSignal.add([&](const ValueList&) { ++calls; });
    sound->fadeOutSound(1, 0, count);
    auto loading = bed.make();
    loading->load("sfx/Late.mp3", count, count);
    auto stream = bed.make();
    stream->load("Music/tone.m4a", {});
    stream->play(0, 0, count);
    bed.frame();
    for (const auto& s : {sound, loading, stream}) s->stop(true);
    // Read after the stop, since the fade had already begun to move the level. Twenty frames
    // outlast the 1 s fade, so an unchanged level shows that the fade ended with the release.
    const double level = sound->trackVolume();
    bed.loader->answer("sfx/Late.mp3", bed.decoded(100));
    bed.frame(20);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(sound->trackVolume(), level);
    // Release is final: a later `play` does nothing, for a decoded sound and a stream alike.
    sound->play();
    stream->play();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(stream->isPlaying());
}

TEST(Sound, names_and_defaults) {
    EXPECT_EQ(Sound::CATEGORY_ALL, "_ALL_");
    EXPECT_EQ(Sound::GAME_SOUND_CATEGORY, "game");
    SoundTestBed bed;
    auto sound = bed.make();
    EXPECT_EQ(sound->category(), "_ALL_");
    EXPECT_EQ(sound->name(), "");
    EXPECT_EQ(sound->url(), "");
    EXPECT_EQ(sound->fadeOutTime(), 0);
    EXPECT_TRUE(sound->unloadOnComplete());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->position(), -1);
    EXPECT_EQ(sound->volume(), 1);
    EXPECT_EQ(sound->volumeSetting(), 1);
    EXPECT_EQ(sound->trackVolume(), 1);

    // playFadeIn is play, then a fade-in.
    sound->loadFromResourceBundle("sfx/Win.mp3", bed.decoded(5000));
    // A fade-in only raises the level, so from the default of 1 there would be no way up to 0.5.
    sound->setTrackVolume(0);
    // The target level comes first and the duration last, 0.5 over 1 s, whereas `fadeInSound`
    // takes the duration first.
    sound->playFadeIn(0.5, 0, 0, {}, 1);
    EXPECT_TRUE(sound->isPlaying());
    bed.frame(11);
    EXPECT_DOUBLE_EQ(sound->trackVolume(), 0.5);
}

}  // namespace
}  // namespace lumi
