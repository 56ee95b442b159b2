/*
 * Turns a particle configuration and a texture into a live emitter, held as a child of the
 * element. The setters for configuration, texture and atlas store their input and then call
 * rebuild(), which releases the old emitter and makes a new one only when both parts are there.
 * system_ is the switch for the rest: position, colours, start and stop go to the emitter while it
 * is set, and fall back to the element or do nothing while it is null.
 */
#include "controls/layout/extensions/ParticleEmitterSprite.h"

#include <string>

#include "controls/util/MainFrameClock.h"
#include "core/error/ErrorReporting.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleStyle.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// One flag for the whole run, shared by the constructor and firstStart(). As a function-local
// static it is ready even if an element is made during static initialisation.
bool& firstStartFlag() {
    static bool first = true;
    return first;
}

void reportUnreadable(const std::string& message) {
    auto details = Object::make();
    details->set("element", "ParticleEmitterSprite");
    ErrorReporting::current().reportClientError("Particle configuration unreadable", message, std::nullopt, std::nullopt,
                                                Value(details));
}

}  // namespace

ParticleEmitterSprite::ParticleEmitterSprite() : renderStyle_(std::make_shared<ParticleStyle>()) {
    if (firstStartFlag()) {
        firstStartFlag() = false;
        // The run's shared pool, made once with its initial particles; it grows as it must.
        ParticlePool::shared();
    }
    // Runs for each element, not just the first, and on the shared default style, since that is
    // the one rebuild() hands to the emitter.
    ParticleStyle::defaultStyle()->createVertexBuffers(VERTEX_BUFFER_PARTICLES, VERTEX_BUFFERS);
}

ParticleEmitterSprite::~ParticleEmitterSprite() {
    // The clock holds the emitter; it must not go on emitting for an element that is gone.
    if (system_) system_->dispatchEventWith(Event::REMOVE_FROM_CLOCK);
}

bool ParticleEmitterSprite::firstStart() { return firstStartFlag(); }

double ParticleEmitterSprite::x() const { return system_ ? system_->emitterX() : DisplayObject::x(); }
double ParticleEmitterSprite::y() const { return system_ ? system_->emitterY() : DisplayObject::y(); }

void ParticleEmitterSprite::setX(double x) {
    if (system_) {
        system_->setEmitterX(x);
    } else {
        DisplayObject::setX(x);
    }
}

void ParticleEmitterSprite::setY(double y) {
    if (system_) {
        system_->setEmitterY(y);
    } else {
        DisplayObject::setY(y);
    }
}

// Unreadable text is still kept in config_, but parsed_ stays empty, so rebuild() drops the former
// emitter. XML is tried before plain text, and any other kind of value clears both fields.
void ParticleEmitterSprite::setConfig(const Value& xml) {
    config_ = Value();
    parsed_.reset();
    std::optional<std::string_view> text = xml.asXml();
    if (!text) text = xml.asString();
    if (text) {
        config_ = xml;
        auto read = ParticleConfig::fromXml(*text);
        if (read.ok()) {
            parsed_ = read.value;
        } else {
            reportUnreadable(read.error);
        }
    }
    rebuild();
}

void ParticleEmitterSprite::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    texture_ = std::move(texture);
    atlas_.reset();
    rebuild();
}

// A null atlas clears the texture too, so rebuild() then ends without an emitter.
void ParticleEmitterSprite::setAtlas(std::shared_ptr<TextureAtlas> atlas) {
    atlas_ = std::move(atlas);
    texture_ = atlas_ ? atlas_->texture() : nullptr;
    rebuild();
}

void ParticleEmitterSprite::setAutoPlay(bool on) {
    autoPlay_ = on;
    if (!system_) return;
    if (on) {
        system_->start();
    } else {
        system_->stop();
    }
}

uint32_t ParticleEmitterSprite::color() const { return startColor(); }

void ParticleEmitterSprite::setColor(uint32_t rgb) {
    setStartColor(rgb);
    setEndColor(rgb);
}

uint32_t ParticleEmitterSprite::startColor() const { return system_ ? system_->startColorRgb() : 0; }
uint32_t ParticleEmitterSprite::endColor() const { return system_ ? system_->endColorRgb() : 0; }

void ParticleEmitterSprite::setStartColor(uint32_t rgb) {
    if (system_) system_->setStartColorRgb(rgb);
}

void ParticleEmitterSprite::setEndColor(uint32_t rgb) {
    if (system_) system_->setEndColorRgb(rgb);
}

void ParticleEmitterSprite::start(double duration) {
    if (system_) system_->start(duration);
}

void ParticleEmitterSprite::stop(bool clearParticles) {
    if (system_) system_->stop(clearParticles);
}

bool ParticleEmitterSprite::isPlaying() const { return system_ && system_->isEmitting(); }

// The forwarding ends before the base class disposes of anything, so a completion raised during
// disposal no longer reaches the element's listeners.
void ParticleEmitterSprite::dispose() {
    completion_.disconnect();
    Sprite::dispose();
}

// Needs a live system_. The pointer is moved out first, so code that runs during the removal
// already sees an element without an emitter.
void ParticleEmitterSprite::releaseSystem() {
    completion_.disconnect();
    auto old = std::move(system_);
    system_.reset();
    removeChild(old, Dispose::Yes);
}

void ParticleEmitterSprite::rebuild() {
    // Where the emitter stands now, to build the next one there.
    double atX = DisplayObject::x(), atY = DisplayObject::y();
    if (system_) {
        atX = system_->emitterX();
        atY = system_->emitterY();
        releaseSystem();
    }
    if (!parsed_ || !texture_) {
        // Without an emitter the element's own position is the one it reports.
        DisplayObject::setPosition(atX, atY);
        return;
    }
    ParticleSystem::Options options;
    options.pool = ParticlePool::shared();
    options.style = ParticleStyle::defaultStyle();
    try {
        // A throw leaves system_ null, because the assignment is never reached; the element then
        // keeps the old position as its own.
        system_ = std::make_shared<ParticleSystem>(parsed_, texture_, atlas_, options);
    } catch (const Error& e) {
        reportUnreadable(e.what());
        DisplayObject::setPosition(atX, atY);
        return;
    }
    addChild(system_);
    // The element owns the emitter and the emitter holds this listener, so a strong pointer here
    // would keep both alive for good. The weak one also makes a late completion harmless.
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    completion_ = system_->addEventListener(Event::COMPLETE, [self](Event&) {
        if (auto element = self.lock()) element->dispatchEventWith(Event::COMPLETE);
    });
    // The position moves from the element to the emitter. With the element at (30, 40), the
    // emitter gets (30, 40) and the element (0, 0), and x() still reports 30; leaving the element
    // where it was would count the offset twice.
    system_->setEmitterPosition(atX, atY);
    DisplayObject::setPosition(0, 0);
    if (FrameClock* clock = mainFrameClock()) clock->add(system_);
    // Starting comes last, when the listener, the position and the clock are in place.
    if (autoPlay_) system_->start();
}

}  // namespace lumi
