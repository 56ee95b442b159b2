#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/http/HttpResponseHeaders.h"
#include "platform/loading/LoaderContent.h"
#include "platform/loading/LoaderError.h"
#include "platform/loading/LoaderSignal.h"

namespace lumi {

class LoaderQueue;

enum class LoaderState {
    Waiting,   // not started, or cancelled by its queue: starts again from the first byte
    Loading,
    Complete,
    Failed,
    Closed,    // stopped by close() or removed from its queue while loading; silent for good
};

// The status line of an answer and every header, passed on before the body.
struct LoaderHttpStatus {
    int status = 0;
    HttpResponseHeaders headers;
    std::string url;  // the address that answered, after any redirects
};

// What loaders and queues have in common, so that a queue holds both. Every event is
// dispatched from the frame loop (a poll), never inside load(), and none after close().
class LoaderItem : public std::enable_shared_from_this<LoaderItem> {
public:
    virtual ~LoaderItem() = default;
    LoaderItem(const LoaderItem&) = delete;
    LoaderItem& operator=(const LoaderItem&) = delete;

    LoaderSignal<> open;
    LoaderSignal<const LoaderHttpStatus&> httpStatus;
    LoaderSignal<uint64_t, uint64_t> progress;  // bytes loaded, bytes total (0: not known)
    LoaderSignal<> complete;
    LoaderSignal<const LoaderError&> ioError;
    LoaderSignal<const LoaderError&> securityError;

    // Starts afresh; what an earlier attempt loaded is dropped.
    virtual void load() = 0;
    // Stops for good: no event of this item ever after (until the next load()).
    virtual void close() = 0;

    virtual uint64_t bytesLoaded() const = 0;
    virtual uint64_t bytesTotal() const = 0;
    // 0 to 1.
    virtual double progressFraction() const = 0;
    // The last HTTP status; 0 for none and for a queue.
    virtual int status() const { return 0; }
    virtual LoaderContent content() const = 0;

    // Milliseconds from the request to its end (completion or failure); while loading, so far.
    int64_t loadTime() const;
    LoaderState state() const { return state_; }
    bool isLoading() const { return state_ == LoaderState::Loading; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::shared_ptr<LoaderQueue> parent() const { return parent_.lock(); }

protected:
    LoaderItem() = default;

    virtual int64_t nowMs() const = 0;
    // Whether a queue should start this item when it has a free connection.
    virtual bool hasWork() const { return state_ == LoaderState::Waiting; }
    // The queue stops this item and puts it back to waiting, without telling the queue.
    virtual void cancelFromQueue() = 0;

    void beginTiming();
    void endTiming();

    // What the item tells its queue.
    void reportStarted();
    void reportFinished(bool ok, const LoaderError& error);
    void reportStopped();
    void reportProgress();
    void reportHttpStatus(const LoaderHttpStatus& status);

    LoaderState state_ = LoaderState::Waiting;

private:
    friend class LoaderQueue;
    std::weak_ptr<LoaderQueue> parent_;
    std::string name_;
    int64_t startMs_ = -1;
    int64_t endMs_ = -1;
};

}  // namespace lumi
