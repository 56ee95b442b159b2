/*
 * Turns particle XML into a ParticleConfig or an error text. fromXml parses the document, starts
 * from a configuration with the defaults, and has pair, xy, color and blend read one element each;
 * a missing element or number attribute leaves the default. The helpers throw Fault, which fromXml
 * catches, so the first bad value ends the reading and the half-filled configuration is dropped.
 */
#include "platform/particles/ParticleConfig.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <pugixml.hpp>

namespace lumi {
namespace {

// Thrown to leave the nested readers at once. fromXml turns its text into the failure, so calls
// that can throw it belong inside that try block.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kLarge = 1e6;

double parse(const pugi::xml_node& e, const char* attribute, double fallback, double min, double max) {
    pugi::xml_attribute a = e.attribute(attribute);
    if (!a) return fallback;
    std::string_view text = a.value();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    double v = 0;
    // from_chars takes neither leading blanks nor a plus sign and stops at the first character it
    // can't use, so "12px" ends before the text does and is refused.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    const std::string where = "<" + std::string(e.name()) + " " + attribute + ">";
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw Fault(where + ": \"" + std::string(a.value()) + "\" is not a number");
    }
    // from_chars accepts "inf" and "nan", and a NaN would slip past both comparisons, so
    // finiteness is tested on its own.
    if (!std::isfinite(v) || v < min || v > max) throw Fault(where + ": " + std::string(text) + " is out of range");
    return v;
}

// <name value="v" variance="w"/>
void pair(const pugi::xml_node& root, const char* name, double& value, double* variance, double min = -kLarge,
          double max = kLarge) {
    pugi::xml_node e = root.child(name);
    if (!e) return;
    value = parse(e, "value", value, min, max);
    // A null variance marks an element that has none; an attribute of that name is then ignored.
    if (variance) *variance = parse(e, "variance", *variance, 0, kLarge);
}

// <name x="" y=""/>
void xy(const pugi::xml_node& root, const char* name, double& x, double& y, double min = -kLarge) {
    pugi::xml_node e = root.child(name);
    if (!e) return;
    x = parse(e, "x", x, min, kLarge);
    y = parse(e, "y", y, min, kLarge);
}

void color(const pugi::xml_node& root, const char* name, ParticleColor& c) {
    pugi::xml_node e = root.child(name);
    if (!e) return;
    c.red = parse(e, "red", c.red, 0, 1);
    c.green = parse(e, "green", c.green, 0, 1);
    c.blue = parse(e, "blue", c.blue, 0, 1);
    c.alpha = parse(e, "alpha", c.alpha, 0, 1);
}

BlendMode blend(const pugi::xml_node& root) {
    pugi::xml_node e = root.child("blendMode");
    if (!e) return BlendMode::Normal;
    // A missing attribute reads as an empty text, so a blendMode element without a value is
    // refused, while a missing element means normal.
    const std::string v = e.attribute("value").value();
    if (v == "normal") return BlendMode::Normal;
    if (v == "add") return BlendMode::Add;
    if (v == "multiply") return BlendMode::Multiply;
    if (v == "none") return BlendMode::None;
    throw Fault("<blendMode value>: \"" + v + "\" is none of normal, add, multiply and none");
}

}  // namespace

LoadResult<const ParticleConfig> ParticleConfig::fromXml(std::string_view xml) {
    using Result = LoadResult<const ParticleConfig>;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return Result::failure("particle configuration: not XML at byte " + std::to_string(parsed.offset) + ": " +
                               parsed.description());
    }
    pugi::xml_node root = doc.child("particles");
    if (!root) return Result::failure("particle configuration: the root element is not <particles>");
    auto c = std::make_shared<ParticleConfig>();
    try {
        // Read as a double because pair works on doubles; 10.5 lies within the range but is then
        // refused as not whole.
        double max = c->maxParticles;
        pair(root, "maxParticles", max, nullptr, 1, MAX_PARTICLES);
        if (max != std::floor(max)) throw Fault("<maxParticles value>: not a whole number");
        c->maxParticles = static_cast<int>(max);
        pair(root, "lifespan", c->lifespan, &c->lifespanVariance, 0, 1e4);
        // The range lets 0 through, but emissionRate divides by the lifespan, so 0 is refused
        // here.
        if (!(c->lifespan > 0)) throw Fault("<lifespan value>: a particle must live longer than 0 s");
        pair(root, "duration", c->duration, nullptr, -1, 1e5);
        // The range alone would admit -0.5; of the negative values just -1 passes.
        if (c->duration < 0 && c->duration != -1) throw Fault("<duration value>: -1 (endless) or 0 and more");
        xy(root, "sourcePositionVariance", c->sourceVarianceX, c->sourceVarianceY, 0);
        pair(root, "angle", c->angle, &c->angleVariance);
        pair(root, "speed", c->speed, &c->speedVariance);
        xy(root, "gravity", c->gravityX, c->gravityY);
        pair(root, "radialAcceleration", c->radialAcceleration, &c->radialAccelerationVariance);
        pair(root, "tangentialAcceleration", c->tangentialAcceleration, &c->tangentialAccelerationVariance);
        pair(root, "startSize", c->startSize, &c->startSizeVariance, 0, kLarge);
        pair(root, "endSize", c->endSize, &c->endSizeVariance, 0, kLarge);
        pair(root, "startRotation", c->startRotation, &c->startRotationVariance);
        pair(root, "endRotation", c->endRotation, &c->endRotationVariance);
        color(root, "startColor", c->startColor);
        color(root, "startColorVariance", c->startColorVariance);
        color(root, "endColor", c->endColor);
        color(root, "endColorVariance", c->endColorVariance);
        c->blendMode = blend(root);
        if (pugi::xml_node f = root.child("frames")) {
            c->framePrefix = f.attribute("prefix").value();
            const std::string animate = f.attribute("animate").value();
            // Other spellings, such as "TRUE" or "yes", count as false without an error.
            c->animateFrames = animate == "true" || animate == "1";
        }
    } catch (const Fault& f) {
        return Result::failure(std::string("particle configuration: ") + f.what());
    }
    return {c, {}};
}

}  // namespace lumi
