/*
 * Drives a layout element that plays skeletal animations, from a small JSON skeleton through to
 * the pose of its bones. The fixture owns a frame clock, a texture source that records requests,
 * and the element; a test loads the skeleton, asks for animations by name, advances frames and
 * reads the tracks or the arm's rotation. Track 0 carries the main animation and track 1 the
 * blended one. Names may be set before a skeleton exists, and loading a file or changing aliases
 * builds a new skeleton. The tests also cover seeking, completion listeners, reset, disposal and a
 * file that cannot be read.
 */
#include "controls/layout/extensions/SkeletonAnimationElement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/layout/extensions/SkeletonTextureAlias.h"
#include "platform/display/Painter.h"
#include "platform/event/Event.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "screen/layout/IAssetMediator.h"
#include "src/controls/support/EffectClock.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

using Names = std::vector<std::string>;

// An arm that turns over 1 s ("wave") or 2 s ("Apex"), a gem that blinks; animation names in
// an order and case that sorting changes, skins in an order it would change too.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "bar"}, {"name": "gem", "bone": "root", "attachment": "gem"}],
  "skins": [
    {"name": "default", "attachments": {"arm": {"bar": {"width": 10, "height": 4}}, "gem": {"gem": {"path": "gem_0", "width": 4, "height": 4}}}},
    {"name": "ruby", "attachments": {"gem": {"gem": {"path": "gem_red", "width": 4, "height": 4}}}},
    {"name": "jade", "attachments": {"gem": {"gem": {"path": "gem_green", "width": 4, "height": 4}}}}
  ],
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "Blink": {"slots": {"gem": {"attachment": [{"time": 0, "name": "gem"}, {"time": 0.5, "name": null}]}}},
    "hop": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": -4}]}}},
    "Apex": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 180}]}}}
  }
})";

// Textures by name; writes down every name it is asked for.
class FakeAssets : public IAssetMediator {
public:
    // Answers any name with a fresh 4 by 4 texture, so a lookup cannot fail here; the recorded
    // name is what the tests look at.
    std::shared_ptr<Texture> getTexture(std::string_view name) override {
        asked.emplace_back(name);
        return std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4));
    }
    // Records the question as well as getTexture does, so a texture that is first checked and then
    // fetched appears twice in the list. "bar" is the one name denied.
    bool hasTexture(std::string_view name) override {
        asked.emplace_back(name);
        return name != "bar";
    }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view) override { return nullptr; }
    Value getXml(std::string_view) override { return {}; }
    Value getObject(std::string_view) override { return {}; }
    Names asked;
};

class SkeletonAnimationElementTest : public ::testing::Test {
protected:
    // Every call sets the file again and so builds a new skeleton. A fresh text value is made each
    // time.
    std::shared_ptr<SkeletonAnimationElement> loaded() {
        element->setFile(Value(std::string(kSkeleton)));
        return element;
    }
    SkeletonAnimation& skeleton() { return *element->skeleton(); }
    // The result is null when the track has no entry. An entry may also exist without an
    // animation, so tests check the two separately.
    std::shared_ptr<TrackEntry> track(int index) { return skeleton().state().current(index); }
    // Index 1 is "arm", the second bone in the skeleton text; reordering the bones there would
    // make this read another one.
    double armRotation() { return skeleton().skeleton().bones()[1].rotation; }
    // How often the element has taken a new skeleton.
    int rebuilds() const { return added; }

    // Member order matters. The clock exists before the element that uses it and outlives it, the
    // assets come before the element that takes them, and the counter before the listener that
    // raises it.
    testing::EffectClock frames;
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    std::shared_ptr<SkeletonAnimationElement> element = std::make_shared<SkeletonAnimationElement>(assets);
    int added = 0;
    // The element hears ADDED for what is put inside it. The cast keeps the count to skeletons, so
    // other added objects do not raise it.
    Connection counting = element->addEventListener(Event::ADDED, [this](Event& e) {
        if (dynamic_cast<SkeletonAnimation*>(e.target())) ++added;
    });
};

TEST_F(SkeletonAnimationElementTest, names_are_empty_then_sorted_without_case_and_skins_keep_file_order) {
    EXPECT_TRUE(element->animationNames().empty());
    loaded();
    // "empty" is listed first although the skeleton text defines no such animation; the file's own
    // four follow in sorted order.
    EXPECT_EQ(element->animationNames(), (Names{"empty", "Apex", "Blink", "hop", "wave"}));
    EXPECT_EQ(element->skinNames(), (Names{"default", "ruby", "jade"}));
    EXPECT_TRUE(element->hasAnimation("empty"));
    EXPECT_FALSE(element->hasAnimation("apex")) << "membership is exact";
    // "empty" and an unknown name both last 0 seconds, so a duration alone cannot tell a missing
    // animation from the empty one. The others last as long as their final key time.
    const std::vector<std::pair<std::string, double>> durations = {{"empty", 0}, {"wave", 1}, {"Apex", 2}, {"nope", 0}};
    for (const auto& [name, seconds] : durations) EXPECT_DOUBLE_EQ(element->getDuration(name), seconds) << name;
}

TEST_F(SkeletonAnimationElementTest, names_written_before_the_file_are_applied_when_it_arrives) {
    element->setAnim("wave");
    // The unknown blend name is accepted for now, since there is no skeleton to check it against;
    // it turns into "empty" once the file is loaded.
    element->setBlend("nope");
    EXPECT_EQ(element->anim(), "wave") << "only stored";
    EXPECT_FALSE(element->isPlaying());
    loaded();
    ASSERT_TRUE(track(0) && track(0)->animation());
    EXPECT_EQ(track(0)->animation()->name, "wave");
    EXPECT_EQ(element->blend(), "empty") << "an unknown name falls back";
    EXPECT_TRUE(element->isPlaying()) << "a new skeleton advances";
    // A frame is a sixtieth of a second, so 30 frames are 0.5 s, half of the one-second turn to 90
    // degrees.
    frames.frames(30);
    EXPECT_NEAR(armRotation(), 45, 1e-6);
}

TEST_F(SkeletonAnimationElementTest, an_unknown_animation_leaves_the_track_empty_and_still_advances) {
    loaded();
    // Loading has already set the element playing. Stopping it first makes the last check prove
    // that playAnimation started it again.
    element->stop();
    element->playAnimation("nope");
    EXPECT_EQ(element->anim(), "empty");
    ASSERT_TRUE(track(0));
    // The track keeps an entry that holds no animation. Seeking to an unknown name with playAt
    // differs: it leaves the track without an entry.
    EXPECT_EQ(track(0)->animation(), nullptr);
    EXPECT_TRUE(element->isPlaying());
}

TEST_F(SkeletonAnimationElementTest, seeking_drops_earlier_listeners_clamps_the_ratio_and_stop_at_holds) {
    loaded();
    int heard = 0;
    // Added before the seek on purpose: playAt must drop it, or the three frames at the
    // animation's end would let it be heard.
    element->addOnComplete([&] { ++heard; });
    element->playAt("Apex", 1.5);
    // The ratio 1.5 is cut to 1, and 1 times the 2 s of "Apex" gives 2.
    EXPECT_DOUBLE_EQ(track(0)->trackTime(), 2) << "clamped to the end";
    frames.frames(3);
    EXPECT_EQ(heard, 0) << "the listener from before is gone";

    element->stopAt("Apex", 0.25);
    frames.frames(30);
    // A ratio of 0.25 is 0.5 s into 2 s, where the arm stands at 45 of 180 degrees. With the time
    // scale at 0 the 30 frames do not move it.
    EXPECT_NEAR(armRotation(), 45, 1e-6) << "the pose holds at a quarter";
    EXPECT_DOUBLE_EQ(track(0)->timeScale(), 0);
    element->playAt("Apex", 0.5, std::nullopt, 2);
    frames.frames(15);  // 0.25 s at twice the speed: from 1 s to 1.5 s of 2
    EXPECT_NEAR(armRotation(), 135, 1e-6);
    element->stopAt("Apex", NAN);
    EXPECT_DOUBLE_EQ(track(0)->trackTime(), 0) << "no ratio is the start";
    element->playAt("nope", 0.5);
    EXPECT_EQ(element->anim(), "empty");
    EXPECT_FALSE(track(0));

    // Without a skeleton only the name is kept.
    auto bare = std::make_shared<SkeletonAnimationElement>();
    bare->playAt("Apex", 0.5);
    EXPECT_EQ(bare->anim(), "empty");
    // With no skeleton there is nothing to listen to, so the returned connection is already
    // unconnected and a caller can test for that.
    EXPECT_FALSE(bare->addOnComplete([] {}).connected());
}

TEST_F(SkeletonAnimationElementTest, a_skin_the_skeleton_lacks_keeps_the_previous_one) {
    loaded();
    element->setSkin("ruby");
    EXPECT_EQ(element->skin(), "ruby");
    EXPECT_EQ(skeleton().skeleton().skin()->name(), "ruby");
    // A refused skin changes neither the element's own name nor the skin in use, so the two stay
    // in step.
    element->setSkin("onyx");
    EXPECT_EQ(element->skin(), "ruby");
    EXPECT_EQ(skeleton().skeleton().skin()->name(), "ruby");
}

TEST_F(SkeletonAnimationElementTest, loop_flags_play_their_track_again_from_the_start) {
    loaded();
    element->playAnimation("wave");
    element->blendAnimation("hop");
    // Moves both tracks off zero first; otherwise a restarted track could not be told from one
    // that never ran.
    frames.frames(15);
    element->setLoop(true);
    EXPECT_DOUBLE_EQ(track(0)->trackTime(), 0);
    EXPECT_TRUE(track(0)->loop());
    EXPECT_GT(track(1)->trackTime(), 0) << "the other track runs on";
    element->setBlendLoop(true);
    EXPECT_DOUBLE_EQ(track(1)->trackTime(), 0);
    EXPECT_TRUE(track(1)->loop());
}

TEST_F(SkeletonAnimationElementTest, completion_listeners_on_a_tracks_entry_or_on_every_track) {
    loaded();
    // Loading leaves entries on the tracks. They are cleared so that the first listener below is
    // added while track 1 is still bare.
    element->reset();  // no entries on either track
    element->playAnimation("hop");
    Names heard;
    // Naming a track without an entry does not fail and does not wait for one: the listener joins
    // the whole animation state and hears track 0 finish too.
    element->addOnComplete([&] { heard.push_back("track 1, before it has an entry"); }, 1);
    element->addOnComplete([&] { heard.push_back("track 0"); }, 0);
    element->blendAnimation("Blink");
    element->addOnComplete([&] { heard.push_back("track 1"); }, 1);
    // The end at 0.5 s is reached after 30 frames, and one more carries both tracks past it. For
    // each track the entry's own listener is called before the general one, which gives four calls
    // in all.
    frames.frames(31);  // both end at 0.5 s
    EXPECT_EQ(heard, (Names{"track 0", "track 1, before it has an entry", "track 1", "track 1, before it has an entry"}))
        << "without an entry the listener hears every track";
}

TEST_F(SkeletonAnimationElementTest, reset_drops_listeners_and_tracks_and_keeps_advancing) {
    loaded();
    element->playAnimation("wave");
    element->blendAnimation("hop");
    int heard = 0;
    // One listener hears every track and the other belongs to the entry on track 0, so both kinds
    // must be gone after reset.
    element->addOnComplete([&] { ++heard; });
    element->addOnComplete([&] { ++heard; }, 0);
    frames.frames(30);
    element->reset();
    EXPECT_EQ(element->anim(), "empty");
    EXPECT_EQ(element->blend(), "empty");
    EXPECT_FALSE(track(0));
    EXPECT_FALSE(track(1));
    EXPECT_DOUBLE_EQ(armRotation(), 0) << "the setup pose";
    EXPECT_TRUE(element->isPlaying());
    element->playAnimation("wave");
    // 70 frames are more than the 60 that "wave" lasts, so it does complete; a listener that had
    // survived the reset would be counted here.
    frames.frames(70);
    EXPECT_EQ(heard, 0);
}

TEST_F(SkeletonAnimationElementTest, files_and_aliases_rebuild_and_textures_come_by_their_alias) {
    element->setFileAndAliases(Value(std::string(kSkeleton)), Value());
    EXPECT_EQ(rebuilds(), 1) << "both at once, one rebuild";
    auto bytes = ByteArray::fromText(kSkeleton);
    element->setFile(Value(bytes));
    // Passing the very same byte array again is neither skipped as unchanged nor read on from
    // where the first read ended. The two calls bring the count from 1 to 3.
    element->setFile(Value(bytes));
    EXPECT_EQ(rebuilds(), 3) << "the same bytes twice are read twice, from their start";
    ASSERT_TRUE(element->skeleton());

    auto map = Object::make();
    map->set("gem_0", "gem_gold");
    element->setTextureAliases(std::make_shared<SkeletonTextureAlias>(Value(map)));
    EXPECT_EQ(rebuilds(), 4);
    // Forgets earlier requests, so that the list holds just what the drawing below asks for.
    assets->asked.clear();
    DebugTraceCapture missing;
    Painter painter;
    painter.begin();
    painter.drawObject(*element->skeleton());
    // "bar" appears once because it is denied when checked and then not fetched. The gem's path
    // "gem_0" is mapped to "gem_gold", which is checked and then fetched, hence twice.
    EXPECT_EQ(assets->asked, (Names{"bar", "gem_gold", "gem_gold"})) << "an alias for the mapped path, the path for the rest";
}

TEST_F(SkeletonAnimationElementTest, starting_stopping_and_disposal_follow_the_frame_clock) {
    element->start();
    EXPECT_FALSE(element->isPlaying()) << "nothing to move without a skeleton";
    loaded();
    EXPECT_TRUE(frames.clock->contains(element->skeleton().get()));
    element->stop();
    EXPECT_FALSE(element->isPlaying());
    element->play(true);
    EXPECT_TRUE(element->isPlaying());
    EXPECT_TRUE(element->loop());
    // Holding the skeleton here keeps it alive through dispose, so its address can still be looked
    // up in the clock.
    auto skeleton = element->skeleton();
    element->dispose();
    EXPECT_FALSE(frames.clock->contains(skeleton.get()));
    EXPECT_FALSE(element->isPlaying());

    // One let go without disposal leaves the clock as well.
    auto dropped = std::make_shared<SkeletonAnimationElement>();
    dropped->setFile(Value(std::string(kSkeleton)));
    // The fixture's element was disposed above and has left the clock, so the one entry is the new
    // element's skeleton.
    EXPECT_EQ(frames.clock->size(), 1u);
    dropped.reset();
    EXPECT_EQ(frames.clock->size(), 0u);
    // Runs a frame after the element is gone; an entry left behind in the clock would be advanced
    // here.
    frames.frame();
}

TEST_F(SkeletonAnimationElementTest, a_file_the_runtime_cannot_read_is_reported_and_leaves_no_skeleton) {
    ErrorReportingReset restore;
    auto reporter = RecordingErrorReporter::install();
    // A good skeleton is loaded first, so the test also shows that a failed load removes the old
    // one instead of keeping it.
    loaded();
    // Well-formed JSON, but with an empty bone list and nothing else, which the runtime does not
    // accept as a skeleton.
    element->setFile(Value(std::string(R"({"bones": []})")));
    EXPECT_FALSE(element->skeleton());
    EXPECT_TRUE(element->animationNames().empty());
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].name, "Skeleton file unreadable");
    element->playAnimation("wave");
    EXPECT_FALSE(element->isPlaying());
}

TEST(SkeletonTextureAliasTest, a_path_without_an_alias_is_itself) {
    auto map = Object::make();
    map->set("gem_0", "gem_gold");
    // A number in the map is not turned into the text "7"; the path counts as having no alias and
    // comes back unchanged.
    map->set("odd", 7);
    const SkeletonTextureAlias alias{Value(map)};
    EXPECT_EQ(alias.eval("gem_0"), "gem_gold");
    EXPECT_EQ(alias.eval("gem_1"), "gem_1");
    EXPECT_EQ(alias.eval("odd"), "odd") << "only texts are names";
    EXPECT_EQ(SkeletonTextureAlias().eval("x"), "x");
}

}  // namespace
}  // namespace lumi
