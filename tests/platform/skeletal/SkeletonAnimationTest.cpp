/*
 * Treats a SkeletonAnimation as a display object: a clock advances it, a painter turns it into
 * quads, and it is measured, masked, disposed and compared with a golden image. The fixture joins
 * the lantern skeleton to a loader that takes textures from the symbols atlas, with the "panel"
 * region as the placeholder. Time reaches the tracks through advanceTime(), either from a
 * FrameClock or by a direct call. Two tests that play nothing call updatePose() instead, before
 * they read batches or bounds.
 */
#include "platform/skeletal/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/clock/FrameClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/skeletal/SkeletonAttachmentLoader.h"
#include "platform/texture/TextureAtlas.h"
#include "support/FixtureFiles.h"
#include "support/GoldenImage.h"

using namespace lumi;

namespace {

// Attachment paths are the regions of the symbols atlas.
class AtlasLoader : public SkeletonAttachmentLoader {
public:
    AtlasLoader() {
        auto texture = lumi::testing::fixtureTexture("platform/texture/fixtures/symbols.png");
        atlas = TextureAtlas::fromXml(texture, lumi::testing::readFixtureText("platform/texture/fixtures/symbols.xml")).value;
    }
    std::shared_ptr<Texture> findTexture(std::string_view path) override {
        // Counted before the lookup, so a path the atlas does not have counts as well.
        ++asked[std::string(path)];
        return atlas->getTexture(path);
    }
    // Public so that a test can swap the atlas after the skeleton has been built.
    std::shared_ptr<TextureAtlas> atlas;
    std::map<std::string, int> asked;
};

// The initialisers run in declaration order, and skeleton comes last because it uses the three
// members above it. Its placeholder is taken straight from the atlas, so that lookup does not show
// up in the loader's counts.
struct Fixture {
    std::shared_ptr<const SkeletonData> data = read();
    std::shared_ptr<AtlasLoader> loader = std::make_shared<AtlasLoader>();
    std::vector<std::string> reports;
    std::shared_ptr<SkeletonAnimation> skeleton = std::make_shared<SkeletonAnimation>(
        data, loader, loader->atlas->getTexture("panel"), [this](const std::string& s) { reports.push_back(s); });

    static std::shared_ptr<const SkeletonData> read() {
        auto r = SkeletonData::readText(lumi::testing::readFixtureText("platform/skeletal/fixtures/lantern.json"));
        if (!r.ok()) throw std::runtime_error(r.error);
        return r.value;
    }
    double armRotation() const { return skeleton->skeleton().bones()[data->findBone("arm")].rotation; }
};

}  // namespace

TEST(SkeletonAnimationTest, it_moves_only_while_on_a_frame_clock) {
    Fixture f;
    FrameClock clock;
    f.skeleton->state().setAnimation(0, "wave", true);
    // Poses the skeleton at time zero, so the arm has a defined rotation before the clock runs
    // without it.
    f.skeleton->advanceTime(0);
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(f.armRotation(), 0);
    clock.add(f.skeleton);
    clock.advanceTime(0.5);
    // The half second that passed before it joined the clock is not made up: 0.5 s of wave is 45
    // degrees, while a full second would give 90.
    EXPECT_DOUBLE_EQ(f.armRotation(), 45);
    clock.remove(f.skeleton.get());
    clock.advanceTime(0.25);
    // Still on the clock, the arm would have reached 0.75 * 90 = 67.5 degrees.
    EXPECT_DOUBLE_EQ(f.armRotation(), 45);
}

TEST(SkeletonAnimationTest, disposal_leaves_the_clock_and_raises_no_completion_afterwards) {
    Fixture f;
    FrameClock clock;
    clock.add(f.skeleton);
    int completions = 0;
    auto entry = f.skeleton->state().setAnimation(0, "blink", true);
    entry->addCompleteListener([&](TrackEntry&) { ++completions; });
    f.skeleton->state().addCompleteListener([&](TrackEntry&) { ++completions; });
    clock.advanceTime(0.5);
    // One loop end at 0.5 s, counted once by the entry's listener and once by the state's.
    ASSERT_EQ(completions, 2);
    f.skeleton->dispose();
    EXPECT_FALSE(clock.contains(f.skeleton.get()));
    f.skeleton->advanceTime(0.5);  // a stray call from a holder that kept it
    // The test's own pointer keeps the entry alive after disposal, and seeking far past the end
    // must still raise nothing.
    entry->setTrackTime(10);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(f.skeleton->state().current(0), nullptr);
}

TEST(SkeletonAnimationTest, a_missing_texture_shows_the_placeholder_and_is_reported_once) {
    Fixture f;
    ASSERT_TRUE(f.skeleton->skeleton().setSkin("cherry"));
    // The new atlas has the panel alone, so the body still finds its texture while the arm, the
    // hand and the gem do not. Swapping this late works because textures are looked up on drawing,
    // not when the skeleton is built.
    f.loader->atlas = TextureAtlas::fromXml(f.loader->atlas->texture(), R"(<atlas><region name="panel" x="32" y="32" width="24" height="24"/></atlas>)").value;
    Painter painter;
    for (int i = 0; i < 3; ++i) {
        painter.begin();
        painter.drawObject(*f.skeleton);
    }
    // body, arm, hand and gem: all four drawn, three of them with the placeholder.
    EXPECT_EQ(painter.quadCount(), 4u);
    // Three passes but one request: a failed lookup is remembered and not tried again on each
    // frame.
    EXPECT_EQ(f.loader->asked["bar"], 1);
    ASSERT_EQ(f.reports.size(), 3u);
    EXPECT_EQ(f.reports[0], "skeleton: no texture for attachment \"bar\" (path \"bar\")");
}

TEST(SkeletonAnimationTest, regions_of_one_atlas_go_out_in_one_batch_in_draw_order) {
    Fixture f;
    f.skeleton->skeleton().setSkin("cherry");
    f.skeleton->updatePose();
    Painter painter;
    painter.begin();
    painter.drawObject(*f.skeleton);
    ASSERT_EQ(painter.batchCount(), 1u);
    const DrawBatch& b = painter.batches()[0];
    // Four quads of four vertices each: the body's at 0 to 3, the gem's at 12 to 15.
    ASSERT_EQ(b.vertices.size(), 16u);
    // The body's panel first (centred on the root at 60, 50), the gem last and half clear.
    EXPECT_FLOAT_EQ(b.vertices[0].x, 48);
    EXPECT_FLOAT_EQ(b.vertices[0].y, 38);
    // 128 is 0x80, the alpha of the slot colour 0x80FFFFFF.
    EXPECT_EQ(b.vertices[12].a, 128);
}

TEST(SkeletonAnimationTest, bounds_cover_the_attachments_and_a_mask_clips_them) {
    Fixture f;
    f.skeleton->skeleton().setSkin("cherry");
    f.skeleton->updatePose();
    // Passing the skeleton itself as the target space gives the bounds in its own coordinates, so
    // its place and scale on a stage play no part.
    Rectangle r = f.skeleton->bounds(f.skeleton.get());
    // From the panel's left edge (48) to the cherry's right edge (60 + 12 + 30 + 12), from the
    // bar's top (50 - 4 - 12) to the gem's bottom (50 + 18 + 8).
    EXPECT_DOUBLE_EQ(r.left(), 48);
    EXPECT_DOUBLE_EQ(r.right(), 114);
    EXPECT_DOUBLE_EQ(r.top(), 34);
    EXPECT_DOUBLE_EQ(r.bottom(), 76);
    EXPECT_TRUE(f.skeleton->containsPoint({60, 50}));
    EXPECT_FALSE(f.skeleton->containsPoint({10, 10}));

    // The mask is smaller than the drawing, which reaches 114 to the right and 76 down, so it cuts
    // on both sides. It arrives as a clip rectangle on the batch, which stays a single one.
    f.skeleton->setMask(std::make_shared<Quad>(100, 50));
    Painter painter;
    painter.begin();
    painter.drawObject(*f.skeleton);
    ASSERT_EQ(painter.batchCount(), 1u);
    EXPECT_TRUE(painter.batches()[0].clipped);
    EXPECT_EQ(painter.batches()[0].clip, (Rectangle{0, 0, 100, 50}));
}

TEST(SkeletonAnimationTest, the_fixture_at_half_a_second_matches_its_golden_image) {
    Fixture f;
    auto stage = std::make_shared<Stage>(160, 100, 0x203040);
    stage->addChild(f.skeleton);
    // The scale moves the root from (60, 50) to (75, 62.5) on the 160 by 100 stage.
    f.skeleton->setScale(1.25);
    f.skeleton->skeleton().setSkin("bell");
    f.skeleton->state().setAnimation(0, "wave", false);
    f.skeleton->state().setAnimation(1, "blink", true);
    FrameClock clock;
    clock.add(f.skeleton);
    // Four steps of 0.125 add up to exactly 0.5, with no rounding to shift the pose.
    for (int i = 0; i < 4; ++i) clock.advanceTime(0.125);
    // Checked before drawing, so a wrong pose fails here with a number and not as a difference
    // between images.
    ASSERT_DOUBLE_EQ(f.armRotation(), 45);
    auto renderer = SdlRenderer::createOffscreen(160, 100);
    ASSERT_TRUE(renderer);
    lumi::testing::expectMatchesGolden(renderer->renderAndCapture(stage.get(), nullptr), "platform/skeletal/golden/lantern_half_second.png");
}
