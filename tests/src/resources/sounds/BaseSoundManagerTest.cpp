/*
 * Drives a BaseSoundManager's sound effects over a fake loader and a stepped clock: choice of
 * collection members, lookup, volume, muting, stopping, pausing, loading and teardown. A
 * ManagerBed serves the data of a few urls and merges JSON documents into the manager, where a
 * later document adds or replaces the entries it names and leaves the others. A test then requests
 * sounds, steps frames of 0.1 s and compares playing() and the log. The value returned by a play
 * call is the id that was chosen, which does not prove that anything started or loaded.
 */
#include "resources/sounds/BaseSoundManager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/audio/Mixer.h"
#include "platform/json/JsonReader.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "server/serialization/Serialization.h"
#include "src/resources/sounds/SoundTestBed.h"

namespace lumi {
namespace {

using sounds::BaseSoundManager;
using sounds::Sound;
using testing::FakeSoundItems;
using Lines = std::vector<std::string>;
using Result = std::optional<std::string>;

// A manager over the sound bed; the urls "sfx/<x>.mp3" load through the fake resource manager
// as 1 s of sound, unless a test serves them otherwise.
struct ManagerBed {
    ManagerBed() {
        for (const char* url : {"sfx/a.mp3", "sfx/b.mp3", "sfx/c.mp3", "sfx/click.mp3", "sfx/list.mp3"})
            bed.loader->served[url] = bed.decoded(1000);
    }
    // A failed ASSERT only leaves this function, not the test that called it; the test then goes
    // on with the manager's earlier data.
    void document(const std::string& text) {
        json::ParseResult parsed = json::parse(text);
        ASSERT_TRUE(parsed.ok()) << text;
        Serialization mapper;
        manager->mergeDocument(sounds::SoundDocument::read(parsed.value, mapper));
    }
    // Every playing effect by name, in start order.
    Lines playing() const {
        // An effect is in this list from its start, also while its data are still loading or it is
        // paused. One that waits for its delay is not in it yet.
        Lines names;
        for (const auto& s : manager->playingSounds()) names.push_back(s->name());
        return names;
    }
    std::shared_ptr<Sound> effect(const std::string& name) const {
        for (const auto& s : manager->playingSounds())
            if (s->name() == name) return s;
        return nullptr;
    }
    void stopAll() {
        // playing() hands back a copy of the names, so the loop is not disturbed when a stop
        // changes the manager's own list. One call stops one effect, and a name that is listed
        // twice also comes up twice here.
        for (const auto& name : playing()) manager->stopSoundBySoundId(name);
    }
    Lines log() const { return bed.console->lines; }

    testing::SoundTestBed bed;
    std::shared_ptr<BaseSoundManager> manager = std::make_shared<BaseSoundManager>(bed.services);
};

constexpr const char* kList = R"({"sound": {"soundList": {
    "a": {"url": "sfx/a.mp3"}, "b": {"url": "sfx/b.mp3"}, "c": {"url": "sfx/c.mp3"}}, "soundCollections": {
    "C": {"sounds": [{"soundId": "a"}, {"soundId": "b"}, {"soundId": "c"}], "access": "ACCESS"}}}})";

std::string collectionOf(const std::string& access) {
    // The search is case-sensitive, so it passes the lower-case key "access" and finds the value,
    // whose six characters are replaced.
    std::string text = kList;
    text.replace(text.find("ACCESS"), 6, access);
    return text;
}

// The member ids a collection plays over `plays` plays, with the given draws.
Lines draws(const std::string& document, int plays, std::vector<double> random) {
    // The source goes in before the manager exists, so the first draw already comes from the given
    // numbers.
    ScopedRandomSources source(std::make_shared<SequenceRandomSource>(std::move(random)));
    ManagerBed m;
    m.document(document);
    Lines out;
    for (int i = 0; i < plays; ++i) {
        const Result id = m.manager->playSoundFromCollection("C");
        out.push_back(id.value_or("none"));
        // A play that chooses nothing fails here as well, since "none" cannot be in the list of
        // playing effects.
        EXPECT_EQ(m.playing(), Lines{id.value_or("none")}) << "the chosen member plays";
        // Each choice is stopped before the next, which keeps the list down to the one member just
        // chosen.
        m.stopAll();
    }
    return out;
}

TEST(BaseSoundManager, random_draws_favour_the_first_member_by_its_weight_plus_one) {
    const auto weighted = [](int w0, int w1) {
        return R"({"sound": {"soundList": {"a": {"url": "sfx/a.mp3"}, "b": {"url": "sfx/b.mp3"}}, "soundCollections": {
            "C": {"sounds": [{"soundId": "a", "weight": )" +
               std::to_string(w0) + R"(}, {"soundId": "b", "weight": )" + std::to_string(w1) + "}]}}}}";
    };
    // r = floor(u * (total + 1)): the draws below give r = 0, 1, 2 and 0 .. 5.
    EXPECT_EQ(draws(weighted(1, 1), 3, {0.0, 0.4, 0.7}), (Lines{"a", "a", "b"}));
    // With running sums of 0 and 5, a wins r = 0 alone, so a weight of 0 still leaves it one
    // chance in six; 0.34 gives floor(2.04) = 2 and goes to b.
    EXPECT_EQ(draws(weighted(0, 5), 6, {0.0, 0.2, 0.34, 0.5, 0.67, 0.9}), (Lines{"a", "b", "b", "b", "b", "b"}));
    // A total of 0 leaves r = 0 for every draw, so b cannot be chosen.
    EXPECT_EQ(draws(weighted(0, 0), 2, {0.0, 0.9}), (Lines{"a", "a"}));
}

TEST(BaseSoundManager, the_access_modes_choose_as_they_promise) {
    const Lines norepeat = draws(collectionOf("randomnorepeat"), 30, {0.1, 0.9, 0.5, 0.3, 0.7, 0.0, 0.99});
    EXPECT_NE(norepeat[0], "a") << "the first draw never takes the first member";
    for (std::size_t i = 1; i < norepeat.size(); ++i) EXPECT_NE(norepeat[i], norepeat[i - 1]) << i;
    EXPECT_EQ(std::set<std::string>(norepeat.begin(), norepeat.end()), (std::set<std::string>{"a", "b", "c"}))
        << "every member but the last one stays a candidate";

    const Lines cycle = draws(collectionOf("randomroundrobin"), 12, {0.1, 0.9, 0.5, 0.3, 0.7, 0.0, 0.99});
    // A round must use up all three members before one comes back, so each group of three plays
    // holds a, b and c in whatever order the draws give.
    for (std::size_t from = 0; from < cycle.size(); from += 3)
        EXPECT_EQ((std::set<std::string>{cycle[from], cycle[from + 1], cycle[from + 2]}),
                  (std::set<std::string>{"a", "b", "c"}))
            << "plays " << from << " to " << from + 2;

    EXPECT_EQ(draws(collectionOf("sequential"), 4, {0.5}), (Lines{"a", "b", "c", "a"}));

    ManagerBed m;
    m.document(collectionOf("concurrent"));
    // All members start, but there is a single result, the id of the last one.
    EXPECT_EQ(m.manager->playSoundFromCollection("C"), "c");
    EXPECT_EQ(m.playing(), (Lines{"a", "b", "c"}));
    m.stopAll();
    m.document(collectionOf("shuffle"));
    // An access mode the manager does not know gives an empty string, not nullopt, and starts
    // nothing.
    EXPECT_EQ(m.manager->playSoundFromCollection("C"), "");
    EXPECT_TRUE(m.playing().empty());
}

TEST(BaseSoundManager, a_round_robin_of_one_member_and_sequential_resets) {
    ManagerBed m;
    m.document(R"({"sound": {"soundList": {"a": {"url": "sfx/a.mp3"}, "b": {"url": "sfx/b.mp3"}},
        "soundCollections": {"One": {"sounds": [{"soundId": "a"}], "access": "randomroundrobin"},
                             "Seq": {"sounds": [{"soundId": "a"}, {"soundId": "b"}], "access": "sequential"},
                             "Rnd": {"sounds": [{"soundId": "a"}, {"soundId": "b"}]}}}})");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.manager->playSoundFromCollection("One"), "a");
    // A collection of one member plays it each time and leaves no indices waiting in the pool.
    EXPECT_TRUE(m.manager->soundCollections().at("One")->indicePool.empty());

    EXPECT_EQ(m.manager->playSoundFromCollection("Seq"), "a");
    // Without the reset the next play would be b.
    m.manager->resetSequentialCollectionCount("Seq");
    EXPECT_EQ(m.manager->playSoundFromCollection("Seq"), "a");
    EXPECT_EQ(m.manager->playSoundFromCollection("Seq"), "b");
    // The reset is for sequential collections: a random one keeps its lastIndex, which is set by
    // hand here to show that.
    m.manager->soundCollections().at("Rnd")->lastIndex = 1;
    m.manager->resetSequentialCollectionCount("Rnd");
    EXPECT_EQ(m.manager->soundCollections().at("Rnd")->lastIndex, 1u);

    // A replaced collection starts again from its first member.
    EXPECT_EQ(m.manager->playSoundFromCollection("Seq"), "a");
    m.document(R"({"sound": {"soundCollections": {"Seq": {"sounds": [{"soundId": "a"}, {"soundId": "b"}],
        "access": "sequential"}}}})");
    EXPECT_EQ(m.manager->playSoundFromCollection("Seq"), "a");
}

TEST(BaseSoundManager, a_concurrent_range_gives_each_member_its_level_and_delays_add_up) {
    ScopedRandomSources source(std::make_shared<SequenceRandomSource>(std::vector<double>{0.0, 0.5, 0.99}));
    ManagerBed m;
    m.document(R"({"sound": {"soundList": {"a": {"url": "sfx/a.mp3"}, "b": {"url": "sfx/b.mp3"},
                                           "c": {"url": "sfx/c.mp3", "delay": 0.5}},
        "soundCollections": {"R": {"sounds": [{"soundId": "a"}, {"soundId": "b"}, {"soundId": "c"}],
                                   "access": "concurrent", "minVolume": 0.2, "maxVolume": 0.4},
                             "D": {"sounds": [{"soundId": "c"}], "access": "concurrent", "delay": 0.25},
                             "Z": {"sounds": [{"soundId": "a"}], "access": "concurrent", "minVolume": 0,
                                   "maxVolume": 0}}}})");
    // Each member takes its own draw between 0.2 and 0.4: 0.0 gives 0.2, 0.5 gives 0.3 and 0.99
    // gives 0.2 + 0.2 * 0.99 = 0.398. Member c has a delay of 0.5 s, so it is missing from the
    // list at first and keeps its level for the later start.
    EXPECT_EQ(m.manager->playSoundFromCollection("R"), "c");
    ASSERT_EQ(m.playing(), (Lines{"a", "b"}));
    EXPECT_DOUBLE_EQ(m.effect("a")->volumeSetting(), 0.2);
    EXPECT_DOUBLE_EQ(m.effect("b")->volumeSetting(), 0.3);
    m.stopAll();
    m.bed.frame(6);
    ASSERT_EQ(m.playing(), (Lines{"c"}));
    EXPECT_DOUBLE_EQ(m.effect("c")->volumeSetting(), 0.398);
    m.stopAll();

    // The delay of the collection and that of the entry add up to 0.25 + 0.5 = 0.75 s, which falls
    // between the seventh and the eighth frame.
    EXPECT_EQ(m.manager->playSoundFromCollection("D"), "c");
    m.bed.frame(7);
    EXPECT_TRUE(m.playing().empty()) << "0.7 s after the request";
    m.bed.frame();
    EXPECT_EQ(m.playing(), (Lines{"c"})) << "0.8 s after the request";

    // The result is the last chosen id also when nothing starts.
    m.manager->muteSound("game");
    EXPECT_EQ(m.manager->playSoundFromCollection("R", "game"), "c");
    // This c is the effect left over from collection D; the muted request added nothing.
    EXPECT_EQ(m.playing(), (Lines{"c"}));
    m.stopAll();

    // Bounds of 0 make a range too.
    EXPECT_EQ(m.manager->playSoundFromCollection("Z"), "a");
    ASSERT_EQ(m.playing(), (Lines{"a"}));
    EXPECT_DOUBLE_EQ(m.effect("a")->volumeSetting(), 0);
}

TEST(BaseSoundManager, play_resolves_a_path_a_list_id_or_a_collection) {
    ManagerBed m;
    m.document(R"({"sound": {"soundList": {"/sfx/click": {"url": "sfx/list.mp3"}, "Both": {"url": "sfx/list.mp3"},
                                           "Zero": {"url": "sfx/list.mp3", "volume": 0.5}},
        "soundCollections": {"Both": {"sounds": [{"soundId": "Zero"}]}, "Coll": {"sounds": [{"soundId": "Zero"}]}}}})");
    m.bed.loader->served["s/click.mp3"] = m.bed.decoded(1000);
    struct Row {
        const char* sound;
        double volume;
        Result result;
        const char* plays;  // the effect's name, or nullptr for none
        double level;
    };
    // An empty result means a path was played, which has no id. A volume of 0 counts as not given
    // for a path (level 1) but is taken as silence for a list id. "/sfx/click" holds slashes and
    // is still found in the list. "Both" names a list entry and a collection, and the entry wins,
    // since the collection would have played Zero. For "Coll" the requested 0.9 is dropped in
    // favour of the entry's 0.5.
    const Row rows[] = {
        {"sfx/click.mp3", -1, "", "", 1},
        {"s/click.mp3", -1, "", "", 1},
        {"sfx/click.mp3", 0, "", "", 1},
        {"sfx/click.mp3", 0.4, "", "", 0.4},
        {"/sfx/click", -1, "/sfx/click", "/sfx/click", 1},
        {"Zero", 0, "Zero", "Zero", 0},
        {"Zero", -1, "Zero", "Zero", 0.5},
        {"Both", -1, "Both", "Both", 1},
        {"Coll", 0.9, "Zero", "Zero", 0.5},
        {"Nothing", -1, std::nullopt, nullptr, 0},
        {"", -1, std::nullopt, nullptr, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(m.manager->play(row.sound, Sound::CATEGORY_ALL, row.volume), row.result) << row.sound;
        if (row.plays) {
            ASSERT_EQ(m.playing(), Lines{row.plays}) << row.sound;
            EXPECT_DOUBLE_EQ(m.effect(row.plays)->volumeSetting(), row.level) << row.sound << " " << row.volume;
        } else {
            EXPECT_TRUE(m.playing().empty()) << row.sound;
        }
        m.stopAll();
    }
    // Unknown and empty names are passed over without a log line.
    EXPECT_TRUE(m.log().empty());

    m.bed.loader->served["sfx/none.mp3"] = nullptr;
    // The result tells that the name was taken for a path, not that its data could be loaded; the
    // failed effect is already off the list when the call returns.
    EXPECT_EQ(m.manager->play("sfx/none.mp3"), "");
    EXPECT_FALSE(m.manager->isSoundPlaying(""));
    EXPECT_EQ(m.log(), (Lines{"ERROR SoundManager::Failed to load sound sfx/none.mp3"}));
}

TEST(BaseSoundManager, effects_end_by_themselves_or_loop_until_stopped) {
    ManagerBed m;
    m.bed.loader->served["sfx/short.mp3"] = m.bed.decoded(300);
    int onceEnded = 0;
    int loopEnded = 0;
    EXPECT_EQ(m.manager->playSound("sfx/short.mp3", "once", "_ALL_", 1, [&] { ++onceEnded; }), "once");
    EXPECT_EQ(m.manager->playLoopSound("sfx/short.mp3", "loop", "_ALL_", 1, [&] { ++loopEnded; }), "loop");
    EXPECT_EQ(m.log(), (Lines{"DEBUG Looping: loop"}));
    // At 0.4 s the 0.3 s sound is over: the single effect has left and called back, and the loop
    // is in its second round.
    m.bed.frame(4);
    EXPECT_EQ(m.playing(), (Lines{"loop"}));
    EXPECT_EQ(onceEnded, 1);
    m.bed.frame(30);
    EXPECT_EQ(m.playing(), (Lines{"loop"}));
    EXPECT_EQ(m.bed.voices(), 1u);
    EXPECT_TRUE(m.manager->stopSoundBySoundId("loop"));
    // The voice is counted as gone one frame after the stop.
    m.bed.frame();
    EXPECT_EQ(m.bed.voices(), 0u);
    EXPECT_EQ(onceEnded, 1);
    EXPECT_EQ(loopEnded, 0) << "a stopped sound's onComplete is never called";
    // The sound that ended was released: its load was given back.
    EXPECT_EQ(std::count(m.bed.loader->lines.begin(), m.bed.loader->lines.end(), "unload sfx/short.mp3"), 2);

    m.document(R"({"sound": {"soundList": {"loopy": {"url": "sfx/short.mp3"}}}})");
    EXPECT_EQ(m.manager->playLoopSoundFromList("loopy"), "loopy");
    EXPECT_EQ(m.log().back(), "DEBUG Looping: loopy");
    m.bed.frame(20);
    EXPECT_EQ(m.playing(), (Lines{"loopy"}));
}

// A manager whose categories can be muted elsewhere (as a global manager answers for its
// screens' managers) without its own effects being stopped.
class MutedElsewhere : public BaseSoundManager {
public:
    using BaseSoundManager::BaseSoundManager;
    // Only the answer changes. The base class is not told to mute, so its stop of running effects
    // does not happen and the check made when the data arrive is what gets tested.
    bool isSoundMute(std::string_view category) const override {
        return mutedElsewhere || BaseSoundManager::isSoundMute(category);
    }
    bool mutedElsewhere = false;
};

TEST(BaseSoundManager, data_that_arrive_while_the_category_is_muted_drop_the_effect) {
    testing::SoundTestBed bed;
    auto manager = std::make_shared<MutedElsewhere>(bed.services);
    // Nothing is served under this url, so the load stays open until answer() is called, with the
    // effect already listed as playing.
    EXPECT_EQ(manager->playLoopSound("sfx/slow.mp3", "slow", "game"), "slow");
    EXPECT_TRUE(manager->isSoundPlaying("slow"));
    manager->mutedElsewhere = true;
    bed.loader->answer("sfx/slow.mp3", bed.decoded(1000));
    EXPECT_FALSE(manager->isSoundPlaying("slow"));
    EXPECT_EQ(bed.voices(), 0u);
    // The load is given back although the effect never reached a voice.
    EXPECT_EQ(bed.loader->lines, (Lines{"load sfx/slow.mp3", "unload sfx/slow.mp3"}));
}

TEST(BaseSoundManager, the_priority_of_ids_is_the_lowest_of_them) {
    ManagerBed m;
    m.document(R"({"sound": {"soundList": {"a": {"url": "sfx/a.mp3", "priority": 5}},
        "soundCollections": {"C": {"sounds": [], "priority": 3}, "a": {"priority": -1}}}})");
    // The ids are split at "|". For "a" the list entry's 5 counts, although the collection of the
    // same name has the lower -1.
    EXPECT_EQ(m.manager->getSoundPriority("a|nothing"), 5) << "the list entry before the collection";
    // The lower of 3 and 5; a collection without sounds still has a priority.
    EXPECT_EQ(m.manager->getSoundPriority("C|a"), 3);
    // With no known id the result is the largest 32-bit int, so any priority found is lower or
    // equal.
    EXPECT_EQ(m.manager->getSoundPriority(""), 2147483647);
    EXPECT_EQ(m.manager->getSoundPriority("nothing"), 2147483647);
}

TEST(BaseSoundManager, categories_mute_and_stop_their_effects) {
    ManagerBed m;
    m.document(R"({"sound": {"soundList": {"a": {"url": "sfx/a.mp3"}, "b": {"url": "sfx/b.mp3", "delay": 0.5}}}})");
    // Three effects of the same name in "game", the default "_ALL_" and "other", so the names
    // alone cannot tell which one a mute has stopped.
    const auto start = [&] {
        m.manager->playSoundFromList("a", "game");
        m.manager->playSoundFromList("a");
        m.manager->playSoundFromList("a", "other");
    };
    start();
    m.manager->muteSound("game");
    EXPECT_EQ(m.playing(), (Lines{"a", "a"}));
    EXPECT_EQ(m.manager->playingSounds()[0]->category(), "_ALL_");
    EXPECT_TRUE(m.manager->isSoundMute("game"));
    EXPECT_FALSE(m.manager->isSoundMute("other"));
    EXPECT_EQ(m.manager->playSoundFromList("a", "game"), std::nullopt);
    EXPECT_EQ(m.manager->playSound("sfx/a.mp3", "x", "game"), std::nullopt);

    // Muting "_ALL_" reaches every category, including "other", which was not muted by name.
    m.manager->muteSound("_ALL_");
    EXPECT_TRUE(m.playing().empty());
    EXPECT_TRUE(m.manager->isSoundMute("other"));
    // Lifting "_ALL_" leaves a category's own mute in place: "game" stays muted and "other" is
    // free again.
    m.manager->unmuteSound("_ALL_");
    EXPECT_TRUE(m.manager->isSoundMute("game"));
    EXPECT_FALSE(m.manager->isSoundMute("other"));

    // A delayed start is refused when it fires in a muted category.
    EXPECT_EQ(m.manager->playSoundFromList("b", "other"), "b");
    m.manager->muteSound("other");
    m.bed.frame(6);
    EXPECT_TRUE(m.playing().empty());
    m.manager->unmuteSound("other");

    // A fade-out time is honoured by the stop.
    m.manager->playSound("sfx/a.mp3", "fading", "other", 1, {}, 1);
    auto fading = m.effect("fading");
    m.manager->muteSound("other");
    EXPECT_TRUE(m.playing().empty());
    EXPECT_FALSE(fading->isReleased());
    m.bed.frame(11);
    EXPECT_TRUE(fading->isReleased());
}

TEST(BaseSoundManager, the_effect_volume_mutes_at_zero_and_becomes_every_effects_manager_level) {
    ManagerBed m;
    m.manager->setSoundVolume(0.6);
    m.manager->playSound("sfx/a.mp3", "a", "_ALL_", 0.5);
    // An effect's volume is the manager's level times its own setting: 0.6 * 0.5 = 0.3, and 0.15
    // once the level is halved.
    EXPECT_DOUBLE_EQ(m.effect("a")->volume(), 0.3);
    m.manager->setSoundVolume(0.3);
    EXPECT_FALSE(m.manager->isSoundMute("_ALL_"));
    EXPECT_DOUBLE_EQ(m.effect("a")->volume(), 0.15);

    // This replaces the manager's part for this one effect, giving 0.5 * 0.5 = 0.25. The next real
    // change of the effect volume overwrites it again: 0.6 * 0.5 = 0.3.
    m.manager->setVolume("a", 0.5);
    EXPECT_DOUBLE_EQ(m.effect("a")->volume(), 0.25);
    m.manager->setSoundVolume(0.3);  // the same value does nothing
    EXPECT_DOUBLE_EQ(m.effect("a")->volume(), 0.25);
    m.manager->setSoundVolume(0.6);
    EXPECT_DOUBLE_EQ(m.effect("a")->volume(), 0.3);

    m.manager->fadeOutTrack("a", 0);
    m.manager->fadeOutTrack("a", 0.5);
    m.bed.frame(6);
    EXPECT_DOUBLE_EQ(m.effect("a")->trackVolume(), 0);
    EXPECT_EQ(m.playing(), (Lines{"a"})) << "faded out, it plays on silently";

    // Volume 0 works as a mute, so the running effect is stopped and new requests are refused
    // until the volume is raised.
    m.manager->setSoundVolume(0);
    EXPECT_TRUE(m.playing().empty());
    EXPECT_EQ(m.manager->playSound("sfx/a.mp3", "a"), std::nullopt);
    m.manager->setSoundVolume(0.6);
    // Requested without a volume, the effect has setting 1, so the result is the manager's 0.6 and
    // nothing of the old 0.5 or the fade is left.
    EXPECT_EQ(m.manager->playSound("sfx/a.mp3", "a"), "a");
    EXPECT_DOUBLE_EQ(m.effect("a")->volume(), 0.6);

    m.manager->setMasterVolume(0.25);
    // The master volume is handed to the mixer and is not part of the products checked above.
    EXPECT_DOUBLE_EQ(m.bed.resources.audio.mixer->masterVolume(), 0.25);
    EXPECT_DOUBLE_EQ(m.manager->masterVolume(), 0.25);
}

TEST(BaseSoundManager, stops_by_name_and_by_collection) {
    ManagerBed m;
    m.document(kList);
    m.manager->playSoundFromList("a");
    m.manager->playSoundFromList("b");
    m.manager->playSoundFromList("a");
    auto first = m.manager->playingSounds()[0];
    // Of two effects named a the older one is stopped, which leaves b and then the younger a.
    EXPECT_TRUE(m.manager->stopSoundBySoundId("a"));
    EXPECT_TRUE(first->isReleased());
    EXPECT_TRUE(m.manager->isSoundPlaying("a"));
    EXPECT_EQ(m.playing(), (Lines{"b", "a"}));
    EXPECT_FALSE(m.manager->stopSoundBySoundId("c"));

    m.manager->playSoundFromList("a");
    // Playing are b, a and a. The collection stops one a and the b; its member c is not playing,
    // and the result is true all the same.
    EXPECT_TRUE(m.manager->stopSoundCollection("C"));
    EXPECT_EQ(m.playing(), (Lines{"a"})) << "one effect per member";
    // "a" is an effect that is playing but not the name of a collection.
    EXPECT_FALSE(m.manager->stopSoundCollection("a"));

    // stop tries the collection first: a collection named like a playing effect stops its members.
    m.document(R"({"sound": {"soundCollections": {"a": {"sounds": [{"soundId": "b"}]}}}})");
    m.manager->playSoundFromList("b");
    m.manager->stop("a");
    EXPECT_EQ(m.playing(), (Lines{"a"}));
    m.manager->stop("b");
    // With no members the collection has nothing to stop, so stop goes on to the effect of that
    // name.
    m.document(R"({"sound": {"soundCollections": {"a": {"sounds": []}}}})");
    m.manager->stop("a");
    EXPECT_TRUE(m.playing().empty());
}

TEST(BaseSoundManager, a_paused_effect_resumed_plays_to_its_end_without_the_onComplete_given_at_its_start) {
    ManagerBed m;
    m.document(kList);
    int ended = 0;
    m.manager->playSoundFromList("a", "_ALL_", -1, [&] { ++ended; });
    m.bed.frame(4);
    m.manager->pauseSoundBySoundId("a");
    EXPECT_EQ(m.log(), (Lines{"DEBUG BaseSoundManager::pauseSoundBySoundId(a, true)"}));
    // The pause lasts 1 s, as long as the whole sound, and yet the effect stays listed: paused
    // time does not count towards its end.
    m.bed.frame(10);
    EXPECT_EQ(m.playing(), (Lines{"a"}));
    m.manager->pauseSoundBySoundId("a", false);
    EXPECT_EQ(m.log().back(), "DEBUG BaseSoundManager::pauseSoundBySoundId(a, false)");
    // The sound ran 0.4 s of its 1 s before the pause, so it is still there 0.5 s after resuming
    // and gone at 0.7 s.
    m.bed.frame(5);
    EXPECT_EQ(m.playing(), (Lines{"a"}));
    m.bed.frame(2);
    EXPECT_TRUE(m.playing().empty()) << "the 600 ms left";
    EXPECT_EQ(ended, 0);

    // Without a pause the onComplete runs once, with no arguments, at the end.
    m.manager->playSoundFromList("a", "_ALL_", -1, [&] { ++ended; });
    m.bed.frame(12);
    EXPECT_EQ(ended, 1);
}

TEST(BaseSoundManager, data_come_from_the_bundles_else_the_sound_bundles_else_the_resource_manager) {
    ManagerBed m;
    // With no bundles set, a sound bundle is asked before the resource manager, so this url must
    // not show up among the loader's lines.
    m.manager->addSoundBundleResource(m.bed.soundBundle("sfx/bundled.mp3"));
    m.manager->playSound("sfx/bundled.mp3", "fromSoundBundle");
    m.manager->playSound("sfx/a.mp3", "fromManager");
    // This path becomes a storage url and is streamed, so it needs no load and can play within the
    // same call.
    m.manager->playSound("Music/tone.m4a", "stream");
    EXPECT_EQ(m.playing(), (Lines{"fromSoundBundle", "fromManager", "stream"}));
    EXPECT_EQ(m.effect("stream")->url(), "storage:/Music/tone.m4a");
    EXPECT_TRUE(m.effect("stream")->isPlaying()) << "ready at once";
    EXPECT_EQ(m.bed.loader->lines, (Lines{"load sfx/a.mp3"}));
    m.stopAll();

    // With bundles set, only their sound items serve; a miss fails at once.
    auto items = std::make_shared<FakeSoundItems>();
    items->items["sfx/item.mp3"] = m.bed.decoded(1000);
    m.manager->setResourceBundles(BaseSoundManager::Bundles{{"Screen", items}});
    m.manager->playSound("sfx/item.mp3", "item");
    // The sound bundle holds the first of these urls and the resource manager serves the second,
    // yet both fail, because the bundles that are set take the place of those two sources.
    m.manager->playSound("sfx/bundled.mp3", "missed");
    m.manager->playSound("sfx/a.mp3", "missed");
    EXPECT_EQ(m.playing(), (Lines{"item"}));
    EXPECT_EQ(m.bed.voices(), 1u);
    EXPECT_EQ(m.log(), (Lines{"ERROR SoundManager::Failed to load sound sfx/bundled.mp3",
                             "ERROR SoundManager::Failed to load sound sfx/a.mp3"}));
    // The two lines are the load of sfx/a.mp3 and its unload by stopAll, both from before the
    // bundles were set.
    EXPECT_EQ(m.bed.loader->lines.size(), 2u) << "nothing more asked of the resource manager";
}

TEST(BaseSoundManager, an_effect_that_gets_no_output_is_a_failed_load_and_leaves_the_list) {
    ManagerBed m;
    auto items = std::make_shared<FakeSoundItems>();
    items->items["sfx/empty.mp3"] = m.bed.empty();
    m.manager->setResourceBundles(BaseSoundManager::Bundles{{"Screen", items}});
    int ended = 0;
    // The id still comes back, as the request itself was accepted; the failure shows in the log
    // and in the list. A failed load does not count as an end, so onComplete is not called.
    EXPECT_EQ(m.manager->playSound("sfx/empty.mp3", "e", "_ALL_", 1, [&] { ++ended; }), "e");
    EXPECT_FALSE(m.manager->isSoundPlaying("e"));
    EXPECT_EQ(m.log(), (Lines{"ERROR SoundManager::Failed to load sound sfx/empty.mp3"}));
    m.bed.frame(5);
    EXPECT_EQ(ended, 0);
}

TEST(BaseSoundManager, bad_documents_and_ids_start_nothing) {
    ManagerBed m;
    EXPECT_EQ(m.manager->playSoundFromList("a"), std::nullopt);
    m.document(R"({"sound": {"soundCollections": {"C": {"sounds": [{"soundId": "a"}]}, "Empty": {"sounds": []},
        "Absent": {}, "Nested": {"sounds": [{"soundId": "C"}]}}}})");
    EXPECT_EQ(m.manager->playSoundFromCollection("C"), "a") << "the chosen id even without a list";
    // One line comes from the direct request and one from the member chosen by the collection; the
    // parentheses build a vector of two equal lines.
    EXPECT_EQ(m.log(), (Lines(2, "WARNING WARNING SoundManager::SoundList has not finished loading")));

    m.document(R"({"sound": {"soundList": {"a": {"url": "sfx/a.mp3"}, "Null": null, "NoUrl": {}}}})");
    m.bed.console->lines.clear();
    // From here a list exists, so an unknown id gives back its own name and logs an error, where
    // before there was no result at all.
    EXPECT_EQ(m.manager->playSoundFromList("Missing"), "Missing");
    // A null entry and one without a url also give back their id, but without a line in the log.
    EXPECT_EQ(m.manager->playSoundFromList("Null"), "Null");
    EXPECT_EQ(m.manager->playSoundFromList("NoUrl"), "NoUrl");
    EXPECT_EQ(m.manager->playSoundFromList(""), std::nullopt);
    EXPECT_EQ(m.manager->playSoundFromCollection("Empty"), std::nullopt);
    EXPECT_EQ(m.manager->playSoundFromCollection("Absent"), std::nullopt);
    EXPECT_EQ(m.manager->playSoundFromCollection("None"), std::nullopt);
    // A member id is looked up in the sound list alone, so a collection named as a member is not
    // opened and ends as the missing id C.
    EXPECT_EQ(m.manager->playSoundFromCollection("Nested"), "C");
    EXPECT_TRUE(m.playing().empty());
    EXPECT_EQ(m.log(), (Lines{"ERROR SoundManager::Failed to load sound from sound list for sound ID Missing",
                             "ERROR SoundManager::Failed to load sound from sound list for sound ID C"}));

    // A concurrent collection with a missing member starts the others.
    m.document(R"({"sound": {"soundCollections": {"Mixed": {"access": "concurrent",
        "sounds": [{"soundId": "a"}, {"soundId": "Missing"}, {"soundId": "a"}]}}}})");
    // The member that is missing does not end the loop; the two others start, and the last id is
    // the result.
    EXPECT_EQ(m.manager->playSoundFromCollection("Mixed"), "a");
    EXPECT_EQ(m.playing(), (Lines{"a", "a"}));
}

TEST(BaseSoundManager, lookups_and_the_uncalled_operations) {
    ManagerBed m;
    // A loaded sound list has its three tables at the top level, without the "sound" object that
    // wraps the documents above.
    m.bed.loader->data["Sounds.json"] = json::parse(R"({"soundList": {"a": {"url": "sfx/a.mp3"}, "n": null},
        "soundCollections": {"C": {"sounds": [{"soundId": "a"}]}}, "musicList": {"M": {"url": "m.m4a"}}})").value;
    m.manager->loadSoundList("Sounds.json");
    m.manager->loadSoundList("Missing.json");
    EXPECT_EQ(m.log(), (Lines{"DEBUG DEBUG - SoundManager::SoundList finished loading...",
                             "ERROR SoundManager::Failed to load sound list Missing.json"}));
    // The data are given back after each load, the failed one included.
    EXPECT_EQ(m.bed.loader->lines, (Lines{"loadData Sounds.json", "unloadData Sounds.json", "loadData Missing.json",
                                          "unloadData Missing.json"}));
    EXPECT_TRUE(m.manager->hasSoundFromList("a"));
    // A null entry counts as absent, though its key is in the list.
    EXPECT_FALSE(m.manager->hasSoundFromList("n"));
    EXPECT_TRUE(m.manager->hasSoundCollection("C"));
    EXPECT_FALSE(m.manager->hasSoundCollection("a"));
    EXPECT_TRUE(m.manager->hasSound("C"));
    EXPECT_TRUE(m.manager->hasSound("a"));
    // hasSound looks at the sound list and the collections, not at the music.
    EXPECT_FALSE(m.manager->hasSound("M"));
    EXPECT_EQ(m.manager->musicList().at("M")->url, "m.m4a");

    FakeSoundItems bundle;
    m.bed.console->lines.clear();
    m.manager->addSoundToResourceBundle("a", bundle);
    // An id without a list entry adds nothing to the bundle and leaves an error in the log.
    m.manager->addSoundToResourceBundle("x", bundle);
    EXPECT_EQ(bundle.added, (Lines{"a sfx/a.mp3 priority_low"}));
    EXPECT_EQ(m.log(), (Lines{"ERROR SoundManager::Failed to load sound from sound list for sound ID x"}));

    EXPECT_EQ(BaseSoundManager::THEME_MUSIC_BASE, 0);
    EXPECT_EQ(BaseSoundManager::THEME_MUSIC_LOW, 1);
    EXPECT_EQ(BaseSoundManager::THEME_MUSIC_MEDIUM, 2);
    EXPECT_EQ(BaseSoundManager::THEME_MUSIC_HIGH, 3);
    EXPECT_EQ(BaseSoundManager::BACKGROUND_FX_CODENAME, "crowdNoiseSounds");
    EXPECT_EQ(BaseSoundManager::CHANGE_BACKGROUND_FX_COUNT, 5);
    EXPECT_EQ(m.manager->soundVolume(), 1);
    EXPECT_FALSE(m.manager->resourceBundles());
}

TEST(BaseSoundManager, nothing_reaches_a_manager_after_it_is_killed_or_dropped) {
    ManagerBed m;
    m.document(R"({"sound": {"soundList": {"d": {"url": "sfx/a.mp3", "delay": 0.5}, "a": {"url": "sfx/a.mp3"}}}})");
    m.manager->playSoundFromList("d");
    EXPECT_EQ(m.manager->pendingDelayedStarts(), 1u);
    // The cancel comes before the 0.5 s are over, and the ten frames run well past that time to
    // show that the start does not fire later.
    m.manager->cancelDelayedStarts();
    m.bed.frame(10);
    EXPECT_TRUE(m.playing().empty());

    // Dropped with a delayed start pending, an effect playing and a load on its way.
    auto bundle = m.bed.soundBundle("sfx/bundled.mp3");
    m.manager->addSoundBundleResource(bundle);
    int ended = 0;
    m.manager->playSoundFromList("d", "_ALL_", -1, [&] { ++ended; });
    m.manager->playSoundFromList("a", "_ALL_", -1, [&] { ++ended; });
    m.manager->playSound("sfx/slow.mp3", "slow");
    m.manager->playSound("sfx/bundled.mp3", "bundled");
    // The two voices are "a" and "bundled": "d" still waits for its delay and "slow" for its data.
    EXPECT_EQ(m.bed.voices(), 2u);
    // The bed holds the one reference to the manager, so this destroys it in the middle of all
    // four requests.
    m.manager.reset();
    m.bed.frame();
    EXPECT_EQ(m.bed.voices(), 0u);
    // The answer comes after the manager is gone, and the 2 s that follow also pass the delay of
    // "d"; neither may start a voice or call an onComplete.
    m.bed.loader->answer("sfx/slow.mp3", m.bed.decoded(100));
    m.bed.frame(20);
    EXPECT_EQ(m.bed.voices(), 0u);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(bundle->hasEntry("sfx/bundled.mp3")) << "a sound bundle is never unloaded by the manager";
}

}  // namespace
}  // namespace lumi
