/*
 * Checks how JSON text becomes a sound document: which defaults fill the gaps, how loosely typed
 * values are converted, and what happens to entries that do not fit. The tests pass their text
 * through `read`, which parses it and maps it with a fresh mapper, so no mapper state carries over
 * between documents. Texts given as lists are settled by the random source in force during the
 * read, and the last test checks that the record classes can be looked up by name.
 */
#include "resources/sounds/dataModel/SoundDocument.h"

#include <gtest/gtest.h>

#include "core/record/ClassRegistry.h"
#include "platform/json/JsonReader.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "resources/sounds/dataModel/SoundClasses.h"
#include "server/serialization/Serialization.h"

namespace lumi {
namespace {

using sounds::SoundDocument;

SoundDocument read(const std::string& text) {
    json::ParseResult parsed = json::parse(text);
    // An ASSERT cannot be used in a function that returns a value, so malformed text is reported
    // here and the read still goes on.
    EXPECT_TRUE(parsed.ok()) << text;
    Serialization mapper;
    return SoundDocument::read(parsed.value, mapper);
}

TEST(SoundDocument, maps_the_three_lists_with_their_defaults) {
    const SoundDocument doc = read(R"({"sound": {
        "soundList": {"Spin": {"url": "sfx/spin.mp3"},
                      "Win": {"url": "sfx/win.mp3", "volume": "0.5", "delay": 0.25, "fadeOutTime": 2,
                              "priority": "5", "extra": true},
                      "Off": null},
        "soundCollections": {"Reels": {"sounds": [{"soundId": "Spin", "weight": 2.9}, {"soundId": "Win"}]},
                             "Full": {"sounds": [], "minVolume": 0.2, "maxVolume": 0.4, "delay": 1,
                                      "access": "sequential", "priority": -3}},
        "musicList": {"LobbyMusic": {"url": "music/lobby.m4a", "volume": 0.7}}}})");

    ASSERT_EQ(doc.soundList.size(), 3u);
    const auto& spin = *doc.soundList.at("Spin");
    EXPECT_EQ(spin.url, "sfx/spin.mp3");
    EXPECT_EQ(spin.volume, 1);
    EXPECT_EQ(spin.delay, 0);
    EXPECT_EQ(spin.fadeOutTime, 0);
    EXPECT_EQ(spin.priority, 0);
    const auto& win = *doc.soundList.at("Win");
    // Numbers written as strings are converted: "0.5" becomes 0.5 here, and the priority "5"
    // becomes 5 below.
    EXPECT_EQ(win.volume, 0.5);
    EXPECT_EQ(win.delay, 0.25);
    EXPECT_EQ(win.fadeOutTime, 2);
    EXPECT_EQ(win.priority, 5);
    // An explicit null keeps its key with a null pointer and counts among the three entries, so
    // code walking the list has to check each pointer before using it.
    EXPECT_EQ(doc.soundList.at("Off"), nullptr);

    const auto& reels = *doc.soundCollections.at("Reels");
    ASSERT_TRUE(reels.sounds);
    ASSERT_EQ(reels.sounds->size(), 2u);
    EXPECT_EQ((*reels.sounds)[0]->soundId, "Spin");
    // The weight is an integer: 2.9 is cut to 2, not rounded to 3. A member without a weight gets
    // 0, not 1.
    EXPECT_EQ((*reels.sounds)[0]->weight, 2);
    EXPECT_EQ((*reels.sounds)[1]->weight, 0);
    // An absent volume limit reads as -1, which cannot be mistaken for a given limit of 0.
    EXPECT_EQ(reels.minVolume, -1);
    EXPECT_EQ(reels.maxVolume, -1);
    EXPECT_EQ(reels.delay, 0);
    EXPECT_EQ(reels.access, "random");
    EXPECT_EQ(reels.lastIndex, 0u);
    EXPECT_EQ(reels.priority, 0);
    EXPECT_TRUE(reels.indicePool.empty());
    const auto& full = *doc.soundCollections.at("Full");
    EXPECT_EQ(full.access, "sequential");
    EXPECT_EQ(full.minVolume, 0.2);
    EXPECT_EQ(full.maxVolume, 0.4);
    EXPECT_EQ(full.priority, -3);

    EXPECT_EQ(doc.musicList.at("LobbyMusic")->url, "music/lobby.m4a");
    EXPECT_EQ(doc.musicList.at("LobbyMusic")->volume, 0.7);
    // Neither the unknown field `extra` nor the null entry "Off" counts as skipped.
    EXPECT_TRUE(doc.skipped.empty());
}

TEST(SoundDocument, a_text_given_as_a_list_takes_one_element_drawn_at_load) {
    const std::string text = R"({"sound": {"soundList": {"Win": {"url": ["a.mp3", "b.mp3", "c.mp3"]}},
        "soundCollections": {"C": {"access": ["sequential", "concurrent"],
                                   "sounds": [{"soundId": ["x", "y"]}]}}}})";
    struct Row {
        double draw;
        const char* url;
        const char* access;
        const char* member;
    };
    // The index is the draw times the list length, cut to an integer. A draw of 0.5 gives 1.5, so
    // index 1, "b.mp3", among three urls, and exactly 1, the second element, among two. A draw of
    // 0.99 gives 2.97 and 1.98, the last element in both cases.
    for (const Row& row : {Row{0.0, "a.mp3", "sequential", "x"}, Row{0.99, "c.mp3", "concurrent", "y"},
                           Row{0.5, "b.mp3", "concurrent", "y"}}) {
        // The source has to be in place before `read` and outlive it, because the elements are
        // drawn while the document is mapped. Its single value serves the url, the access and the
        // member id alike.
        ScopedRandomSources random(std::make_shared<SequenceRandomSource>(std::vector<double>{row.draw}));
        const SoundDocument doc = read(text);
        EXPECT_EQ(doc.soundList.at("Win")->url, row.url) << row.draw;
        EXPECT_EQ(doc.soundCollections.at("C")->access, row.access) << row.draw;
        EXPECT_EQ((*doc.soundCollections.at("C")->sounds)[0]->soundId, row.member) << row.draw;
    }
}

TEST(SoundDocument, what_cannot_be_mapped_is_left_out_and_missing_parts_give_nothing) {
    const SoundDocument doc = read(R"({"sound": {"soundList": {"Bad": "sfx/not-an-entry.mp3", "Good": {"url": "g.mp3"}},
        "soundCollections": {"C": {"sounds": [{"soundId": "Good"}, 7, {"soundId": "Other"}]}}}})");
    EXPECT_EQ(doc.soundList.count("Bad"), 0u);
    // A plain string is no record, so the key is dropped from the list and its name noted, while
    // "Good" beside it is still read.
    EXPECT_EQ(doc.skipped, (std::vector<std::string>{"Bad"}));
    ASSERT_TRUE(doc.soundCollections.at("C")->sounds);
    std::vector<std::string> members;
    for (const auto& m : *doc.soundCollections.at("C")->sounds) members.push_back(m ? m->soundId.value_or("-") : "null");
    // The 7 between the two members vanishes without leaving a null in its place, so later members
    // move up. It is not noted in `skipped`, which holds just "Bad".
    EXPECT_EQ(members, (std::vector<std::string>{"Good", "Other"}));

    // A missing "sound", missing lists and even an array at the root give empty lists, not an
    // error.
    for (const char* text : {R"({})", R"({"sound": {}})", R"({"sound": {"soundCollections": {"A": {}}}})", "[]"}) {
        const SoundDocument empty = read(text);
        EXPECT_TRUE(empty.soundList.empty()) << text;
        EXPECT_TRUE(empty.musicList.empty()) << text;
    }
    // An absent list stays distinct from an empty one such as "sounds": [], so the pointer has to
    // be tested before it is followed.
    EXPECT_FALSE(read(R"({"sound": {"soundCollections": {"A": {}}}})").soundCollections.at("A")->sounds)
        << "an absent member list stays absent";
}

TEST(SoundDocument, its_records_are_found_by_name) {
    // A registry of its own shows that `registerSoundClasses` alone supplies the three names,
    // whatever the shared table already holds.
    ClassRegistry registry;
    sounds::registerSoundClasses(registry);
    for (const char* name :
         {"sounds.dataModel.SoundData", "sounds.dataModel.SoundCollectionData", "sounds.dataModel.WeightedSoundData"})
        EXPECT_NE(registry.find(name), nullptr) << name;
    // The managers' shared mapper puts them in the application's table.
    (void)SoundDocument::sharedMapper();
    EXPECT_NE(ClassRegistry::shared().find("sounds.dataModel.SoundCollectionData"), nullptr);
}

}  // namespace
}  // namespace lumi
