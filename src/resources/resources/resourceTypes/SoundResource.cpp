#include "resources/resources/resourceTypes/SoundResource.h"

#include "core/service/IResourceCache.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundLoader.h"
#include "resources/resources/SoundValue.h"

namespace lumi {

std::shared_ptr<Sound> SoundResource::decodeMp3(const std::shared_ptr<Mixer>& mixer, std::span<const uint8_t> bytes) {
    std::shared_ptr<Sound> sound = Sound::streaming(mixer);
    if (!sound->append(bytes) || !sound->finish()) return nullptr;
    return sound;
}

std::shared_ptr<LoaderItem> SoundResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<SoundLoader>(services().loaders, services().mixer, urls()[0]);
}

void SoundResource::connectLoader(LoaderItem& item) {
    auto* sounds = dynamic_cast<SoundLoader*>(&item);
    if (!sounds) {
        BaseResource::connectLoader(item);
        return;
    }
    std::weak_ptr<SoundResource> weak = std::static_pointer_cast<SoundResource>(shared_from_this());
    LoaderItem* raw = &item;
    // Each attempt is ready once; the first that is completes the load.
    keepConnection(sounds->readyToPlay.add([weak, raw] {
        auto self = weak.lock();
        if (self && self->isCurrent(raw) && !self->isLoaded()) self->onComplete();
    }));
    // The end of the download of a sound already playing: the loader has nothing more to do.
    keepConnection(sounds->complete.add([weak, raw] {
        auto self = weak.lock();
        if (self && self->isCurrent(raw) && self->isLoaded()) self->releaseLoader();
    }));
    listenForFailures(item);
}

bool SoundResource::onFail(const LoadFailure& failure) {
    // A download that breaks off after the sound counted as loaded ends the sound where its
    // data stop; the load itself has not failed.
    if (isLoaded()) {
        releaseLoader();
        return true;
    }
    return BaseResource::onFail(failure);
}

void SoundResource::initContent(const ResourceContent::List& content) {
    const Value part = ResourceContent::at(content, 0);
    sound_.reset();
    if (auto delivered = part.asHost<SoundValue>()) {
        sound_ = delivered->sound();
    } else if (const auto bytes = ResourceContent::bytes(part)) {
        sound_ = decodeMp3(services().mixer, *bytes);
        if (!fromBundle() && services().cache && !urls().empty()) services().cache->cacheResource(urls()[0], part);
    }
    confirmLoaded();
}

std::shared_ptr<SoundChannel> SoundResource::playSound(double startTimeMs, int loops, SoundTransform transform) {
    return sound_ ? sound_->play(startTimeMs, loops, transform) : nullptr;
}

void SoundResource::dispose() {
    BaseResource::dispose();
    sound_.reset();
}

uint64_t SoundResource::debugMemUsage() const { return sound_ ? sound_->bytesTotal() : 0; }

}  // namespace lumi
