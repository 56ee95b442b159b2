/*
 * Requests the asset URL list and announces its arrival through a zero-delay timer. The timer id
 * is shared by the load handler, the timer's callback and the destructor, and is 0 when nothing is
 * pending. The answer's content is not read here.
 */
#include "server/service/AssetUrlService.h"

#include <cstdio>

#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "platform/http/HttpChannel.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Object.h"

namespace lumi {

AssetUrlService::AssetUrlService(ServiceDependencies dependencies)
    : BaseService(std::move(dependencies)), loaded_(std::make_shared<BaseSignal>("AssetUrlsLoadedSignal")) {}

AssetUrlService::~AssetUrlService() {
    // The callback captures this, so a pending timer must not outlive the service.
    if (loadedTimer_) dependencies().timers->cancel(loadedTimer_);
}

void AssetUrlService::loadAssetUrls() {
    dependencies().log->logDebug("loading asset_urls time: " + std::to_string(dependencies().clock->monotonicMs()));
    loader().setBodyFormat(HttpBodyFormat::Text);
    requestURL(ASSET_URLS, Value(Object::make()), HttpMethod::Get);
}

void AssetUrlService::handleLoadComplete(const Value&) {
    // A second answer before the timer fires replaces the pending announcement, so listeners hear
    // one signal for both.
    if (loadedTimer_) dependencies().timers->cancel(loadedTimer_);
    loadedTimer_ = dependencies().timers->once(0, [this] {
        loadedTimer_ = 0;
        loaded_->dispatch(ValueList{});
    });
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(dependencies().clock->monotonicMs()) / 1000.0);
    dependencies().log->logDebug(std::string(" asset_urls time: ") + seconds);
}

}  // namespace lumi
