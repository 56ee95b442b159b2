/*
 * Plays one sound, from a loaded resource, an entry of a sound bundle or a streamed address, and
 * carries its volume, fades and end notice. A load call decides the source; play then opens a
 * sound channel or a stream connection, and the end signals of both lead to endNotice. The level
 * heard is a product of three factors, of which the fades move the track factor through tweens.
 * Loading by url and starting a fade need the sound to be held by a shared pointer. release ends
 * it for good: released_ makes later loads, plays and fades do nothing.
 */
#include "resources/sounds/Sound.h"

#include "platform/audio/AudioStream.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/StreamConnection.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/sounds/ISoundResourceLoader.h"
#include "resources/sounds/SoundServices.h"

namespace lumi::sounds {
namespace {

// In the order of the fade slots: startFade picks a name by slot, and the index found for that
// name is later compared with fadeOwner_.
constexpr std::string_view kSlotNames[] = {"fadeIn", "fadeOut"};

}  // namespace

// Missing services become an empty set, so services_ itself needs no test, only its parts.
Sound::Sound(std::shared_ptr<const SoundServices> services)
    : services_(services ? std::move(services) : std::make_shared<const SoundServices>()) {}

Sound::~Sound() { release(); }

TweenClock& Sound::tweens() const { return services_->tweens ? *services_->tweens : TweenClock::global(); }

// --- Data ---

void Sound::forgetLoadAnswers() {
    // Only the handlers go: a load still on its way keeps its reference and stores the resource
    // when it arrives.
    onLoadComplete_ = nullptr;
    onLoadFailed_ = nullptr;
}

void Sound::load(std::string_view url, Handler onLoadComplete, Handler onLoadFailed) {
    if (released_) return;
    const auto self = shared_from_this();
    ISoundResourceLoader* resources = services_->resources.get();
    if (isStreamUrl(url)) {
        // Nothing is fetched ahead: the stream reads the address when it plays.
        url_ = resources ? resources->decorateUrl(url) : std::string(url);
        if (onLoadComplete) onLoadComplete(self);
        return;
    }
    // The earlier request's reference goes back first, so the sound holds at most one.
    if (requested_ && resources) resources->unloadSound(requestedUrl_);
    requested_ = false;
    url_ = std::string(url);
    onLoadComplete_ = std::move(onLoadComplete);
    onLoadFailed_ = std::move(onLoadFailed);
    if (!resources) {
        Handler failed = std::move(onLoadFailed_);
        forgetLoadAnswers();
        if (failed) {
            isPlaying_ = false;
            failed(self);
        }
        return;
    }
    // Noted before the call, because an answer inside it may release the sound, which then has to
    // give this reference back.
    requested_ = true;
    requestedUrl_ = url_;
    // Tells the answers apart: after loads 1 and 2, a late answer of load 1 finds loadSerial_ at 2
    // and is dropped.
    const uint64_t serial = ++loadSerial_;
    std::weak_ptr<Sound> weak = self;
    resources->loadSound(
        url_,
        [weak, serial](const std::shared_ptr<SoundResource>& resource) {
            auto me = weak.lock();
            if (!me || me->released_ || me->loadSerial_ != serial) return;
            me->soundResource_ = resource;
            me->ownsSoundResource_ = true;
            // Taken out and cleared before the call, so a handler that loads again keeps its new
            // handlers.
            Handler done = std::move(me->onLoadComplete_);
            me->forgetLoadAnswers();
            if (done) done(me);
        },
        [weak, serial] {
            auto me = weak.lock();
            if (!me || me->released_ || me->loadSerial_ != serial) return;
            Handler failed = std::move(me->onLoadFailed_);
            me->forgetLoadAnswers();
            if (failed) {
                me->isPlaying_ = false;
                failed(me);
            }
        });
}

void Sound::loadFromResourceBundle(std::string_view url, std::shared_ptr<SoundResource> resource) {
    if (released_) return;
    url_ = std::string(url);
    soundResource_ = std::move(resource);
    ownsSoundResource_ = false;
}

void Sound::loadBundle(std::string_view url, std::shared_ptr<SoundBundleResource> bundle, Handler onLoadComplete,
                       Handler onLoadFailed) {
    if (released_) return;
    const auto self = shared_from_this();
    url_ = std::string(url);
    // play later asks the bundle for this url, so it has to be one of its entries.
    if (bundle && bundle->hasEntry(url)) {
        soundBundleResource_ = std::move(bundle);
        if (onLoadComplete) onLoadComplete(self);
    } else if (onLoadFailed) {
        onLoadFailed(self);
    }
}

// --- Output ---

void Sound::play(double startTime, int32_t loops, Handler onComplete) {
    if (released_) return;
    if (isStream()) {
        onComplete_ = std::move(onComplete);
        isPlaying_ = true;
        playStream(loops);
        return;
    }
    // While a channel is held a second play starts nothing, and its arguments, the end handler
    // included, are dropped.
    if (!soundChannel_) {
        std::shared_ptr<SoundChannel> channel;
        if (soundResource_) {
            channel = soundResource_->playSound(startTime, loops, transform_);
        } else if (soundBundleResource_) {
            channel = soundBundleResource_->playSound(url_, startTime, loops, transform_);
        }
        if (channel) {
            soundChannel_ = std::move(channel);
            // Below zero means no saved position, so a resume starts from 0.
            position_ = -1;
            onComplete_ = std::move(onComplete);
            watchChannel();
        }
    }
    // Without a channel nothing plays and no end will ever be told, so the sound does not
    // count as playing.
    isPlaying_ = soundChannel_ != nullptr;
}

void Sound::playFadeIn(double setVolume, double startTime, int32_t loops, Handler onComplete, double fadeInDuration) {
    play(startTime, loops, std::move(onComplete));
    fadeInSound(fadeInDuration, setVolume);
}

void Sound::watchChannel() {
    std::weak_ptr<Sound> weak = weak_from_this();
    channelWatch_ = soundChannel_->soundComplete.add([weak] {
        if (auto me = weak.lock(); me && !me->released_) me->endNotice();
    });
}

void Sound::playStream(int32_t loops) {
    // Counts plays, not repeats: loops 2 gives 3, and the stops bring it to 2 and 1, each seeking
    // back to the start, then to 0, which seeks no more. Negative loops count as 0.
    loopsRemaining_ = loops == LOOP_FOREVER ? LOOP_FOREVER : std::max(loops, 0) + 1;
    connectionWatch_.disconnect();
    if (connection_) connection_->close();
    connection_.reset();
    if (!services_->mixer) return;
    connection_ = std::make_shared<StreamConnection>(services_->mixer, services_->loaders);
    std::weak_ptr<Sound> weak = weak_from_this();
    connectionWatch_ = connection_->connected.add([weak] {
        if (auto me = weak.lock(); me && !me->released_) me->openStream();
    });
    // Comes last, because a connection that answers inside the call would otherwise be missed.
    connection_->connect(nullptr);
}

void Sound::openStream() {
    if (netStream_) netStream_->close();
    netStream_ = std::make_shared<AudioStream>(connection_);
    netStream_->setSoundTransform(transform_);
    std::weak_ptr<Sound> weak = weak_from_this();
    // Metadata and failures to reach the file are of no interest: such a stream just never ends.
    netStream_->playbackStopped.add([weak] {
        auto me = weak.lock();
        if (!me || me->released_ || !me->netStream_) return;
        if (me->loopsRemaining_ != LOOP_FOREVER) --me->loopsRemaining_;
        if (me->loopsRemaining_ > 0) me->netStream_->seek(0);
    });
    netStream_->playbackComplete.add([weak] {
        if (auto me = weak.lock(); me && !me->released_) me->endNotice();
    });
    netStream_->play(url_);
}

void Sound::endNotice() {
    // Held to the end of the method, as a handler may let go of the last owner.
    const auto self = shared_from_this();
    channelWatch_.disconnect();
    // Emptied before the handlers run, so one of them can play the sound again; play starts
    // nothing while a channel is held.
    soundChannel_.reset();
    isPlaying_ = false;
    // While this is set, stop and release leave the signal's handlers in place during its
    // dispatch; they are removed below if the sound was released.
    inEndNotice_ = true;
    Handler done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done(self);
    onCompleteSignal.dispatch(ValueList{});
    inEndNotice_ = false;
    if (released_) onCompleteSignal.removeAll();
}

void Sound::stopOutput() {
    if (soundChannel_) {
        position_ = soundChannel_->position();
        // Disconnected first, so that stopping is not told as a natural end.
        channelWatch_.disconnect();
        soundChannel_->stop();
        soundChannel_.reset();
    }
    if (netStream_) {
        netStream_->close();
        netStream_.reset();
    }
    connectionWatch_.disconnect();
    if (connection_) connection_->close();
    connection_.reset();
    isPlaying_ = false;
}

void Sound::pause() {
    forgetLoadAnswers();
    if (isStream()) {
        // Streams keep no position: a resumed stream starts again.
        stopOutput();
        return;
    }
    stopOutput();
    onCompleteSignal.removeAll();
}

void Sound::resume(int32_t loops, Handler onComplete) { play(position_ >= 0 ? position_ : 0, loops, std::move(onComplete)); }

void Sound::stop(bool immediate) {
    if (released_) return;
    // Empty when no shared pointer holds the sound; it is then released at once, since a fade
    // could not keep it.
    const auto keep = weak_from_this().lock();
    // A stopped sound never starts from a late load, and its end handlers are not called.
    forgetLoadAnswers();
    onComplete_ = nullptr;
    if (!inEndNotice_) onCompleteSignal.removeAll();
    // A sound that is not heard has nothing to fade.
    if (fadeOutTime_ > 0 && !immediate && isPlaying_ && keep) {
        endFade(FADE_OUT);
        // The fade holds the sound until it is released, so it stays audible when its owner
        // has let it go.
        startFade(FADE_OUT, fadeOutTime_, 0, [keep](const std::shared_ptr<Sound>&) { keep->release(); });
        return;
    }
    release();
}

void Sound::release() {
    if (released_) return;
    // Set before the teardown, so callbacks it sets off find the sound released and do nothing.
    released_ = true;
    forgetLoadAnswers();
    onComplete_ = nullptr;
    stopOutput();
    if (!inEndNotice_) onCompleteSignal.removeAll();
    if (requested_ && services_->resources) services_->resources->unloadSound(requestedUrl_);
    requested_ = false;
    if (ownsSoundResource_) soundResource_.reset();
    ownsSoundResource_ = false;
    dropFades();
}

// --- Volume and fades ---

void Sound::applyVolume() {
    // Factors of 0.5, 0.8 and 0.5 give 0.2, and a zero in one of them mutes the sound.
    transform_.volume = volume_ * volumeSetting_ * trackVolume_;
    if (soundChannel_) soundChannel_->setSoundTransform(transform_);
    if (netStream_) netStream_->setSoundTransform(transform_);
}

void Sound::setVolume(double volume) {
    volume_ = volume;
    applyVolume();
}

void Sound::setTrackVolume(double volume) {
    trackVolume_ = volume;
    applyVolume();
}

int Sound::tweenPropertyIndex(std::string_view name) const {
    for (int i = 0; i < 2; ++i)
        if (kSlotNames[i] == name) return i;
    return -1;
}

double Sound::tweenProperty(int) const { return trackVolume_; }

void Sound::setTweenProperty(int index, double value) {
    // Of two fades at once, only the one started later moves the level.
    if (index == fadeOwner_ && !released_) setTrackVolume(value);
}

void Sound::fadeInSound(double fadeInDuration, double newVolume) {
    // Written so that NaN is refused along with zero and negative durations; the level then stays
    // as it is.
    if (!(fadeInDuration > 0) || released_) return;
    endFade(FADE_IN);
    startFade(FADE_IN, fadeInDuration, newVolume, {});
}

void Sound::fadeOutSound(double fadeOutDuration, double volume, Handler callback) {
    if (!(fadeOutDuration > 0) || released_) return;
    const auto keep = weak_from_this().lock();
    endFade(FADE_OUT);
    startFade(FADE_OUT, fadeOutDuration, volume, std::move(callback));
}

void Sound::killFadeIn() { endFade(FADE_IN); }

void Sound::killFadeOut() {
    // Ending a fade begun by stop drops its callback, which may hold the last reference to the
    // sound.
    const auto keep = weak_from_this().lock();
    endFade(FADE_OUT);
}

void Sound::startFade(Slot slot, double duration, double target, Handler onEnd) {
    const auto self = shared_from_this();
    Fade& fade = fades_[slot];
    // A completion whose serial differs from the slot's belongs to a replaced fade and is ignored.
    fade.serial = ++fadeSerial_;
    fadeOwner_ = slot;
    const std::shared_ptr<Tween> tween =
        tweens().to(TweenTarget(self), duration, TweenVars().set(std::string(kSlotNames[slot]), target));
    fade.tween = tween;
    std::weak_ptr<Sound> weak = self;
    const uint64_t serial = fade.serial;
    tween->setCallback(TweenEvent::Complete, [weak, slot, serial, onEnd](Animation&, const ValueList&) {
        auto me = weak.lock();
        if (!me || me->released_ || me->fades_[slot].serial != serial) return;
        // Cleared before onEnd, which may start another fade in this slot.
        me->fades_[slot] = Fade{};
        if (me->fadeOwner_ == slot) me->fadeOwner_ = -1;
        if (onEnd) onEnd(me);
    });
}

void Sound::endFade(Slot slot) {
    const std::shared_ptr<Tween> tween = fades_[slot].tween.lock();
    fades_[slot] = Fade{};
    if (!tween) return;
    // A fade ended early does not report its end.
    tween->setCallback(TweenEvent::Complete, TweenCallback{});
    // The jump brings the target level at once, and setTweenProperty accepts it only from the
    // owner, so fadeOwner_ is cleared afterwards. A fade-in to 1 that owns the level and is cut at
    // 0.4 thus ends at 1.
    tween->jumpToEnd(true);
    tween->kill();
    if (fadeOwner_ == slot) fadeOwner_ = -1;
}

// Unlike endFade, this leaves the level where it is, as release has already stopped the output.
void Sound::dropFades() {
    fadeOwner_ = -1;
    for (Fade& slot : fades_) {
        const std::shared_ptr<Tween> tween = slot.tween.lock();
        slot = Fade{};
        if (!tween) continue;
        tween->setCallback(TweenEvent::Complete, TweenCallback{});
        tween->kill();
    }
}

}  // namespace lumi::sounds
