/*
 * Checks that particle settings are read from XML into a ParticleConfig, and that a faulty text
 * yields an error naming the place instead of a half-filled configuration. One test compares a
 * fixture file setting by setting; the other runs a table of bad inputs, each with the piece of
 * message it must produce.
 */
#include "platform/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FixtureFiles.h"

using namespace lumi;

TEST(ParticleConfigTest, the_fixture_reads_every_setting) {
    auto r = ParticleConfig::fromXml(lumi::testing::readFixtureText("platform/particles/fixtures/sparkle.xml"));
    ASSERT_TRUE(r.ok()) << r.error;
    const ParticleConfig& c = *r.value;
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_DOUBLE_EQ(c.lifespan, 0.8);
    EXPECT_DOUBLE_EQ(c.lifespanVariance, 0.2);
    // The lowest duration shown to be accepted; -2 is refused in the table below.
    EXPECT_DOUBLE_EQ(c.duration, -1);
    EXPECT_DOUBLE_EQ(c.sourceVarianceX, 4);
    EXPECT_DOUBLE_EQ(c.angle, 270);
    EXPECT_DOUBLE_EQ(c.gravityY, 300);
    EXPECT_DOUBLE_EQ(c.tangentialAcceleration, 20);
    EXPECT_DOUBLE_EQ(c.endSize, 2);
    EXPECT_DOUBLE_EQ(c.endRotation, 360);
    EXPECT_EQ(c.startColor, (ParticleColor{1, 0.9, 0.4, 1}));
    EXPECT_EQ(c.endColor, (ParticleColor{1, 0.5, 0, 0}));
    EXPECT_EQ(c.endColorVariance, (ParticleColor{0, 0, 0, 0}));
    EXPECT_EQ(c.blendMode, BlendMode::Add);
    EXPECT_EQ(c.framePrefix, "gem_");
    EXPECT_TRUE(c.animateFrames);
    // Derived, not read from the file: 40 particles / 0.8 s lifespan = 50 per second, with the
    // variance left out.
    EXPECT_DOUBLE_EQ(c.emissionRate(), 50);
}

TEST(ParticleConfigTest, a_faulty_configuration_gives_no_emitter_and_says_where) {
    struct Case {
        std::string xml;
        const char* error;
    };
    // `error` is only a part of the expected message. "nan" does parse as a number and is refused
    // by the range check, while "1e400" is too large for a double and already fails as a number. A
    // lifespan of 0 is refused as well; the emission rate divides by it.
    const std::vector<Case> cases{
        {"<particles><lifespan value=\"nan\"/></particles>", "<lifespan value>: nan is out of range"},
        {"<particles><speed value=\"1e400\"/></particles>", "<speed value>: \"1e400\" is not a number"},
        {"<particles><speed value=\"fast\"/></particles>", "<speed value>: \"fast\" is not a number"},
        {"<particles><maxParticles value=\"5000\"/></particles>", "<maxParticles value>: 5000 is out of range"},
        {"<particles><maxParticles value=\"2.5\"/></particles>", "not a whole number"},
        {"<particles><lifespan value=\"0\"/></particles>", "longer than 0 s"},
        {"<particles><duration value=\"-2\"/></particles>", "<duration value>: -2 is out of range"},
        {"<particles><startColor red=\"2\"/></particles>", "<startColor red>: 2 is out of range"},
        {"<particles><blendMode value=\"screen\"/></particles>", "\"screen\" is none of"},
        {"<particles><lifespan value=\"1\"", "not XML at byte"},
        {"<emitter/>", "the root element is not <particles>"},
        {"", "not XML"},
    };
    for (const Case& c : cases) {
        auto r = ParticleConfig::fromXml(c.xml);
        EXPECT_FALSE(r.ok()) << c.xml;
        // Prints the XML and the real message, since the cases share this one check.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.xml << "\n-> " << r.error;
    }
}
