/*
 * Runs a particle emitter: advanceTime ages or retires the live particles, then creates the births
 * that have fallen due, and render turns the live ones into quads. Particles are borrowed from the
 * pool and listed in live_, so whatever takes one off that list has to release it. start arms both
 * the emission and one COMPLETE event, which is sent when emission has ended and the last particle
 * is gone. After dispose, start and advanceTime do nothing.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Painter.h"
#include "platform/error/Error.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleStyle.h"
#include "platform/random/IRandomSource.h"
#include "platform/random/Random.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"

namespace lumi {
namespace {

// Births and deaths that fall on the same instant as a frame's end count as reached, so that
// sums of frame times that miss by a rounding error do not move a particle to the next frame.
constexpr double kEpsilon = 1e-9;
constexpr double kToRadians = std::numbers::pi / 180;

// Rounds to the nearest step: 0.5 becomes 128. The clamp catches channels that drift slightly
// outside 0 to 1 as their deltas add up.
uint8_t byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); }

}  // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::shared_ptr<Texture> texture,
                               std::shared_ptr<TextureAtlas> atlas, Options options)
    : config_(std::move(config)),
      pool_(options.pool ? std::move(options.pool) : ParticlePool::shared()),
      style_(options.style ? std::move(options.style) : ParticleStyle::defaultStyle()),
      random_(std::move(options.random)) {
    if (!config_) throw Error("A particle system needs a configuration", 0, "ArgumentError");
    if (atlas) frames_ = atlas->getTextures(config_->framePrefix);
    // With no matching frame the given texture is used, or else the atlas's whole texture; frames_
    // therefore has at least one entry from here on, which render and appendQuad rely on.
    if (frames_.empty()) {
        if (!texture && atlas) texture = atlas->texture();
        if (!texture) throw Error("A particle system needs a texture", 0, "ArgumentError");
        frames_.push_back(std::move(texture));
    }
    startColor_ = config_->startColor;
    endColor_ = config_->endColor;
    setBlendMode(config_->blendMode);
    live_.reserve(static_cast<std::size_t>(config_->maxParticles));
}

ParticleSystem::~ParticleSystem() { clearParticles(); }

double ParticleSystem::uniform() const { return random_ ? random_->next() : Random::uniform(); }

void ParticleSystem::start(double duration) {
    if (isDisposed()) return;
    // NaN and infinity mean endless, as a negative duration does. Zero asks for the configured
    // duration: start(0) with a configured 5 emits for 5 s.
    if (!std::isfinite(duration)) duration = -1;
    emissionLength_ = duration == 0 ? config_->duration : duration;
    emitting_ = true;
    completionDue_ = true;
    emissionTime_ = 0;
    births_ = 0;
}

// Without clear the living particles play out, and a later advanceTime sends COMPLETE; with clear
// it is sent from here, if still due.
void ParticleSystem::stop(bool clear) {
    emitting_ = false;
    if (clear) clearParticles();
    completeIfDone();
}

void ParticleSystem::clearParticles() {
    for (Particle* p : live_) pool_->release(p);
    live_.clear();
}

void ParticleSystem::completeIfDone() {
    if (!completionDue_ || emitting_ || !live_.empty() || isDisposed()) return;
    // Cleared before the event goes out, so a listener that calls start arms a new completion that
    // is not wiped afterwards.
    completionDue_ = false;
    dispatchEventWith(Event::COMPLETE);
}

void ParticleSystem::spawn(double age) {
    const ParticleConfig& c = *config_;
    const double life = c.lifespan + c.lifespanVariance * r11();
    // Variance can bring the life down to 0 or below. As age is at least 0, this test also keeps
    // the divisions by life below from meeting such a value.
    if (!(life > age)) return;  // dead before it could be seen
    Particle& p = *pool_->acquire();
    p.life = life;
    // startX and startY keep the emitter's own position, without the variance added next, because
    // radial and tangential acceleration are measured from there.
    p.x = p.startX = emitterX_;
    p.y = p.startY = emitterY_;
    p.x += c.sourceVarianceX * r11();
    p.y += c.sourceVarianceY * r11();
    const double angle = (c.angle + c.angleVariance * r11()) * kToRadians;
    const double speed = c.speed + c.speedVariance * r11();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * r11();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * r11();
    const double startSize = std::max(0.1, c.startSize + c.startSizeVariance * r11());
    const double endSize = std::max(0.1, c.endSize + c.endSizeVariance * r11());
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;
    const double startRotation = (c.startRotation + c.startRotationVariance * r11()) * kToRadians;
    const double endRotation = (c.endRotation + c.endRotationVariance * r11()) * kToRadians;
    p.rotation = startRotation;
    p.rotationDelta = (endRotation - startRotation) / life;
    // Both ends are clamped before the delta is taken, so the channel stays within 0 to 1 over the
    // life. From 1 to 0 in 2 s gives a delta of -0.5.
    auto channel = [&](double from, double fromVariance, double to, double toVariance, double& value, double& delta) {
        value = std::clamp(from + fromVariance * r11(), 0.0, 1.0);
        delta = (std::clamp(to + toVariance * r11(), 0.0, 1.0) - value) / life;
    };
    const ParticleColor &s = startColor_, &sv = c.startColorVariance, &e = endColor_, &ev = c.endColorVariance;
    channel(s.red, sv.red, e.red, ev.red, p.red, p.redDelta);
    channel(s.green, sv.green, e.green, ev.green, p.green, p.greenDelta);
    channel(s.blue, sv.blue, e.blue, ev.blue, p.blue, p.blueDelta);
    channel(s.alpha, sv.alpha, e.alpha, ev.alpha, p.alpha, p.alphaDelta);
    if (!c.animateFrames && frames_.size() > 1) {
        // Four frames and a draw of 0.6 give 2.4, so frame 2. The minimum keeps the index valid
        // should a draw reach 1.
        p.frame = std::min(static_cast<int>(uniform() * double(frames_.size())), static_cast<int>(frames_.size()) - 1);
    }
    live_.push_back(&p);
    // A particle born partway through the frame catches up in one step, so births within a long
    // frame are spread out rather than heaped at the emitter.
    if (age > 0) advanceParticle(p, age, c);
}

void ParticleSystem::advanceParticle(Particle& p, double dt, const ParticleConfig& c) {
    const double dx = p.x - p.startX, dy = p.y - p.startY;
    // The floor avoids dividing by zero; a particle exactly at its start gets a zero direction and
    // feels gravity alone.
    const double distance = std::max(0.01, std::hypot(dx, dy));
    const double rx = dx / distance, ry = dy / distance;
    // (rx, ry) points away from the start and (-ry, rx) is that direction turned by 90 degrees.
    // Straight to the right, (1, 0), tangential acceleration acts along positive y.
    const double ax = c.gravityX + rx * p.radialAcceleration - ry * p.tangentialAcceleration;
    const double ay = c.gravityY + ry * p.radialAcceleration + rx * p.tangentialAcceleration;
    // Velocity is updated first, and the position then moves by the new velocity; swapping the two
    // changes the paths.
    p.velocityX += dt * ax;
    p.velocityY += dt * ay;
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
    p.size = std::max(0.0, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.red += p.redDelta * dt;
    p.green += p.greenDelta * dt;
    p.blue += p.blueDelta * dt;
    p.alpha += p.alphaDelta * dt;
    p.age += dt;
}

void ParticleSystem::advanceTime(double seconds) {
    if (isDisposed()) return;
    // A negative, NaN or infinite time counts as 0, so time never runs backwards; births already
    // due still happen.
    const double dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    const ParticleConfig& c = *config_;
    for (std::size_t i = 0; i < live_.size();) {
        Particle& p = *live_[i];
        if (p.age + dt >= p.life - kEpsilon) {
            pool_->release(&p);
            // The last particle fills the gap and i stays put, so the moved one is handled next.
            // This changes the drawing order.
            live_[i] = live_.back();
            live_.pop_back();
        } else {
            advanceParticle(p, dt, c);
            ++i;
        }
    }
    // Births come after deaths, so places freed in this frame can be filled in it.
    if (emitting_) {
        emissionTime_ += dt;
        const double interval = c.lifespan / c.maxParticles;
        const bool endless = emissionLength_ < 0;
        // Births so long ago that no particle of them could still live are skipped, so a
        // very long frame costs no more than a full emitter.
        const double longest = c.lifespan + c.lifespanVariance;
        // With a lifespan of 2 s and 4 particles the interval is 0.5 s. At 100 s the result is
        // (100 - 2) / 0.5 = 196, so earlier births are passed over.
        const double firstAlive = std::floor((emissionTime_ - longest) / interval);
        if (firstAlive > double(births_)) births_ = static_cast<long long>(firstAlive);
        for (;;) {
            // Multiplied out from the count rather than summed, so rounding errors don't build up
            // over a long emission.
            const double birth = double(births_) * interval;
            if (birth > emissionTime_ + kEpsilon || (!endless && birth >= emissionLength_ - kEpsilon)) break;
            // Counted even when the emitter is full, so a birth without a place is lost instead of
            // being made up later.
            ++births_;
            if (live_.size() < static_cast<std::size_t>(c.maxParticles)) spawn(std::max(0.0, emissionTime_ - birth));
        }
        if (!endless && emissionTime_ >= emissionLength_ - kEpsilon) emitting_ = false;
    }
    // Kept last, since a COMPLETE listener may restart or dispose the system.
    completeIfDone();
}

void ParticleSystem::appendQuad(const Particle& p, std::vector<Vertex>& out) const {
    // An animated particle's frame follows its share of life: age 0.5 of 2 s with four frames
    // gives frame 1. The minimum holds it on the last frame.
    const Texture& t = *frames_[static_cast<std::size_t>(
        config_->animateFrames ? std::min<double>(frames_.size() - 1, std::floor(p.age / p.life * double(frames_.size())))
                               : p.frame)];
    const double w = t.width() > 0 ? t.width() : 1;
    // The size is the width in points and the height keeps the proportions: a 32 by 16 texture at
    // size 16 is drawn 16 by 8.
    const double scale = p.size / w;
    const double hw = t.width() * scale / 2, hh = t.height() * scale / 2;
    const double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    const uint8_t r = byte(p.red), g = byte(p.green), b = byte(p.blue), a = byte(p.alpha);
    // Corners and texture coordinates use the same order: top left, top right, bottom left, bottom
    // right.
    const Point corners[4] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    const Point uv[4] = {t.rootUv(0, 0), t.rootUv(t.contentWidth(), 0), t.rootUv(0, t.contentHeight()),
                         t.rootUv(t.contentWidth(), t.contentHeight())};
    for (int i = 0; i < 4; ++i) {
        const double x = p.x + corners[i].x * cs - corners[i].y * sn;
        const double y = p.y + corners[i].x * sn + corners[i].y * cs;
        out.push_back({float(x), float(y), r, g, b, a, float(uv[i].x), float(uv[i].y)});
    }
}

void ParticleSystem::render(Painter& painter) const {
    if (live_.empty()) return;
    std::vector<Vertex>& buffer = style_->nextBuffer();
    for (const Particle* p : live_) appendQuad(*p, buffer);
    // The quads go out in one call under the first frame's texture, so the frames have to share
    // one root texture.
    painter.drawQuadVertices(buffer, frames_.front().get(), true);
}

Rectangle ParticleSystem::bounds(const DisplayObject* targetSpace) const {
    if (live_.empty()) return DisplayObject::bounds(targetSpace);
    const Matrix m = transformationMatrixTo(targetSpace);
    Rectangle r;
    for (const Particle* p : live_) {
        // Half the diagonal of a square with this side, which covers a square frame at any
        // rotation: size 16 gives about 11.3.
        const double half = p->size / 2 * std::numbers::sqrt2;
        r = r.unite(m.transformBounds({p->x - half, p->y - half, 2 * half, 2 * half}));
    }
    return r;
}

void ParticleSystem::dispose() {
    if (isDisposed()) return;
    emitting_ = false;
    // Cancels the pending COMPLETE, so disposing of a running system doesn't announce an end.
    completionDue_ = false;
    clearParticles();
    DisplayObject::dispose();
}

}  // namespace lumi
