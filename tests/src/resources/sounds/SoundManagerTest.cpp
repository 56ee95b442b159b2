/*
 * Exercises the global SoundManager together with the mini managers it creates, using decoded
 * sounds from a fake loader. Settings flow from the global manager down to each live mini manager,
 * mute queries are answered from them upwards, and plays and stops of effects stay where they were
 * made. Further cases cover dropping managers by id or by handle, merging sound documents with
 * names filled in from a context, and silencing. Most of them build on one small document and a
 * bed whose frames are stepped by hand.
 */
#include "resources/sounds/SoundManager.h"

#include <gtest/gtest.h>

#include "platform/json/JsonReader.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "src/resources/sounds/SoundTestBed.h"

namespace lumi {
namespace {

using sounds::Sound;
using Lines = std::vector<std::string>;

// Uses EXPECT because the fatal ASSERT macros need a function returning void. After a parse error
// the test therefore goes on with whatever value the parser left.
Value parse(const std::string& text) {
    json::ParseResult parsed = json::parse(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.value;
}

// "Win" and "Later" share one url and differ in the delay, and "Spin" needs a theme from the
// context before its url names a served file.
constexpr const char* kDocument = R"({
  "soundList": {"Win": {"url": "sfx/win.mp3"}, "Spin": {"url": "sfx/{theme}_spin.mp3"},
                "Later": {"url": "sfx/win.mp3", "delay": 0.5},
                "crowd": {"url": "sfx/crowd.mp3"}},
  "soundCollections": {"crowdNoiseSounds": {"sounds": [{"soundId": "crowd", "weight": 1}]}},
  "musicList": {"Music": {"url": "music/a.mp3"}}})";

// The global manager and its mini managers over the sound bed; every file holds 5 s of sound.
struct Managers {
    Managers() {
        // "sfx/Gold_spin.mp3" is what the url of "Spin" becomes with the theme "Gold" that
        // screen() passes.
        for (const char* url : {"sfx/win.mp3", "sfx/other.mp3", "sfx/Gold_spin.mp3", "sfx/crowd.mp3", "music/a.mp3"})
            bed.loader->served[url] = bed.decoded(5000);
    }
    // Each call creates and registers a new manager, even for an id already in use. The caller's
    // pointer then remains the way to reach the earlier one.
    std::shared_ptr<MiniSoundManager> screen(const std::string& id) {
        auto mini = global->createMiniSoundManager(id);
        mini->loadSoundListFromData(parse(kDocument), parse(R"({"theme": "Gold"})"));
        return mini;
    }
    Lines log() const { return bed.console->lines; }

    // Declared before the global manager, which takes its services from the bed.
    testing::SoundTestBed bed;
    std::shared_ptr<SoundManager> global = std::make_shared<SoundManager>(bed.services);
};

TEST(SoundManager, settings_reach_every_mini_manager_and_the_mute_queries_answer_for_all) {
    Managers m;
    EXPECT_EQ(SoundManager::instance(), m.global.get());
    auto a = m.screen("A");
    auto b = m.screen("B");
    a->playMusicFromList("Music");
    a->startBackgroundFx();
    a->playSoundFromList("Win");
    ASSERT_TRUE(a->backgroundFx() && a->backgroundFx()->isPlaying());

    // Sound off.
    m.global->setSoundVolume(0);
    m.global->setMusicVolume(0);
    for (const auto& mini : {a, b}) {
        EXPECT_TRUE(mini->isSoundMute(Sound::CATEGORY_ALL));
        EXPECT_TRUE(mini->isMusicMute());
        EXPECT_DOUBLE_EQ(mini->soundVolume(), 0);
        EXPECT_DOUBLE_EQ(mini->musicVolume(), 0);
    }
    // Muting treats the kinds differently: effects are dropped from the list, while the music
    // track and the background sound stay in place without playing, so that they can resume below.
    EXPECT_TRUE(a->playingSounds().empty());
    EXPECT_FALSE(a->playingMusic().front()->isPlaying());
    EXPECT_FALSE(a->backgroundFx()->isPlaying());
    // A manager created while everything is off starts out muted, yet its own sound volume reads 1
    // and not 0.
    auto later = m.global->createMiniSoundManager("Later");
    EXPECT_TRUE(later->isSoundMute(Sound::CATEGORY_ALL));
    EXPECT_TRUE(later->isMusicMute());
    EXPECT_DOUBLE_EQ(later->soundVolume(), 1);

    // Sound on.
    m.global->setSoundVolume(0.6);
    m.global->setMusicVolume(0.6);
    for (const auto& mini : {a, b, later}) {
        EXPECT_FALSE(mini->isSoundMute(Sound::CATEGORY_ALL));
        EXPECT_FALSE(mini->isMusicMute());
        EXPECT_DOUBLE_EQ(mini->musicVolume(), 0.6);
    }
    EXPECT_TRUE(a->playingMusic().front()->isPlaying());
    EXPECT_TRUE(a->backgroundFx()->isPlaying());

    // Volumes are passed on even when the global value does not change.
    b->setSoundVolume(0.3);
    // The global value is 0.6 already, so this call changes nothing globally, but it must still
    // bring b back from 0.3 to 0.6.
    m.global->setSoundVolume(0.6);
    EXPECT_DOUBLE_EQ(b->soundVolume(), 0.6);

    // Only a mini manager has "game" muted: the global manager answers for it.
    b->muteSound("game");
    EXPECT_TRUE(m.global->isSoundMute("game"));
    EXPECT_FALSE(m.global->playSound("sfx/win.mp3", "x", "game"));
    b->muteMusic();
    EXPECT_TRUE(m.global->isMusicMute());

    // Stops and plays of effects are not passed on; the global manager has no document.
    m.global->stopSoundBySoundId("Win");
    // Effects from before were dropped when the volume went to 0, so the one counted below is this
    // one, and it survives the global stop that follows.
    a->playSoundFromList("Win");
    m.global->stopSoundBySoundId("Win");
    EXPECT_EQ(a->playingSounds().size(), 1u);
    m.bed.console->lines.clear();
    EXPECT_FALSE(m.global->playSoundFromList("Win"));
    EXPECT_EQ(m.log(), (Lines{"WARNING WARNING SoundManager::SoundList has not finished loading"}));
}

TEST(SoundManager, kill_stops_effects_and_music_at_once_and_leaves_the_background) {
    Managers m;
    auto a = m.screen("A");
    a->playSoundFromList("Win");
    // With its 0.5 s delay this start is still pending when the manager is killed, so the kill has
    // to cancel it as well as stop what is playing.
    a->playSoundFromList("Later");
    a->playMusicFromList("Music");
    a->startBackgroundFx();
    // Both handles are taken before the kill, because the lists they come from are empty
    // afterwards.
    const auto effect = a->playingSounds().front();
    const auto track = a->playingMusic().front();
    // An id nobody registered is passed over, and "A" is still there to be killed next.
    m.global->killMiniSoundManager("Nobody");
    m.global->killMiniSoundManager("A");
    EXPECT_FALSE(m.global->getMiniSoundManager("A"));
    EXPECT_TRUE(effect->isReleased());
    EXPECT_TRUE(track->isReleased());
    EXPECT_TRUE(a->playingSounds().empty());
    EXPECT_TRUE(a->playingMusic().empty());
    EXPECT_TRUE(a->backgroundFx()->isPlaying());
    m.bed.frame(8);
    EXPECT_TRUE(a->playingSounds().empty()) << "the delayed start was cancelled";
    m.global->setMusicVolume(0.5);
    // The volume stays at the 1 it had before, although the global one is now 0.5.
    EXPECT_DOUBLE_EQ(a->musicVolume(), 1) << "a dropped manager hears no settings";
}

TEST(SoundManager, managers_sharing_an_id_each_hear_the_settings_and_are_dropped_by_their_owners) {
    Managers m;
    // The second manager takes over the lookup by id, but the first stays connected and still
    // receives the volume set below.
    auto first = m.screen("Screen");
    auto second = m.screen("Screen");
    EXPECT_EQ(m.global->getMiniSoundManager("Screen"), second);
    first->playSoundFromList("Win");
    second->playSoundFromList("Win");
    m.global->setMusicVolume(0.4);
    EXPECT_DOUBLE_EQ(first->musicVolume(), 0.4);
    EXPECT_DOUBLE_EQ(second->musicVolume(), 0.4);

    // The first owner leaves: its own manager stops, the registered one plays on.
    m.global->killMiniSoundManager(first);
    EXPECT_TRUE(first->playingSounds().empty());
    EXPECT_EQ(second->playingSounds().size(), 1u);
    EXPECT_EQ(m.global->getMiniSoundManager("Screen"), second);
    m.global->killMiniSoundManager(second);
    EXPECT_FALSE(m.global->getMiniSoundManager("Screen"));
    EXPECT_TRUE(second->playingSounds().empty());

    // By id alone the registered one is dropped.
    auto old = m.screen("Screen");
    auto current = m.screen("Screen");
    old->playSoundFromList("Win");
    m.global->killMiniSoundManager("Screen");
    EXPECT_FALSE(m.global->getMiniSoundManager("Screen"));
    // The older manager plays on, because the id reached only the newer one. Its owner has to drop
    // it by handle.
    EXPECT_EQ(old->playingSounds().size(), 1u);
}

TEST(SoundManager, documents_merge_by_id_with_names_replaced_from_the_context) {
    Managers m;
    auto mini = m.global->createMiniSoundManager("S");
    mini->loadSoundListFromData(parse(kDocument), parse(R"({"theme": "Gold"})"));
    EXPECT_EQ(mini->soundList().at("Spin")->url, "sfx/Gold_spin.mp3");
    EXPECT_EQ(mini->context().asObject()->get("theme").asString(), "Gold");
    // Three entries test three rules: an existing id is overwritten, a placeholder is filled in
    // the url but not in the id, and a url given as a list keeps its braces.
    mini->loadSoundListFromData(parse(R"({"soundList": {"Win": {"url": "sfx/other.mp3"},
        "{theme}": {"url": "sfx/{theme}.mp3"}, "Pick": {"url": ["sfx/{theme}_a.mp3"]}}})"),
                                parse(R"({"theme": "Gold"})"));
    EXPECT_EQ(mini->soundList().at("Win")->url, "sfx/other.mp3") << "a later document wins";
    EXPECT_TRUE(mini->hasSoundFromList("Spin")) << "nothing is removed";
    EXPECT_EQ(mini->soundList().at("{theme}")->url, "sfx/Gold.mp3") << "ids are never replaced";
    EXPECT_EQ(mini->soundList().at("Pick")->url, "sfx/{theme}_a.mp3") << "a text drawn from a list stays";

    // Loading again without a theme overwrites the filled-in url of "Spin" with the raw one, so
    // earlier replacements do not carry over.
    mini->loadSoundListFromData(parse(kDocument), parse(R"({"other": 1})"));
    // The null entry makes this load fail, so that the error line shows the url with its braces
    // intact.
    m.bed.loader->served["sfx/{theme}_spin.mp3"] = nullptr;
    m.bed.console->lines.clear();
    mini->playSoundFromList("Spin");
    EXPECT_EQ(m.log(), (Lines{"ERROR SoundManager::Failed to load sound sfx/{theme}_spin.mp3"}));

    struct Row {
        const char* text;
        const char* context;
        const char* out;
    };
    // A placeholder is a pair of braces around a name of letters, digits, "_" or "-". A space, an
    // empty name, a missing closing brace or a null context leaves the text alone. In "{{x}" the
    // match begins at the inner brace, so with x as "y" the outer one stays and the result is
    // "{y". Numbers are written as text, so n = 7 turns "a{n}b{n}" into "a7b7".
    for (const Row& row : {Row{"a{n}b{n}", R"({"n": 7})", "a7b7"}, Row{"{bad name}", R"({"bad name": 1})", "{bad name}"},
                           Row{"{}{x", R"({"x": 1})", "{}{x"}, Row{"{{x}", R"({"x": "y"})", "{y"},
                           Row{"{a-b_C9}", R"({"a-b_C9": "ok"})", "ok"}, Row{"{x}", "null", "{x}"}})
        EXPECT_EQ(MiniSoundManager::substitute(row.text, parse(row.context)), row.out) << row.text;
}

TEST(SoundManager, a_silenced_manager_starts_nothing_but_still_stops) {
    Managers m;
    auto mini = m.screen("S");
    mini->playMusicFromList("Music");
    const auto track = mini->playingMusic().front();
    // Silencing does not touch the track already playing. It stays the one entry in the music list
    // until stopMusic below.
    mini->setSilenced(true);
    // The call still returns the id as if the sound had started, so the result alone does not tell
    // a caller that nothing plays.
    EXPECT_EQ(mini->playSoundFromList("Win"), "Win");
    EXPECT_TRUE(mini->playingSounds().empty());
    mini->playMusicFromList("Music", -1, false);
    mini->playThemeMusic(0);
    mini->startBackgroundFx();
    EXPECT_EQ(mini->playingMusic().size(), 1u);
    EXPECT_FALSE(mini->backgroundFx());
    mini->stopMusic();
    EXPECT_TRUE(mini->playingMusic().empty());
    EXPECT_TRUE(track->isReleased());

    testing::FakeSoundItems bundle;
    mini->addSoundsToResourceBundle(bundle);
    // Silencing does not hold back this registration. Entries go in by id, so "Later" and "Win"
    // are both added although they share a url. Sounds come first, sorted with capitals before
    // small letters, which puts "crowd" after "Win", and the music follows.
    EXPECT_EQ(bundle.added, (Lines{"Later sfx/win.mp3 priority_low", "Spin sfx/Gold_spin.mp3 priority_low",
                                   "Win sfx/win.mp3 priority_low", "crowd sfx/crowd.mp3 priority_low",
                                   "Music music/a.mp3 priority_low"}));
}

}  // namespace
}  // namespace lumi
