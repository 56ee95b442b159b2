/*
 * Runs an ordered list of loaders within a connection limit. The queue starts children in pump(),
 * which fills free connections in list order and finishes the queue when nothing runs or waits;
 * appends, removals and the end of a child lead back to it. running_ counts the children marked
 * running, so mark and count must change together. generation_ moves on with each load, cancel or
 * close, which lets a late callback see that its run is over.
 */
#include "platform/loading/LoaderQueue.h"

#include <algorithm>

#include "platform/error/Error.h"
#include "platform/loading/LoaderContext.h"

namespace lumi {

LoaderQueue::LoaderQueue(std::string name, int maxConnections, std::shared_ptr<LoaderContext> context)
    : maxConnections_(std::max(maxConnections, 1)), context_(std::move(context)) {
    setName(std::move(name));
}

LoaderQueue::~LoaderQueue() {
    for (const auto& child : children_) child->item->parent_.reset();
}

int64_t LoaderQueue::nowMs() const { return context_ ? context_->nowMs() : 0; }

void LoaderQueue::setMaxConnections(int connections) {
    maxConnections_ = std::max(connections, 1);
    // A higher limit starts waiting children at once; a lower one stops none, and new starts wait
    // until enough have finished.
    pump();
}

std::shared_ptr<LoaderItem> LoaderQueue::childAt(std::size_t index) const {
    return index < children_.size() ? children_[index]->item : nullptr;
}

std::shared_ptr<LoaderQueue::Child> LoaderQueue::find(const LoaderItem& item) const {
    for (const auto& child : children_) {
        if (child->item.get() == &item) return child;
    }
    return nullptr;
}

void LoaderQueue::append(std::shared_ptr<LoaderItem> child) {
    if (!child) throw Error("a queue cannot hold nothing", 0, "ArgumentError");
    if (child->parent_.lock()) throw Error("the loader is already in a queue", 0, "ArgumentError");
    // Walks from this queue to the topmost one. Without the check a cycle would make this walk and
    // requestRun() go round without end.
    for (const LoaderItem* up = this; up; up = up->parent_.lock().get()) {
        if (up == child.get()) throw Error("a queue cannot hold itself or a queue above it", 0, "ArgumentError");
    }
    child->parent_ = std::static_pointer_cast<LoaderQueue>(shared_from_this());
    auto entry = std::make_shared<Child>();
    entry->item = child;
    children_.push_back(entry);
    if (child->hasWork() && (autoStart_ || state_ == LoaderState::Loading)) requestRun();
}

bool LoaderQueue::remove(const std::shared_ptr<LoaderItem>& child) {
    if (!child) return false;
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c->item == child; });
    if (it == children_.end()) return false;
    const std::shared_ptr<Child> entry = *it;
    children_.erase(it);
    // Unlinked before close(), so a stop the child reports then cannot reach childStopped() and
    // lower running_ twice.
    child->parent_.reset();
    if (entry->running) {
        --running_;
        child->close();
    }
    pump();
    return true;
}

// Climbs to the nearest queue that is loading and pumps it, or loads the topmost one; a nested
// queue is thus started by its parent, within the parent's limit.
void LoaderQueue::requestRun() {
    if (state_ == LoaderState::Loading) {
        pump();
    } else if (auto queue = parent_.lock()) {
        queue->requestRun();
    } else {
        load();
    }
}

void LoaderQueue::load() {
    if (state_ == LoaderState::Loading) return;
    for (const auto& child : children_) child->failed = false;
    state_ = LoaderState::Loading;
    ++generation_;
    beginTiming();
    reportStarted();
    if (!hasWork() && running_ == 0 && context_) {
        // Nothing to do: completes on the next frame, not inside the call.
        const uint64_t generation = generation_;
        std::weak_ptr<LoaderItem> weak = weak_from_this();
        context_->defer([weak, generation] {
            auto self = std::static_pointer_cast<LoaderQueue>(weak.lock());
            // A cancel, close or new load in the meantime has changed generation_, so a stale
            // callback does nothing.
            if (self && self->generation_ == generation) self->pump();
        });
        return;
    }
    pump();
}

void LoaderQueue::pump() {
    // A child may finish inside its load() and call back here. The nested call leaves a note and
    // the running loop goes round again, so pumps never nest.
    if (pumping_) {
        repump_ = true;
        return;
    }
    const auto keep = shared_from_this();
    pumping_ = true;
    do {
        repump_ = false;
        if (state_ != LoaderState::Loading) break;
        // A copy, since load() may run listeners that append or remove; find() then skips a child
        // that has left the queue.
        const std::vector<std::shared_ptr<Child>> snapshot = children_;
        for (const auto& child : snapshot) {
            if (running_ >= maxConnections_ || state_ != LoaderState::Loading) break;
            if (child->running || !child->item->hasWork() || !find(*child->item)) continue;
            // Marked and counted before load(), so childStarted() does not count it again and a
            // finish inside load() finds a connection to give back.
            child->running = true;
            child->failed = false;
            ++running_;
            child->item->load();
        }
        if (state_ == LoaderState::Loading && running_ == 0 && !hasWork()) finish();
    } while (repump_);
    pumping_ = false;
}

void LoaderQueue::finish() {
    const uint64_t generation = generation_;
    state_ = LoaderState::Complete;
    endTiming();
    std::string failure;
    const bool ok = complete.dispatch(&failure);
    // A listener that loaded or closed the queue again has made this result out of date.
    if (generation != generation_ || state_ != LoaderState::Complete) return;
    reportFinished(ok, ok ? LoaderError{} : LoaderError{LoaderError::LISTENER_FAILED, failure});
}

void LoaderQueue::stopChildren() {
    for (const auto& child : children_) {
        if (!child->running) continue;
        child->running = false;
        child->item->cancelFromQueue();
    }
    running_ = 0;
}

void LoaderQueue::cancel() {
    if (state_ != LoaderState::Loading) return;
    ++generation_;
    stopChildren();
    state_ = LoaderState::Waiting;
    reportStopped();
}

// Differs from cancel() in reporting nothing: the queue above, whose stopChildren() calls this,
// settles its own count.
void LoaderQueue::cancelFromQueue() {
    if (state_ != LoaderState::Loading) return;
    ++generation_;
    stopChildren();
    state_ = LoaderState::Waiting;
}

void LoaderQueue::close() {
    const bool wasLoading = state_ == LoaderState::Loading;
    ++generation_;
    state_ = LoaderState::Closed;
    running_ = 0;
    const std::vector<std::shared_ptr<Child>> snapshot = children_;
    for (const auto& child : snapshot) {
        child->running = false;
        child->item->close();
    }
    if (wasLoading) reportStopped();
}

bool LoaderQueue::hasWork() const {
    if (state_ == LoaderState::Closed) return false;
    return std::any_of(children_.begin(), children_.end(), [](const auto& c) { return !c->running && c->item->hasWork(); });
}

void LoaderQueue::childStarted(LoaderItem& item) {
    if (state_ != LoaderState::Loading) return;
    const auto child = find(item);
    // pump() has already marked the children it starts; one started directly is counted here, even
    // past the limit, and holds back further starts.
    if (!child || child->running) return;
    child->running = true;
    ++running_;
}

void LoaderQueue::childFinished(LoaderItem& item, bool ok, LoaderError error) {
    const auto child = find(item);
    if (!child || !child->running) return;
    const auto keep = shared_from_this();
    // Given back before the listeners run: one that removes the child then finds it not running,
    // and the connection is not freed twice.
    child->running = false;
    --running_;
    const std::shared_ptr<LoaderItem> itemPointer = child->item;
    if (ok) {
        std::string failure;
        ok = childComplete.dispatch(itemPointer, &failure);
        if (!ok) error = {LoaderError::LISTENER_FAILED, failure};
    }
    if (!ok) {
        child->failed = true;
        childError.dispatch(itemPointer, error);
    }
    pump();
}

void LoaderQueue::childStopped(LoaderItem& item) {
    const auto child = find(item);
    if (!child || !child->running) return;
    child->running = false;
    --running_;
    // While others run, the stopped child waits for one of them to finish; with none left, pump()
    // starts it again if it still has work.
    if (state_ == LoaderState::Loading && running_ == 0) pump();
}

void LoaderQueue::childProgress() {
    const auto keep = shared_from_this();
    progress.dispatch(bytesLoaded(), bytesTotal());
    reportProgress();
}

void LoaderQueue::childHttpStatusChanged(LoaderItem& item, const LoaderHttpStatus& status) {
    const auto child = find(item);
    if (!child) return;
    childHttpStatus.dispatch(child->item, status);
}

uint64_t LoaderQueue::bytesLoaded() const {
    uint64_t sum = 0;
    for (const auto& child : children_) sum += child->item->bytesLoaded();
    return sum;
}

uint64_t LoaderQueue::bytesTotal() const {
    uint64_t sum = 0;
    for (const auto& child : children_) sum += child->item->bytesTotal();
    return sum;
}

double LoaderQueue::progressFraction() const {
    if (children_.empty()) return state_ == LoaderState::Complete ? 1 : 0;
    double sum = 0;
    for (const auto& child : children_) sum += child->item->progressFraction();
    // Each child weighs the same whatever its size: fractions 1, 0.5 and 0 give 0.5.
    return sum / static_cast<double>(children_.size());
}

LoaderContent LoaderQueue::content() const {
    std::vector<LoaderContent> list;
    list.reserve(children_.size());
    for (const auto& child : children_) list.push_back(child->failed ? LoaderContent() : child->item->content());
    return LoaderContent(std::move(list));
}

}  // namespace lumi
