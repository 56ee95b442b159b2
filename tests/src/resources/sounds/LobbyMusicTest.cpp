/*
 * Drives LobbyMusic against a counting fake bundle and a clock stepped by hand. Starting registers
 * a "Music" player with the global manager and takes one bundle reference; leaving for a game
 * gives both up after a delay, and stopping gives them up at once. The cases watch both ends of
 * that state, because the registration and the reference have to go together.
 */
#include "resources/sounds/LobbyMusic.h"

#include <gtest/gtest.h>

#include "platform/json/JsonReader.h"
#include "resources/sounds/ILobbyMusicSource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "src/resources/sounds/SoundTestBed.h"

namespace lumi {
namespace {

using sounds::LobbyMusic;

// The shared music bundle: counts its references and serves the lobby track as a sound item.
class FakeMusicBundle : public sounds::ILobbyMusicSource {
public:
    std::shared_ptr<sounds::ISoundItemSource> acquire(Value& document) override {
        ++references;
        document = json::parse(R"({"musicList": {"LobbyMusic": {"url": "music/lobby.mp3", "volume": 0.5}}})").value;
        return items;
    }
    void release() override { --references; }

    // There is no floor at zero, so a release without a matching acquire shows up as -1 instead of
    // passing unnoticed.
    int references = 0;
    std::shared_ptr<testing::FakeSoundItems> items = std::make_shared<testing::FakeSoundItems>();
};

struct LobbyBed {
    // Runs after the member initialisers, so the bundle already exists. The key has to equal the
    // url in the bundle's document, or the track would find no sound item.
    LobbyBed() { bundle->items->items["music/lobby.mp3"] = bed.decoded(10000); }
    std::shared_ptr<sounds::Sound> track() const {
        // Null stands both for no manager and for a manager with no music, so callers check the
        // result before using it.
        const auto& m = music->manager();
        return m && !m->playingMusic().empty() ? m->playingMusic().front() : nullptr;
    }

    testing::SoundTestBed bed;
    std::shared_ptr<SoundManager> global = std::make_shared<SoundManager>(bed.services);
    std::shared_ptr<FakeMusicBundle> bundle = std::make_shared<FakeMusicBundle>();
    std::shared_ptr<LobbyMusic> music = std::make_shared<LobbyMusic>(global, bundle, bed.scheduler);
};

TEST(LobbyMusic, starts_on_its_own_manager_and_opening_a_game_drops_it_a_second_later) {
    LobbyBed l;
    l.music->start(0.6, 0.4);
    const auto manager = l.global->getMiniSoundManager("Music");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager, l.music->manager());
    EXPECT_DOUBLE_EQ(manager->soundVolume(), 0.6);
    EXPECT_DOUBLE_EQ(manager->musicVolume(), 0.4);
    EXPECT_EQ(l.bundle->references, 1);
    ASSERT_TRUE(l.track());
    EXPECT_TRUE(l.track()->isPlaying());
    EXPECT_EQ(l.track()->name(), "LobbyMusic");
    EXPECT_DOUBLE_EQ(l.track()->volume(), 0.4 * 0.5);

    l.music->leaveForGame();
    l.bed.frame(9);
    // Nine frames in, the drop is still pending and both holds remain. Two more, eleven in all,
    // carry the clock past it.
    EXPECT_EQ(l.global->getMiniSoundManager("Music"), manager);
    EXPECT_EQ(l.bundle->references, 1);
    l.bed.frame(2);
    EXPECT_FALSE(l.global->getMiniSoundManager("Music"));
    EXPECT_FALSE(l.music->manager());
    EXPECT_EQ(l.bundle->references, 0);
    EXPECT_TRUE(manager->playingMusic().empty());
}

TEST(LobbyMusic, the_restart_stops_and_drops_it_at_once) {
    LobbyBed l;
    l.music->start(1, 1);
    // Kept in a local because track() returns null once the manager is gone.
    const auto track = l.track();
    l.music->leaveForGame();
    l.music->stop();
    EXPECT_TRUE(track->isReleased());
    EXPECT_FALSE(l.global->getMiniSoundManager("Music"));
    EXPECT_EQ(l.bundle->references, 0);
    // Twelve frames pass the moment the scheduled drop was due. Had it still run, it would have
    // released a second time and left the count at -1.
    l.bed.frame(12);
    EXPECT_EQ(l.bundle->references, 0) << "the pending drop was cancelled";

    // It can start again, as when the lobby comes back.
    l.music->start(1, 1);
    EXPECT_EQ(l.bundle->references, 1);
    EXPECT_TRUE(l.track()->isPlaying());
}

}  // namespace
}  // namespace lumi
