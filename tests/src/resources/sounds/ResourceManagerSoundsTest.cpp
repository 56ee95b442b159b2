/*
 * Runs the sound engine on top of a real resource manager instead of a fake item source. A play
 * request goes from the engine through the ResourceManagerSounds adapter to the manager, whose
 * network answers are scripted beforehand, and the result comes back over stepped frames. The
 * later cases cover the two bundle adapters: one looks up and adds sound items, the other holds a
 * shared bundle for the lobby music and hands out its sound document.
 */
#include "resources/sounds/ResourceManagerSounds.h"

#include <gtest/gtest.h>

#include "platform/tween/TweenClock.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/SoundValue.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/sounds/BaseSoundManager.h"
#include "platform/value/Object.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/ResourceBundleLobbyMusicSource.h"
#include "resources/sounds/ResourceBundleSounds.h"
#include "resources/sounds/SoundServices.h"
#include "src/resources/support/ManagerTestBed.h"

namespace lumi {
namespace {

using sounds::BaseSoundManager;
using testing::ManagerTestBed;

// The engine is built by its member initialiser, before the constructor body fills in the
// services. That works because both share one SoundServices object, so what is set later is seen
// through the engine's pointer too. The test bed comes first because the body reads from it.
struct EngineOverManager {
    EngineOverManager() {
        services->mixer = t.bed.audio.mixer;
        services->loaders = t.bed.loading.context;
        services->resources = std::make_shared<sounds::ResourceManagerSounds>(t.manager);
        services->tweens = tweens;
        services->scheduler = t.scheduler;
        services->console = t.console;
    }
    // A destructor body runs before the members are destroyed, so running tweens end while the
    // engine they may act on still exists.
    ~EngineOverManager() { tweens->killAll(); }

    ManagerTestBed t;
    std::shared_ptr<TweenClock> tweens = std::make_shared<TweenClock>();
    std::shared_ptr<sounds::SoundServices> services = std::make_shared<sounds::SoundServices>();
    std::shared_ptr<BaseSoundManager> engine = std::make_shared<BaseSoundManager>(services);
};

TEST(ResourceManagerSounds, an_effect_loads_through_the_manager_plays_and_gives_its_resource_back_at_its_end) {
    EngineOverManager e;
    const std::vector<uint8_t> mp3 = testing::audioFixture("tone.mp3");
    // The answer has to be queued before the play call that triggers the request. Building the
    // string from an iterator pair keeps zero bytes in the audio data.
    e.t.script(testing::answer(200, std::string(mp3.begin(), mp3.end())));
    int ended = 0;
    EXPECT_EQ(e.engine->playSound("sfx/Win.mp3", "win", "_ALL_", 1, [&] { ++ended; }), "win");
    ASSERT_TRUE(e.t.frameUntil([&] { return e.t.bed.audio.mixer->activeVoices() == 1; }));
    EXPECT_EQ(e.t.requests(), (std::vector<std::string>{std::string(testing::kAssetBase) + "sfx/Win.mp3"}));
    EXPECT_EQ(e.t.manager->numResources(), 1u);
    ASSERT_TRUE(e.t.frameUntil([&] { return ended == 1; }));
    EXPECT_FALSE(e.engine->isSoundPlaying("win"));
    // The resource count is read one frame after the end callback, not inside it.
    e.t.frame();
    EXPECT_EQ(e.t.manager->numResources(), 0u) << "released with its last holder";

    // A stream plays the address the manager decorates.
    e.engine->playSound("Music/Lobby.m4a", "music");
    // No answer is scripted and no frame is run here: the streamed sound is listed as soon as it
    // is asked for.
    ASSERT_EQ(e.engine->playingSounds().size(), 1u);
    EXPECT_EQ(e.engine->playingSounds()[0]->url(), e.t.manager->decorateUrl("Music/Lobby.m4a"));
    EXPECT_NE(e.engine->playingSounds()[0]->url(), "Music/Lobby.m4a");
}

TEST(ResourceManagerSounds, a_failed_load_is_logged_and_a_bundle_serves_its_sound_items) {
    EngineOverManager e;
    // One play is given three transport failures, yet the exact comparison below accepts a single
    // error line, which names the url as the caller wrote it.
    for (int i = 0; i < 3; ++i) e.t.script(testing::transportFailure());
    e.engine->playSound("sfx/Gone.mp3", "gone");
    ASSERT_TRUE(e.t.frameUntil([&] { return !e.engine->isSoundPlaying("gone"); }));
    EXPECT_EQ(e.t.consoleLines("ERROR"), (std::vector<std::string>{"SoundManager::Failed to load sound sfx/Gone.mp3"}));

    auto bundle = e.t.manager->createResourceBundle("Screen");
    auto item = std::make_shared<SoundResource>(e.t.bed.services);
    // The content is set by hand, so the item is ready without a request.
    item->setContent({Value(std::make_shared<SoundValue>(e.t.bed.audio.pcm(1000)))});
    bundle->insertResourceItem(ResourceTypes::sound(), "sfx/Item.mp3", item);
    sounds::ResourceBundleSounds sounds(bundle);
    EXPECT_EQ(sounds.soundItem("sfx/Item.mp3"), item);
    EXPECT_EQ(sounds.soundItem("sfx/Other.mp3"), nullptr);
    e.engine->setResourceBundles(BaseSoundManager::Bundles{{"Screen", std::make_shared<sounds::ResourceBundleSounds>(bundle)}});
    e.engine->playSound("sfx/Item.mp3", "item");
    // Checked without running a frame, since the item found in the bundle already has its content.
    EXPECT_TRUE(e.engine->isSoundPlaying("item"));

    // The new item is filed under its id, "Win", and not under its url.
    sounds.addSoundItem("Win", "sfx/Win.mp3", "priority_low");
    EXPECT_NE(bundle->findItem(ResourceTypes::sound(), "Win"), nullptr);
}

TEST(ResourceManagerSounds, the_lobby_music_holds_the_shared_bundle_and_reads_its_sound_document) {
    EngineOverManager e;
    sounds::ResourceBundleLobbyMusicSource source(e.t.manager);
    Value document;
    EXPECT_EQ(source.acquire(document), nullptr) << "no bundle registered yet";
    EXPECT_TRUE(document.isNullish());

    auto bundle = e.t.manager->createResourceBundle("Music");
    // This is the test's own reference, the baseline of 1. Acquiring raises it to 2 and the first
    // release returns it to 1.
    bundle->incrementReferenceCount();
    auto json = std::make_shared<JSONResource>(e.t.bed.services);
    json->setContent({Value(R"({"sound": {"musicList": {"LobbyMusic": {"url": "m.mp3"}}}})")});
    bundle->insertResourceItem(ResourceTypes::json(), "Sounds", json);
    const auto items = source.acquire(document);
    ASSERT_TRUE(items);
    EXPECT_EQ(bundle->referenceCount(), 2);
    ASSERT_TRUE(document.asObject());
    // Finding "musicList" at the top level shows that the source hands out the object under
    // "sound", not the whole JSON.
    EXPECT_TRUE(document.asObject()->has("musicList"));
    source.release();
    EXPECT_EQ(bundle->referenceCount(), 1);
    // The source holds nothing by now, so this must change nothing. Otherwise the count would fall
    // to 0 and take the test's own reference with it.
    source.release();
    EXPECT_EQ(bundle->referenceCount(), 1) << "one reference given back per acquire";
}

}  // namespace
}  // namespace lumi
