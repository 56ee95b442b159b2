/*
 * Steps particle systems through fixed frame times and compares live counts, positions, completion
 * events, draw batches, pool returns and allocations with values worked out by hand.
 * Configurations are built from XML fragments, and outside the allocation test the systems draw
 * from a source that repeats 0.5, so births and paths can be computed exactly. A system emits once
 * start is called, changes as advanceTime is called by the test or by a clock, and reports its end
 * through a COMPLETE event, which Emitter counts.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock/FrameClock.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleStyle.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SeededRandomSource.h"
#include "platform/random/SequenceRandomSource.h"
#include "support/AllocationCounter.h"

using namespace lumi;

namespace {

// Adds the root element around the fragment and throws the parser's message on failure, so a slip
// in a test's XML ends that test with a reason instead of passing on a null configuration.
std::shared_ptr<const ParticleConfig> config(const std::string& body) {
    auto r = ParticleConfig::fromXml("<particles>" + body + "</particles>");
    if (!r.ok()) throw std::runtime_error(r.error);
    return r.value;
}

std::shared_ptr<Texture> texture(int w = 8, int h = 8) { return std::make_shared<Texture>(std::make_shared<TextureRoot>(w, h)); }

// Draws of one half: every variance vanishes.
ParticleSystem::Options exact() { return {nullptr, nullptr, std::make_shared<SequenceRandomSource>(std::vector<double>{0.5})}; }

// Keeps a system together with the number of its COMPLETE events. The listener captures this, so
// an Emitter has to stay where it was built: a copy would share the system while the events went
// on counting in the first object.
struct Emitter {
    std::shared_ptr<ParticleSystem> system;
    int completions = 0;
    explicit Emitter(const std::string& body, ParticleSystem::Options options = exact())
        : system(std::make_shared<ParticleSystem>(config(body), texture(), nullptr, std::move(options))) {
        system->addEventListener(Event::COMPLETE, [this](Event&) { ++completions; });
    }
};

}  // namespace

TEST(ParticleSystemTest, the_live_count_follows_the_emission_rule_and_completion_comes_once) {
    // Ten particles over a lifespan of 0.5 s give 20 births a second, so the duration of 1 s holds
    // the births k = 0 to 19.
    Emitter e(R"(<maxParticles value="10"/><lifespan value="0.5"/><duration value="1"/>)");
    e.system->start();
    // Frames of 1/64 s. Births at k/20 s for k/20 < 1; one born at k/20 lives while
    // t - k/20 < 1/2. In whole numbers: born when 64k <= 20n, alive while 20n - 64k < 640.
    int completedAt = -1;
    for (int n = 1; n <= 120; ++n) {
        // 1/64 is exact in binary, so the summed time has no rounding error and births that fall
        // right on a frame can be compared in whole numbers.
        e.system->advanceTime(1.0 / 64);
        int expected = 0;
        // At n = 32 (0.5 s) k = 0 gives 640, which is not below 640, so the first particle is
        // dead; k = 1 to 10 pass both conditions and 10 are expected.
        for (int k = 0; k < 20; ++k)
            if (64 * k <= 20 * n && 20 * n - 64 * k < 640) ++expected;
        ASSERT_EQ(e.system->numParticles(), expected) << "frame " << n;
        EXPECT_EQ(e.system->isEmitting(), n < 64) << "frame " << n;
        // Keeps the first frame with a completion; a later second event would show in the count
        // below instead.
        if (e.completions && completedAt < 0) completedAt = n;
    }
    // The last particle, born at 0.95 s, dies at 1.45 s: frame 93 (1.453 s).
    EXPECT_EQ(completedAt, 93);
    EXPECT_EQ(e.completions, 1);
}

TEST(ParticleSystemTest, an_endless_emission_completes_only_after_stop) {
    Emitter e(R"(<maxParticles value="10"/><lifespan value="0.5"/><duration value="1"/>)");
    // The negative duration overrides the 1 s of the configuration: after 10 s the system must
    // still be emitting.
    e.system->start(-1);
    for (int n = 0; n < 600; ++n) e.system->advanceTime(1.0 / 60);
    EXPECT_TRUE(e.system->isEmitting());
    EXPECT_EQ(e.system->numParticles(), 10);
    EXPECT_EQ(e.completions, 0);
    e.system->stop();
    EXPECT_EQ(e.completions, 0);  // the live particles fade out first
    // 31 frames are 0.517 s, just over the lifespan, so even a particle born in the last frame
    // before stop has died.
    for (int n = 0; n < 31; ++n) e.system->advanceTime(1.0 / 60);
    EXPECT_EQ(e.system->numParticles(), 0);
    EXPECT_EQ(e.completions, 1);
}

TEST(ParticleSystemTest, stop_with_clearing_empties_at_once_and_completes_once) {
    Emitter e(R"(<maxParticles value="10"/><lifespan value="0.5"/>)");
    e.system->start(2);
    for (int n = 0; n < 20; ++n) e.system->advanceTime(1.0 / 60);
    ASSERT_GT(e.system->numParticles(), 0);
    e.system->stop(true);
    EXPECT_EQ(e.system->numParticles(), 0);
    EXPECT_EQ(e.completions, 1);
    // Neither more frames nor a second clearing stop may report the same run again.
    for (int n = 0; n < 60; ++n) e.system->advanceTime(1.0 / 60);
    e.system->stop(true);
    EXPECT_EQ(e.completions, 1);
    // A new start completes again.
    e.system->start(0.1);
    for (int n = 0; n < 60; ++n) e.system->advanceTime(1.0 / 60);
    EXPECT_EQ(e.completions, 2);
}

TEST(ParticleSystemTest, particles_move_by_speed_and_gravity_from_where_the_emitter_stood) {
    // Equal start and end sizes keep the box around the particle constant, so its centre can be
    // worked out from the bounds.
    Emitter e(R"(<maxParticles value="1"/><lifespan value="10"/><speed value="100"/><angle value="90"/>
                 <gravity x="8" y="0"/><startSize value="4"/><endSize value="4"/>)");
    e.system->setEmitterPosition(10, 20);
    e.system->start();
    e.system->advanceTime(0.25);
    e.system->setEmitterPosition(500, 500);  // moves later births only
    e.system->advanceTime(0.25);
    // Down at 100 points a second; gravity to the right, stepped per frame:
    // v = 2 then 4, x = 10 + 0.5 + 1.
    Rectangle b = e.system->bounds(e.system.get());
    // The expected box reaches half the diagonal of a square of side 4 from the centre, about
    // 2.83; added to the left and top edges it gives the centre. The 11.5 needs velocity stepped
    // before position: the other order would give 10 + 0 + 0.5.
    const double half = 2 * std::sqrt(2.0);
    EXPECT_NEAR(b.x + half, 11.5, 1e-9);
    EXPECT_NEAR(b.y + half, 70, 1e-9);
}

TEST(ParticleSystemTest, colours_keep_their_alpha_when_only_rgb_is_written) {
    // 0.25 is exact in binary and the channels used are 0 or full, so the colours can be compared
    // with == below.
    Emitter e(R"(<startColor red="1" green="0" blue="0" alpha="0.25"/><endColor alpha="0"/>)");
    e.system->setStartColorRgb(0x00FF00);
    e.system->setEndColorRgb(0x0000FF);
    EXPECT_EQ(e.system->startColor(), (ParticleColor{0, 1, 0, 0.25}));
    EXPECT_EQ(e.system->endColor(), (ParticleColor{0, 0, 1, 0}));
    EXPECT_EQ(e.system->startColorRgb(), 0x00FF00u);
}

TEST(ParticleSystemTest, each_emitter_is_one_draw_call_of_its_atlas_frames) {
    auto root = std::make_shared<Texture>(std::make_shared<TextureRoot>(32, 8));
    auto atlas = std::make_shared<TextureAtlas>(root);
    for (int i = 0; i < 4; ++i) atlas->addRegion("spark_" + std::to_string(i), {{i * 8.0, 0, 8, 8}, std::nullopt, false});
    auto scene = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<ParticleSystem>> emitters;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<ParticleSystem>(config(R"(<frames prefix="spark_"/><maxParticles value="50"/>)"),
                                                  nullptr, atlas, exact());
        // All three emitters use one root texture, but the middle one blends differently from its
        // neighbours, so the painter has to end a batch at each change. More than three batches
        // would mean that an emitter was split between its frames.
        s->setBlendMode(i == 1 ? BlendMode::Add : BlendMode::Normal);
        s->start();
        s->advanceTime(0.5);
        scene->addChild(s);
    }
    Painter painter;
    painter.begin();
    painter.drawObject(*scene);
    EXPECT_EQ(painter.batchCount(), 3u);
    EXPECT_EQ(painter.quadCount(), 78u);  // 26 each: births at 0, 0.02, ... 0.5 s
}

TEST(ParticleSystemTest, disposal_leaves_the_clock_and_raises_no_completion) {
    Emitter e(R"(<maxParticles value="10"/><lifespan value="0.5"/><duration value="0.2"/>)");
    FrameClock clock;
    clock.add(e.system);
    e.system->start();
    clock.advanceTime(0.1);
    // Read while particles are still out, so that their return on disposal shows as a rise.
    const auto available = ParticlePool::shared()->available();
    e.system->dispose();
    EXPECT_FALSE(clock.contains(e.system.get()));
    EXPECT_EQ(e.system->numParticles(), 0);
    EXPECT_GT(ParticlePool::shared()->available(), available);  // particles went back
    // A disposed system has to take both calls quietly: neither the elapsed time nor a clearing
    // stop may raise the event.
    e.system->advanceTime(5);
    e.system->stop(true);
    EXPECT_EQ(e.completions, 0);
}

TEST(ParticleSystemTest, steady_emission_allocates_nothing_after_warm_up) {
    // The program's source, seeded for the test.
    ScopedRandomSources seeded(std::make_shared<SeededRandomSource>(7));
    // No options are passed, so the numbers come from the source that the scope above has put in
    // place.
    auto emitter = std::make_shared<ParticleSystem>(
        config(R"(<maxParticles value="100"/><lifespan value="0.1"/><speed value="50"/><angle value="0" variance="180"/>)"),
        texture(), nullptr);
    emitter->start(-1);
    Painter painter;
    auto frame = [&] {
        emitter->advanceTime(1.0 / 60);
        painter.begin();
        painter.drawObject(*emitter);
    };
    // Two seconds are twenty lifespans, enough for the pool and the drawing buffers to reach their
    // steady size before counting begins.
    for (int i = 0; i < 120; ++i) frame();
    lumi::testing::startCountingAllocations();
    for (int i = 0; i < 60; ++i) frame();  // 1 s at 1,000 particles a second
    EXPECT_EQ(lumi::testing::stopCountingAllocations(), 0);
}

TEST(ParticleSystemTest, the_pool_and_the_default_style_have_their_sizes) {
    EXPECT_GE(ParticlePool::shared()->capacity(), 1024u);
    EXPECT_EQ(ParticlePool(1024).capacity(), 1024u);
    ParticlePool small(2);
    small.acquire();
    small.acquire();
    small.acquire();  // grows on demand
    // The third acquire finds both particles taken, and the capacity goes from 2 to 4.
    EXPECT_EQ(small.capacity(), 4u);
    EXPECT_EQ(ParticleStyle::defaultStyle()->bufferCount(), 16u);
    EXPECT_EQ(ParticleStyle::defaultStyle()->particlesPerBuffer(), 4096u);
}
