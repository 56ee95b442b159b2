/*
 * Times an item and passes its events up to its queue. The parent is a weak pointer locked for
 * each report, so an item whose queue is absent or gone reports to nobody.
 */
#include "platform/loading/LoaderItem.h"

#include "platform/loading/LoaderQueue.h"

namespace lumi {

int64_t LoaderItem::loadTime() const {
    if (startMs_ < 0) return 0;
    // While endMs_ is -1 the clock stands in: started at 100 and now 250 gives 150.
    return (endMs_ >= 0 ? endMs_ : nowMs()) - startMs_;
}

void LoaderItem::beginTiming() {
    startMs_ = nowMs();
    endMs_ = -1;
}

void LoaderItem::endTiming() { endMs_ = nowMs(); }

void LoaderItem::reportStarted() {
    if (auto queue = parent_.lock()) queue->childStarted(*this);
}

void LoaderItem::reportFinished(bool ok, const LoaderError& error) {
    if (auto queue = parent_.lock()) queue->childFinished(*this, ok, error);
}

void LoaderItem::reportStopped() {
    if (auto queue = parent_.lock()) queue->childStopped(*this);
}

void LoaderItem::reportProgress() {
    if (auto queue = parent_.lock()) queue->childProgress();
}

void LoaderItem::reportHttpStatus(const LoaderHttpStatus& status) {
    if (auto queue = parent_.lock()) queue->childHttpStatusChanged(*this, status);
}

}  // namespace lumi
