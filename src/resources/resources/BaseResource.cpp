/*
 * Takes a resource from its URLs through a loader to converted content, or through retries to a
 * final failure. loader() makes and wires the current loader; its completion goes through
 * onComplete, waits for the application to be active and reaches convertLoaded, which calls the
 * type's initContent. A conversion that throws goes to handleLoadFailure, which uses the same
 * onFail as the loader's own failure events. loader_ and generation_ together decide whether an
 * event or a waiting completion still counts. Instances must be owned by a shared_ptr, because
 * these steps rely on shared_from_this and weak_from_this.
 */
#include "resources/resources/BaseResource.h"

#include <algorithm>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/error/Error.h"
#include "platform/json/JsonWriter.h"
#include "platform/loading/Loader.h"
#include "platform/loading/LoaderLocation.h"
#include "platform/loading/LoaderQueue.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/util/DataBundle.h"
#include "server/service/ServiceRegistry.h"
#include "server/util/IActivationGate.h"

namespace lumi {
namespace {

// A function-local static is created on first use, so it does not depend on the initialisation
// order of other globals.
std::weak_ptr<BaseSignal>& retrySignalSlot() {
    static std::weak_ptr<BaseSignal> slot;
    return slot;
}

// The ranges are spelled out so that the result does not depend on the locale. Bytes outside ASCII
// fail every test, so a two-byte UTF-8 letter turns into two underscores.
bool isLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

// A null argument is replaced by an empty set, so services_ is never null; its members may be, and
// are checked where they are used.
BaseResource::BaseResource(std::shared_ptr<const ResourceServices> services)
    : services_(services ? std::move(services) : std::make_shared<const ResourceServices>()) {}

// A resource let go of without disposal stops its loader too, so it never loads for nobody.
BaseResource::~BaseResource() { releaseLoader(); }

std::shared_ptr<BaseSignal> BaseResource::serviceRetrySignal() { return retrySignalSlot().lock(); }

void BaseResource::setServiceRetrySignal(std::weak_ptr<BaseSignal> signal) { retrySignalSlot() = std::move(signal); }

std::string BaseResource::statisticLabel(std::string_view url) {
    std::string label(url);
    for (char& c : label)
        if (!isLabelCharacter(c)) c = '_';
    return label;
}

std::string BaseResource::hostQualifier(std::string_view url) {
    const std::string host = LoaderLocation::hostOf(url);
    if (host.empty()) return "unknown";
    return host.find("vantrelgames") != std::string::npos ? "vtg" : "external";
}

std::string BaseResource::nameOfUrl(std::string_view url) {
    std::string_view name = url;
    const auto cutAfter = [&](char c) {
        const std::size_t at = name.rfind(c);
        if (at != std::string_view::npos && at != 0) name = name.substr(at + 1);
    };
    const auto cutBefore = [&](char c) {
        const std::size_t at = name.find(c);
        if (at != std::string_view::npos && at != 0) name = name.substr(0, at);
    };
    cutAfter('/');
    cutBefore('.');
    cutBefore('?');
    return std::string(name);
}

// Worked out once and kept: a later setUrls or a move to the retry urls does not change the name.
const std::string& BaseResource::name() {
    if (!name_) name_ = nameOfUrl(urls_.empty() ? std::string_view() : std::string_view(urls_[0]));
    return *name_;
}

std::string BaseResource::urlOf(const LoaderItem& loader) {
    const auto* single = dynamic_cast<const Loader*>(&loader);
    return single ? single->url() : std::string();
}

Loader* BaseResource::singleLoader(LoaderItem* loader) { return dynamic_cast<Loader*>(loader); }

IErrorReporter& BaseResource::errors() const {
    return services_->errors ? *services_->errors : ErrorReporting::current();
}

void BaseResource::record(const Counter& counter, double value) const {
    if (services_->statistics) services_->statistics->event(counter, value);
}

// Makes the loader on demand and returns the same one until it is released; after disposal it
// makes no more. The handlers are attached before the loader is returned, so a caller that then
// starts it misses no event.
std::shared_ptr<LoaderItem> BaseResource::loader() {
    if (!loader_ && !disposed_) {
        loader_ = initLoader();
        if (loader_) {
            connectLoader(*loader_);
            // Whoever follows the resource's progress hears each loader it runs, retries too.
            std::weak_ptr<BaseResource> weak = weak_from_this();
            // The raw pointer is only compared with loader_, never followed. Capturing the
            // shared_ptr would make the loader own itself through its own signal.
            LoaderItem* raw = loader_.get();
            keepConnection(loader_->progress.add([weak, raw](uint64_t loaded, uint64_t total) {
                auto self = weak.lock();
                if (self && self->isCurrent(raw)) self->onProgress_.dispatch(loaded, total);
            }));
        }
    }
    return loader_;
}

void BaseResource::connectLoader(LoaderItem& item) {
    std::weak_ptr<BaseResource> weak = weak_from_this();
    LoaderItem* raw = &item;
    keepConnection(item.complete.add([weak, raw] {
        auto self = weak.lock();
        if (self && self->isCurrent(raw)) self->onComplete();
    }));
    listenForFailures(item);
}

void BaseResource::listenForFailures(LoaderItem& item) {
    std::weak_ptr<BaseResource> weak = weak_from_this();
    LoaderItem* raw = &item;
    const auto failed = [weak, raw](const char* type, const LoaderError& error, std::string url) {
        auto self = weak.lock();
        if (self && self->isCurrent(raw)) self->onFail(LoadFailure{type, error, std::move(url)});
    };
    // Empty for a queue, in which case onFail falls back to the url of the current loader;
    // childError below supplies the failed part's url instead.
    const std::string url = urlOf(item);
    keepConnection(item.ioError.add([failed, url](const LoaderError& e) { failed("ioError", e, url); }));
    keepConnection(item.securityError.add([failed, url](const LoaderError& e) { failed("securityError", e, url); }));
    if (auto* queue = dynamic_cast<LoaderQueue*>(&item)) {
        // A failed part fails the whole attempt; the queue would otherwise complete without it.
        keepConnection(queue->childError.add([failed](const std::shared_ptr<LoaderItem>& child, const LoaderError& e) {
            failed("ioError", e, child ? urlOf(*child) : std::string());
        }));
    }
}

void BaseResource::releaseLoader() {
    // Moves on even without a loader, so a completion still waiting for the gate is dropped after
    // any release.
    ++generation_;
    if (!loader_) return;
    // Moving first leaves loader_ null while close() runs, so a late event fails isCurrent, and
    // the local keeps the item alive until it has left its queue.
    const std::shared_ptr<LoaderItem> item = std::move(loader_);
    loaderConnections_.clear();
    item->close();
    if (auto queue = item->parent()) queue->remove(item);
}

void BaseResource::whenActive(std::function<void()> fn) {
    const auto& gate = services_->activation;
    if (!gate || gate->isActive()) {
        // Runs before whenActive returns, so callers must be ready for fn to have changed the
        // resource by then.
        fn();
        return;
    }
    std::weak_ptr<BaseResource> weak = weak_from_this();
    gate->whenActive([weak, fn = std::move(fn)] {
        auto self = weak.lock();
        if (self && !self->disposed_) fn();
    });
}

void BaseResource::onComplete() {
    const std::shared_ptr<LoaderItem> item = loader_;
    if (!item) return;
    // Listeners called further down may drop the last outside reference; this one keeps the object
    // alive until the method ends. The other methods take it for the same reason.
    const auto keep = shared_from_this();
    // A completed download after a retry counts as a successful retry before its conversion.
    if (retries_ > 0) record(COUNTER_LOAD_RETRY_SUCCESS.withLabel(statisticLabel(urlOf(*item))), double(item->loadTime()));
    std::weak_ptr<BaseResource> weak = weak_from_this();
    // Comparing the loader alone is not enough, since a retry can restart the same object. A
    // completion waiting with generation 0 is dropped once a failure has moved the count to 1,
    // even though loader_ is unchanged.
    const uint64_t generation = generation_;
    whenActive([weak, item, generation] {
        auto self = weak.lock();
        // Not when the attempt failed or its loader went while the completion waited.
        if (self && self->loader_ == item && self->generation_ == generation) self->convertLoaded(item);
    });
}

void BaseResource::convertLoaded(const std::shared_ptr<LoaderItem>& item) {
    const auto keep = shared_from_this();
    ResourceContent::List content = ResourceContent::listFromLoader(*item);
    if (services_->addBytesLoaded) {
        services_->addBytesLoaded(double(item->bytesLoaded()));
    } else {
        PreloaderProgressTracker::instance().addBytesLoaded(double(item->bytesLoaded()));
    }
    // Kept outside the loader so that a conversion failing later, after the loader has gone, can
    // still report what it was given.
    converting_ = content;
    try {
        initContent(content);
    } catch (...) {
        converting_.clear();
        // Takes the same path as a failed download, so unusable content is fetched again while
        // retries remain.
        handleLoadFailure(LoadFailure{"contentError"}, urls_.empty() ? std::string() : urls_.back(),
                          std::current_exception());
        return;
    }
    if (!deferredConversion_) converting_.clear();
    // A loader still streaming (a sound that plays while it downloads) stays.
    if (loader_ == item && !deferredConversion_ && !item->isLoading()) releaseLoader();
}

// Ends what beginDeferredConversion started. Until then convertLoaded leaves the loader and the
// kept content in place, so a type that defers must call this or release the loader itself. If it
// is called while initContent is still running, convertLoaded finds the work already done.
void BaseResource::endDeferredConversion() {
    deferredConversion_ = false;
    converting_.clear();
    if (loader_ && !loader_->isLoading()) releaseLoader();
}

// Content given directly has no attempt behind it: an exception goes back to the caller instead of
// starting a retry.
void BaseResource::setContent(std::vector<Value> content) {
    const auto keep = shared_from_this();
    converting_ = content;
    try {
        initContent(content);
    } catch (...) {
        converting_.clear();
        throw;
    }
    if (!deferredConversion_) converting_.clear();
}

void BaseResource::loadFromBundle(const DataBundle& bundle) {
    std::vector<Value> content;
    // Entries follow the order of the urls, and only the first two are looked up; without urls,
    // initContent receives an empty list.
    if (!urls_.empty()) content.push_back(bundle.getEntry(urls_[0]));
    if (urls_.size() > 1) content.push_back(bundle.getEntry(urls_[1]));
    setContent(std::move(content));
}

void BaseResource::setBypassCache(LoaderItem& item) {
    if (Loader* single = singleLoader(&item)) {
        single->setBypassCache(true);
    } else if (auto* queue = dynamic_cast<LoaderQueue*>(&item)) {
        // Recurses, so single loaders in nested queues are reached too.
        for (std::size_t i = 0; i < queue->numChildren(); ++i) setBypassCache(*queue->childAt(i));
    }
}

bool BaseResource::onFail(const LoadFailure& failure) {
    const auto keep = shared_from_this();
    // Cancels a completion of this attempt that is still waiting for the application to become
    // active.
    ++generation_;
    const std::shared_ptr<LoaderItem> failed = loader_;
    if (!failed || ignoreErrors_) {
        // Nothing to fetch again (content given directly, or its loader already gone), or a
        // requester that takes the first failure as final: no retry, statistic or restart.
        releaseLoader();
        markFailed();
        return false;
    }
    // Time and url are read before close() and before the retry can release the loader.
    const double loadTime = double(failed->loadTime());
    const std::string failedUrl = urlOf(*failed);
    // Stop the attempt and drop what it loaded.
    failed->close();

    // With the default maximum of 2, the first failure raises retries_ to 1, the second raises it
    // to 2 and bypasses the caches, and the third falls through to the final failure.
    if (retries_ < maxRetries_) {
        ++retries_;
        record(COUNTER_LOAD_RETRY.withLabel(statisticLabel(failedUrl)), loadTime);
        if (auto signal = serviceRetrySignal()) signal->dispatch();
        if (loader_ != failed) return true;  // a listener of the retry signal took the loader over
        // Only the first urls are compared. After the move urls_ equals retryUrls_, so the next
        // retry stays on them.
        const bool moveToRetryUrls = !retryUrls_.empty() && (urls_.empty() || retryUrls_[0] != urls_[0]);
        // A queue does not start its failed parts again, so a two-part attempt gets a new one.
        if (moveToRetryUrls || !singleLoader(failed.get())) releaseLoader();
        if (moveToRetryUrls) urls_ = retryUrls_;
        // Returns the same loader if it was not released, else a new one built from urls_, which
        // is why the urls are switched first. If the type makes none, the failure becomes final.
        const std::shared_ptr<LoaderItem> next = loader();
        if (next) {
            if (retries_ >= maxRetries_) setBypassCache(*next);
            next->load();
            return true;
        }
    }

    // The loader that failed: the part of a queue that failed, else the single loader.
    const std::string errorUrl = failure.url.empty() ? failedUrl : failure.url;
    const std::string label = statisticLabel(errorUrl);
    const Counter error = COUNTER_LOAD_FAILURE.withLabel(label).withQualifier(hostQualifier(errorUrl));
    record(error, loadTime);
    if (retries_ > 0) record(COUNTER_LOAD_RETRY_FAIL.withLabel(label), loadTime);
    if (services_->registry && services_->registry->handleCriticalNetworkError) {
        services_->registry->handleCriticalNetworkError();
    }
    // Released before the failure is announced, so listeners of onLoadFailed find no stale loader.
    releaseLoader();
    markFailed();
    return false;
}

void BaseResource::handleLoadFailure(const LoadFailure& failure, const std::string& url, std::exception_ptr error) {
    const auto keep = shared_from_this();
    // What the failed attempt received, read before its loader is stopped and released.
    int httpStatus = 0;
    Value delivered = Value::null();
    if (loader_) {
        Loader* single = singleLoader(loader_.get());
        if (single) httpStatus = single->status();
        const ResourceContent::List parts = ResourceContent::listFromLoader(*loader_);
        // A single part is reported as it is, several as an array.
        delivered = parts.size() == 1 ? parts[0] : Value(Array::make(parts));
        // A loader that could make nothing of what arrived (a document that does not parse)
        // still shows the text it received.
        if (single && delivered.isNull() && !single->data().empty()) {
            delivered = Value(std::string(single->data().begin(), single->data().end()));
        }
    } else if (!converting_.empty()) {
        delivered = converting_.size() == 1 ? converting_[0] : Value(Array::make(converting_));
    }
    // Turned into text now, because onFail closes the loader; clearing the value and converting_
    // then lets go of the data before a retry starts.
    const std::string content = json::write(delivered);
    delivered = Value::null();
    converting_.clear();
    deferredConversion_ = false;

    // A handled failure, such as a started retry, ends here, so the report and the uncaught error
    // come only with the final one.
    if (onFail(failure)) return;
    reportInitFailure(url, httpStatus, content);
    if (!error) error = std::make_exception_ptr(Error(failure.describe()));
    errors().onUncaughtError(error);
}

void BaseResource::reportInitFailure(const std::string& url, int httpStatus, const std::string& content) {
    auto details = Object::make();
    details->set("resource", Value(typeName()));
    details->set("url", Value(url));
    details->set("httpStatus", Value(httpStatus));
    details->set("content", Value(content));
    // Falls back to the shared console model when the services carry none.
    const ConsoleModel* console = services_->console ? services_->console.get() : ConsoleModel::instance();
    const std::optional<std::string> trace = ErrorManager::getConsoleTrace(console);
    errors().reportClientError("Base Resource Init Failed", std::nullopt, std::string_view(),
                               trace ? std::optional<std::string_view>(*trace) : std::nullopt, Value(details));
}

void BaseResource::confirmLoaded() {
    const auto keep = shared_from_this();
    isLoaded_ = true;
    std::string joined;
    // Two urls "a" and "b" give "a + b", which becomes the signal's sub-name before listeners run.
    for (std::size_t i = 0; i < urls_.size(); ++i) joined += (i ? " + " : "") + urls_[i];
    onLoadComplete_.setSubName(joined);
    onLoadComplete_.dispatch(keep);
}

void BaseResource::markFailed() {
    const auto keep = shared_from_this();
    // Set before the dispatch, so a listener asking didFail() already gets true.
    didFail_ = true;
    onLoadFailed_.dispatch(keep);
}

void BaseResource::dispose() {
    // Set first, so that nothing triggered by the release can make a new loader through loader().
    disposed_ = true;
    releaseLoader();
    converting_.clear();
    deferredConversion_ = false;
}

uint64_t BaseResource::debugMemUsage() const { throw Error("Unimplemented"); }

}  // namespace lumi
