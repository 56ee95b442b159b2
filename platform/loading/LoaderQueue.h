#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/loading/LoaderItem.h"

namespace lumi {

class LoaderContext;

// An ordered list of loaders and queues that loads at most maxConnections of them at once,
// starting them in order; no sizes are fetched ahead. A child queue takes one connection
// while it has work.
//
// - Appending a child that has work starts the queue by itself (and the queues above it);
//   start() starts it explicitly. With automatic start off, an append starts nothing while the
//   queue is idle: a queue built ahead, to be started later (or by a queue it is put into).
// - A child that fails is skipped (childError) and the queue goes on; the queue completes
//   when no child is loading or waiting. Its content is the list of its children's contents
//   in order, empty for a failed child.
// - cancel() puts the children that are loading back to waiting in their places; they start
//   again from their first byte when the queue next runs (an explicit start, an append, or
//   its queue starting it again as a connection frees). A queue left with nothing running
//   while children wait starts them again, so a cancelled load never waits for ever while a
//   queue above it is loading.
// - remove(child) of a running child stops its transfer for good; it raises nothing more.
// - A listener that throws (of a child's completion or of childComplete) is reported to the
//   uncaught-error hook and that child counts as failed; the queue goes on.
class LoaderQueue : public LoaderItem {
public:
    static constexpr int DEFAULT_MAX_CONNECTIONS = 8;

    // The context only times the queue (loadTime) and defers the completion of a queue
    // started with nothing to do; it may be null.
    explicit LoaderQueue(std::string name, int maxConnections = DEFAULT_MAX_CONNECTIONS,
                         std::shared_ptr<LoaderContext> context = nullptr);
    ~LoaderQueue() override;

    LoaderSignal<const std::shared_ptr<LoaderItem>&> childComplete;
    LoaderSignal<const std::shared_ptr<LoaderItem>&, const LoaderError&> childError;
    LoaderSignal<const std::shared_ptr<LoaderItem>&, const LoaderHttpStatus&> childHttpStatus;

    // Throws lumi::Error ("ArgumentError") for a child that already has a queue, or that is
    // this queue or one above it.
    void append(std::shared_ptr<LoaderItem> child);
    bool remove(const std::shared_ptr<LoaderItem>& child);
    void start() { load(); }
    void cancel();

    void load() override;
    void close() override;

    // On unless turned off.
    bool autoStart() const { return autoStart_; }
    void setAutoStart(bool on) { autoStart_ = on; }
    int maxConnections() const { return maxConnections_; }
    void setMaxConnections(int connections);
    std::size_t numChildren() const { return children_.size(); }
    std::shared_ptr<LoaderItem> childAt(std::size_t index) const;
    // Children loading now, nested queues counted as one.
    int running() const { return running_; }

    uint64_t bytesLoaded() const override;
    uint64_t bytesTotal() const override;
    double progressFraction() const override;
    LoaderContent content() const override;

protected:
    int64_t nowMs() const override;
    bool hasWork() const override;
    void cancelFromQueue() override;

private:
    friend class LoaderItem;
    struct Child {
        std::shared_ptr<LoaderItem> item;
        bool running = false;
        bool failed = false;
    };

    std::shared_ptr<Child> find(const LoaderItem& item) const;
    void requestRun();
    void pump();
    void finish();
    void stopChildren();

    // Told by the children (LoaderItem's report functions).
    void childStarted(LoaderItem& child);
    void childFinished(LoaderItem& child, bool ok, LoaderError error);
    void childStopped(LoaderItem& child);
    void childProgress();
    void childHttpStatusChanged(LoaderItem& child, const LoaderHttpStatus& status);

    int maxConnections_;
    bool autoStart_ = true;
    std::shared_ptr<LoaderContext> context_;
    std::vector<std::shared_ptr<Child>> children_;
    int running_ = 0;
    bool pumping_ = false;
    bool repump_ = false;
    uint64_t generation_ = 0;
};

}  // namespace lumi
