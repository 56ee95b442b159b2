#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/ScopedConnection.h"
#include "platform/loading/LoaderError.h"
#include "resources/resources/IResource.h"
#include "core/controller/Counter.h"
#include "resources/resources/ResourceContent.h"
#include "resources/resources/ResourceServices.h"

namespace lumi {

class BaseSignal;
class Loader;

// How an attempt failed: the kind of event ("ioError" and "securityError" from a loader,
// "httpStatus" for an answer refused by its headers, "contentError" for content that cannot be
// set up), the loader's error, and the url of the loader that failed (a queue's failed part;
// empty when no single loader failed).
struct LoadFailure {
    std::string type;
    LoaderError error{};
    std::string url{};

    // "<type>: <error text>", or the type alone.
    std::string describe() const { return error.text.empty() ? type : type + ": " + error.text; }
};

// What every resource type shares: the retry policy, the "Load" statistics, the final failure
// (the request layer's critical-network-error hook, the failure signal and, for content that
// cannot be set up, a report), the reference count and the signals. A type supplies the loader
// for its urls (initLoader) and the conversion of loaded data into content (initContent).
//
// Attempts: at most two retries after the first attempt, each started by the resource itself in
// the turn of the failure. The first retry moves to the retry urls when their first url differs
// from the current one; the last asks the loader to bypass every cache. Completions wait while
// the application is in the background and are converted, in order, once it is active again;
// failures are handled at once. A failure that finds no loader (content given directly, or a
// loader already released) has nothing to fetch again and is final at once, without statistics
// or the restart hook.
//
// Loader events reach the resource only while that loader is its current one: releasing a
// loader detaches it, closes it and takes it out of the queue it waits in.
class BaseResource : public IResource, public std::enable_shared_from_this<BaseResource> {
public:
    static constexpr uint32_t DEFAULT_MAX_RETRIES = 2;

    inline static const Counter COUNTER_LOAD_FAILURE{"Load", "error"};
    inline static const Counter COUNTER_LOAD_RETRY{"Load", "retry"};
    inline static const Counter COUNTER_LOAD_RETRY_SUCCESS{"Load", "retry_success"};
    inline static const Counter COUNTER_LOAD_RETRY_FAIL{"Load", "retry_fail"};

    explicit BaseResource(std::shared_ptr<const ResourceServices> services);
    ~BaseResource() override;
    BaseResource(const BaseResource&) = delete;
    BaseResource& operator=(const BaseResource&) = delete;

    // The signal dispatched before each retry, class-wide: the composition root sets the named
    // "ServiceRetrySignal" when it initialises. Held weakly; none until set.
    static std::shared_ptr<BaseSignal> serviceRetrySignal();
    static void setServiceRetrySignal(std::weak_ptr<BaseSignal> signal);

    // The url as a statistics label: every character other than an ASCII letter, a digit or
    // "-" becomes "_".
    static std::string statisticLabel(std::string_view url);
    // The "error" qualifier of a url: "vtg" when its host, in lower case, contains
    // "vantrelgames", "external" for any other host, "unknown" without a host.
    static std::string hostQualifier(std::string_view url);
    // The name of a first url: the text after its last "/", before its first "." and then
    // before its first "?", each cut made only where that character is not the first.
    static std::string nameOfUrl(std::string_view url);

    // IResource
    const std::vector<std::string>& urls() const override { return urls_; }
    void setUrls(std::vector<std::string> urls) override { urls_ = std::move(urls); }
    const std::vector<std::string>& retryUrls() const override { return retryUrls_; }
    void setRetryUrls(std::vector<std::string> urls) override { retryUrls_ = std::move(urls); }
    void setProperties(Value properties) override { properties_ = std::move(properties); }
    const Value& properties() const { return properties_; }
    std::shared_ptr<LoaderItem> loader() override;
    const std::shared_ptr<LoaderItem>& currentLoader() const override { return loader_; }
    void setContent(std::vector<Value> content) override;
    bool isLoaded() const override { return isLoaded_; }
    bool didFail() const override { return didFail_; }
    int32_t referenceCount() const override { return referenceCount_; }
    ResourceSignal& onLoadComplete() override { return onLoadComplete_; }
    ResourceSignal& onLoadFailed() override { return onLoadFailed_; }
    ResourceSignal& forceReload() override { return forceReload_; }
    Signal<uint64_t, uint64_t>& onProgress() override { return onProgress_; }
    const std::shared_ptr<DelayedCall>& ttlTimer() const override { return ttlTimer_; }
    void setTtlTimer(std::shared_ptr<DelayedCall> timer) override { ttlTimer_ = std::move(timer); }
    const std::shared_ptr<DataBundle>& fromBundle() const override { return fromBundle_; }
    void setFromBundle(std::shared_ptr<DataBundle> bundle) override { fromBundle_ = std::move(bundle); }
    const std::string& name() override;
    const std::string& id() const override { return id_; }
    void setId(std::string id) override { id_ = std::move(id); }
    const std::shared_ptr<CountedSignal>& restoreComplete() const override { return restoreComplete_; }
    void setRestoreComplete(std::shared_ptr<CountedSignal> signal) override { restoreComplete_ = std::move(signal); }
    bool ignoreErrors() const override { return ignoreErrors_; }
    void setIgnoreErrors(bool ignore) override { ignoreErrors_ = ignore; }
    void loadFromBundle(const DataBundle& bundle) override;
    void incrementReferenceCount() override { ++referenceCount_; }
    void decrementReferenceCount() override { --referenceCount_; }
    void dispose() override;
    void dump() override { isLoaded_ = false; }
    void restore() override { isLoaded_ = true; }
    // The base has no estimate: throws lumi::Error "Unimplemented".
    uint64_t debugMemUsage() const override;
    std::string typeName() const override { return "BaseResource"; }

    // The number of retries started.
    uint32_t failureCount() const { return retries_; }
    uint32_t maxRetries() const { return maxRetries_; }

protected:
    // The loader for the current urls; the base makes none.
    virtual std::shared_ptr<LoaderItem> initLoader() { return nullptr; }
    // Converts loaded data into content and, when it is usable at once, calls confirmLoaded;
    // throws when the data cannot be used.
    virtual void initContent(const ResourceContent::List& content) = 0;
    // Attaches the handlers to a new loader: completion to onComplete, failures to onFail (a
    // queue's failed part included). Types that complete on another event replace it.
    virtual void connectLoader(LoaderItem& loader);
    // A loader reported completion.
    virtual void onComplete();
    // The failure of an attempt: true when it was taken care of (a retry started, or the type
    // fell back to a placeholder), false when it is final and unhandled.
    virtual bool onFail(const LoadFailure& failure);
    // Content that cannot be set up: the failure of an attempt, then, when that is final, the
    // "Base Resource Init Failed" report and the error (or one made from the failure) on the
    // uncaught-error path.
    void handleLoadFailure(const LoadFailure& failure, const std::string& url, std::exception_ptr error);

    // Marks the content usable and sends onLoadComplete.
    void confirmLoaded();
    // Sets didFail and sends onLoadFailed.
    void markFailed();
    // Detaches, closes and forgets the loader (also out of the queue that holds it).
    void releaseLoader();
    bool hasLoader() const { return loader_ != nullptr; }
    // Runs fn now while the application is active, else when it next becomes active; not at
    // all once the resource is gone or disposed.
    void whenActive(std::function<void()> fn);

    // A conversion that finishes later (an image decoder): the loader stays until it ends.
    void beginDeferredConversion() { deferredConversion_ = true; }
    void endDeferredConversion();
    bool conversionDeferred() const { return deferredConversion_; }

    void setMaxRetries(uint32_t retries) { maxRetries_ = retries; }
    // Connects a listener of the current loader's events; the connection goes with the loader.
    void keepConnection(Connection connection) { loaderConnections_.emplace_back(std::move(connection)); }
    // Whether the event came from the current loader (not a released one).
    bool isCurrent(const LoaderItem* item) const { return item && item == loader_.get(); }
    // Loader failure events as LoadFailure, for the current loader only.
    void listenForFailures(LoaderItem& loader);

    const ResourceServices& services() const { return *services_; }
    IErrorReporter& errors() const;
    // One sample of the statistics controller, which posts "Load" samples at once.
    void record(const Counter& counter, double value) const;
    bool disposed() const { return disposed_; }
    // The url of a single loader; empty for a queue.
    static std::string urlOf(const LoaderItem& loader);
    static Loader* singleLoader(LoaderItem* loader);

private:
    void convertLoaded(const std::shared_ptr<LoaderItem>& item);
    void setBypassCache(LoaderItem& loader);
    void reportInitFailure(const std::string& url, int httpStatus, const std::string& content);

    std::shared_ptr<const ResourceServices> services_;
    std::vector<std::string> urls_;
    std::vector<std::string> retryUrls_;
    Value properties_ = Value::null();
    std::shared_ptr<LoaderItem> loader_;
    std::vector<ScopedConnection> loaderConnections_;
    bool isLoaded_ = false;
    bool didFail_ = false;
    int32_t referenceCount_ = 0;
    std::shared_ptr<DelayedCall> ttlTimer_;
    std::shared_ptr<DataBundle> fromBundle_;
    uint32_t maxRetries_ = DEFAULT_MAX_RETRIES;
    uint32_t retries_ = 0;
    std::shared_ptr<CountedSignal> restoreComplete_;
    bool ignoreErrors_ = false;
    std::string id_;
    std::optional<std::string> name_;
    ResourceSignal onLoadComplete_{"BaseResource_onLoadComplete"};
    ResourceSignal onLoadFailed_{"BaseResource_onLoadFailed"};
    ResourceSignal forceReload_{"BaseResource_forceReload"};
    Signal<uint64_t, uint64_t> onProgress_;
    // The content being converted, for the report of a conversion that fails later.
    ResourceContent::List converting_;
    bool deferredConversion_ = false;
    bool disposed_ = false;
    // Moves on with every failure and every release, so that a completion waiting for the
    // application to become active knows whether its attempt is still the current one.
    uint64_t generation_ = 0;
};

}  // namespace lumi
