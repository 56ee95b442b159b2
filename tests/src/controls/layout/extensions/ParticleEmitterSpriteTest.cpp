/*
 * Follows an element that builds a particle emitter once it has both a configuration and a
 * texture, whichever comes first. Position, colours and playback are then passed to that emitter,
 * and a change of texture replaces it while its place is kept. The fixture supplies a clock moved
 * on frame by frame and a fixed random source, so runs can be repeated. Buffers and the particle
 * pool are shared by all elements.
 */
#include "controls/layout/extensions/ParticleEmitterSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/particles/ParticleColor.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleStyle.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureRoot.h"
#include "screen/util/AnimationUtil.h"
#include "src/controls/support/EffectClock.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

// Four particles a second for half a second (or for ever), each living 0.2 s; colours with an
// alpha of their own, so that keeping it shows.
Value config(const std::string& duration = "0.5") {
    // The duration is pasted in as text, so a test can choose its own. The two alphas differ from
    // each other and from 1, so neither a swap nor a reset goes unnoticed.
    return Value::xml(R"(<particles><maxParticles value="4"/><lifespan value="0.2"/><duration value=")" + duration +
                      R"("/><startColor red="1" green="1" blue="1" alpha="0.5"/><endColor red="0" green="0" blue="0" alpha="0.25"/></particles>)");
}

// Each call makes a new texture with its own root, so pointers tell two textures apart and a
// second call counts as a change.
std::shared_ptr<Texture> texture() { return std::make_shared<Texture>(std::make_shared<TextureRoot>(8, 8)); }

class ParticleEmitterSpriteTest : public ::testing::Test {
protected:
    std::shared_ptr<ParticleEmitterSprite> ready(const std::string& duration = "0.5") {
        element->setConfig(config(duration));
        element->setTexture(texture());
        return element;
    }

    // The clock and the random source are declared before the element: they are in place when it
    // is built and still there when it is destroyed.
    testing::EffectClock frames;
    ScopedRandomSources draws{std::make_shared<SequenceRandomSource>(std::vector<double>{0.5})};
    std::shared_ptr<ParticleEmitterSprite> element = std::make_shared<ParticleEmitterSprite>();
};

TEST_F(ParticleEmitterSpriteTest, every_element_asks_for_the_shared_buffers_and_the_first_sets_up_the_pool) {
    // The fixture's element has already asked for the shared buffers. Setting them to a small size
    // first makes sure the counts below come from the second element.
    ParticleStyle::defaultStyle()->createVertexBuffers(8, 2);
    auto another = std::make_shared<ParticleEmitterSprite>();
    EXPECT_EQ(ParticleStyle::defaultStyle()->bufferCount(), 16u);
    EXPECT_EQ(ParticleStyle::defaultStyle()->particlesPerBuffer(), 4096u);
    EXPECT_FALSE(ParticleEmitterSprite::firstStart());
    // The pool belongs to the whole process and may already be larger, so only a lower bound is
    // checked.
    EXPECT_GE(ParticlePool::shared()->capacity(), 1024u);
    EXPECT_NE(another->renderStyle(), element->renderStyle()) << "each has its own";
}

TEST_F(ParticleEmitterSpriteTest, with_an_emitter_the_position_is_the_emitters_and_a_rebuild_keeps_it) {
    element->setX(30);
    element->setY(40);
    // The qualified call reads the display object's own position, while plain x() gives the
    // emitter's as soon as there is one.
    EXPECT_EQ(element->DisplayObject::x(), 30) << "its own without an emitter";
    ready();
    ASSERT_TRUE(element->system());
    // Building the emitter moves the place over to it and sets the element back to 0. Keeping both
    // would shift the particles twice.
    EXPECT_EQ(element->DisplayObject::x(), 0);
    EXPECT_EQ(element->DisplayObject::y(), 0);
    EXPECT_EQ(element->system()->emitterX(), 30);
    EXPECT_EQ(element->system()->emitterY(), 40);

    element->setX(5);
    EXPECT_EQ(element->x(), 5);
    EXPECT_EQ(element->system()->emitterX(), 5);
    EXPECT_EQ(element->DisplayObject::x(), 0) << "the element stays where it is";

    // Holding the old emitter keeps its address in use, so the new one is sure to compare unequal.
    auto first = element->system();
    element->setTexture(texture());
    ASSERT_NE(element->system(), first) << "a new emitter";
    EXPECT_EQ(element->system()->emitterX(), 5);
    EXPECT_EQ(element->system()->emitterY(), 40);
    EXPECT_EQ(element->numChildren(), 1) << "the old one is gone";

    // Clearing the atlas also takes away the texture and with it the emitter, unlike
    // setTexture(nullptr), which is ignored.
    element->setAtlas(nullptr);
    EXPECT_FALSE(element->system()) << "no atlas, no texture";
    EXPECT_EQ(element->x(), 5) << "the last place stays the element's own";
    EXPECT_EQ(element->y(), 40);
}

TEST_F(ParticleEmitterSpriteTest, colours_need_an_emitter_and_keep_their_alpha) {
    // Two values written too early fare differently: the colour has nowhere to go and is lost,
    // while autoPlay is remembered and starts the emitter once it exists.
    element->setColor(0x00FF00);
    element->setAutoPlay(true);
    EXPECT_EQ(element->color(), 0u);
    EXPECT_EQ(element->endColor(), 0u);
    EXPECT_FALSE(element->isPlaying()) << "nothing plays without an emitter";
    ready();
    EXPECT_TRUE(element->isPlaying()) << "autoPlay written before still starts it";
    EXPECT_EQ(element->color(), 0xFFFFFFu) << "the colour written before was lost";

    element->setColor(0x336699);
    EXPECT_EQ(element->startColor(), 0x336699u);
    EXPECT_EQ(element->endColor(), 0x336699u);
    element->setStartColor(0xFF0000);
    element->setEndColor(0x0000FF);
    EXPECT_EQ(element->color(), 0xFF0000u) << "the start colour";
    // Colours are set as RGB only, so the alpha values from the configuration have to survive: 0.5
    // at the start and 0.25 at the end.
    EXPECT_DOUBLE_EQ(element->system()->startColor().alpha, 0.5);
    EXPECT_DOUBLE_EQ(element->system()->endColor().alpha, 0.25);

    element->setAutoPlay(false);
    EXPECT_FALSE(element->isPlaying());
}

TEST_F(ParticleEmitterSpriteTest, a_start_runs_for_the_configured_or_given_time_and_completes_once_on_the_element) {
    ready();
    auto parent = std::make_shared<Sprite>();
    parent->addChild(element);
    int completions = 0, heardAbove = 0;
    element->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    parent->addEventListener(Event::COMPLETE, [&](Event&) { ++heardAbove; });

    // Zero asks for the configuration's duration, and -1 further down runs without an end.
    element->start(0);
    frames.frames(27);  // 0.45 s
    EXPECT_TRUE(element->isPlaying());
    // 27 frames make 0.45 s, so a frame is 1/60 s and 31 frames are about 0.517 s, just past the
    // 0.5 s.
    frames.frames(4);  // past the configuration's 0.5 s
    EXPECT_FALSE(element->isPlaying());
    // Half a second more, longer than the 0.2 s a particle lives, so that a second completion
    // would have time to show.
    frames.frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(heardAbove, 0) << "not bubbling";

    element->start(-1);
    frames.frames(120);
    EXPECT_TRUE(element->isPlaying()) << "endless";
    // Stopping the parent reaches the element below it. It also counts as an end, which brings
    // completions to 2.
    AnimationUtil::stop(parent);
    EXPECT_FALSE(element->isPlaying());
    EXPECT_EQ(element->system()->numParticles(), 0) << "stopping clears";
    EXPECT_EQ(completions, 2);
}

TEST_F(ParticleEmitterSpriteTest, textures_and_atlases_replace_each_other) {
    auto atlas = std::make_shared<TextureAtlas>(texture());
    element->setConfig(config());
    element->setAtlas(atlas);
    EXPECT_EQ(element->texture(), atlas->texture());
    ASSERT_TRUE(element->system());
    auto own = texture();
    element->setTexture(own);
    EXPECT_EQ(element->texture(), own);
    // A texture of its own drops the atlas, so the two are never both in force.
    EXPECT_EQ(element->atlas(), nullptr);
    auto system = element->system();
    element->setTexture(nullptr);
    EXPECT_EQ(element->texture(), own) << "none is ignored";
    EXPECT_EQ(element->system(), system) << "and rebuilds nothing";
}

TEST_F(ParticleEmitterSpriteTest, a_configuration_the_system_cannot_read_is_reported_and_leaves_no_emitter) {
    ErrorReportingReset restore;
    auto reporter = RecordingErrorReporter::install();
    element->setTexture(texture());
    // The lifespan is not a number, so no emitter is built although a texture is there, and the
    // report names the entry at fault.
    element->setConfig(Value::xml(R"(<particles><lifespan value="x"/></particles>)"));
    EXPECT_FALSE(element->system());
    // An ASSERT, because the lines below index the first report.
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].name, "Particle configuration unreadable");
    EXPECT_NE(reporter->reports[0].message.value_or("").find("lifespan"), std::string::npos);
    element->start();
    EXPECT_FALSE(element->isPlaying());
}

TEST_F(ParticleEmitterSpriteTest, an_element_let_go_takes_its_emitter_off_the_clock) {
    ready();
    EXPECT_EQ(frames.clock->size(), 1u);
    // The fixture holds the last reference, since the one returned by ready() was dropped at once.
    // Resetting it destroys the element and its emitter.
    element.reset();
    EXPECT_EQ(frames.clock->size(), 0u);
    // One more frame after the release: an emitter left on the clock would be advanced here.
    frames.frame();
}

}  // namespace
}  // namespace lumi
