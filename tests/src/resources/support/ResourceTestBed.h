/*
 * Builds a self-contained world around a resource under test: a set of services filled with fakes
 * and recorders, several of which write to one ordered log. A test makes a resource over the bed,
 * starts its loader, runs frames, and then compares the log, the requests sent, the cache offers
 * or the error reports with what it expects. The recorders hold the log by reference and the retry
 * signal sits in a static slot of BaseResource, so the bed has to outlive what uses it and two
 * beds should not overlap. The free functions at the end build answers for the fake transport.
 */
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/error/IErrorReporter.h"
#include "core/service/IResourceCache.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/audio/AudioTestBed.h"
#include "platform/json/JsonWriter.h"
#include "platform/loading/LoaderTestBed.h"
#include "resources/resources/BaseResource.h"
#include "server/service/ServiceRegistry.h"
#include "server/util/IActivationGate.h"

namespace lumi::testing {

// The application's foreground state, switched by the test; what waits runs on activate().
class FakeActivationGate : public IActivationGate {
public:
    bool isActive() const override { return active; }
    // Queues the function even while active is true, so a caller that does not ask isActive()
    // first still waits for activate().
    void whenActive(std::function<void()> fn) override { waiting.push_back(std::move(fn)); }
    void activate() {
        active = true;
        // The list is moved out before it runs, so a callback that calls whenActive() again lands
        // in the emptied list and waits for the next activate() instead of growing the vector
        // under the loop.
        auto run = std::move(waiting);
        waiting.clear();
        for (auto& fn : run) fn();
    }
    bool active = true;
    std::vector<std::function<void()>> waiting;
};

// Remembers what was offered to the cache: the url and the kind of value.
class RecordingResourceCache : public IResourceCache {
public:
    // Neither callback is invoked here or in update(), so code that waits for one of them gets no
    // answer from this cache.
    void load(const Value&, Callback, Callback) override {}
    void update(const Value&, Callback, Callback) override {}
    const std::optional<std::string>& version() const override { return none_; }
    void setVersion(std::optional<std::string>) override {}
    const std::optional<std::string>& staticDataVersion() const override { return none_; }
    void setStaticDataVersion(std::optional<std::string>) override {}
    std::string getAmfUrl(std::string_view name) const override { return std::string(name); }
    bool hasResource(std::string_view, std::string_view) const override { return false; }
    std::string decorateUrl(std::string_view url) const override { return std::string(url); }
    // An offer is kept as one string, the url, a space and the kind's name; the data itself is not
    // stored.
    void cacheResource(std::string_view url, const Value& data) override {
        offered.push_back(std::string(url) + " " + data.kindName());
    }
    std::string defaultRootCacheLocation() const override { return "cache"; }

    std::vector<std::string> offered;

private:
    // The two version getters return references, so the empty optional has to be a member rather
    // than a temporary.
    std::optional<std::string> none_;
};

// One line per thing a resource told its collaborators, in order, so a test reads the whole
// story of a load: statistics ("stat Load/retry <label> <qualifier> <value>"), "ServiceRetrySignal",
// "critical", "complete", "failed", "report <name> <details>", "uncaught <message>".
struct ResourceLog {
    std::vector<std::string> lines;
    // Copies the matching lines in log order. Searching backwards from position 0 can match only
    // at the start of a line, so "stat Load" finds "stat Load/retry ..." but not a line that holds
    // those words further in.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

class RecordingStatistics : public IStatsController {
public:
    explicit RecordingStatistics(ResourceLog& log) : log_(log) {}
    // A counter field that is not set is written as "-", which keeps the columns in place, and the
    // value is cut to an integer, so 2.9 is logged as 2. The other arguments are dropped.
    void event(const Counter& c, double value, double, bool, double) override {
        log_.lines.push_back("stat " + c.category.value_or("-") + "/" + c.action.value_or("-") + " " +
                             c.label.value_or("-") + " " + c.qualifier.value_or("-") + " " +
                             std::to_string(static_cast<int64_t>(value)));
    }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }

private:
    ResourceLog& log_;
};

// Keeps the reports and the errors handed to the uncaught-error path.
class RecordingResourceErrors : public IErrorReporter {
public:
    explicit RecordingResourceErrors(ResourceLog& log) : log_(log) {}
    void onUncaughtError(std::exception_ptr error) override {
        uncaught.push_back(error);
        // An exception_ptr can be read only by rethrowing it. Whatever does not derive from
        // std::exception has no message to take and is logged as "uncaught ?".
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            log_.lines.push_back(std::string("uncaught ") + e.what());
        } catch (...) {
            log_.lines.push_back("uncaught ?");
        }
    }
    void reportClientError(std::string_view name, std::optional<std::string_view> message,
                           std::optional<std::string_view> stackTrace, std::optional<std::string_view> consoleTrace,
                           const Value& details) override {
        // The views are copied into owned strings because the report outlives the call, and an
        // absent text stays nullopt, distinct from an empty one. The log line gets the name alone;
        // tests that need the message, traces or details read them from reports.
        reports.push_back({std::string(name), message ? std::optional<std::string>(std::string(*message)) : std::nullopt,
                           stackTrace ? std::optional<std::string>(std::string(*stackTrace)) : std::nullopt,
                           consoleTrace ? std::optional<std::string>(std::string(*consoleTrace)) : std::nullopt,
                           details});
        log_.lines.push_back("report " + std::string(name));
    }

    struct Report {
        std::string name;
        std::optional<std::string> message, stackTrace, consoleTrace;
        Value details;
    };
    std::vector<Report> reports;
    std::vector<std::exception_ptr> uncaught;

private:
    ResourceLog& log_;
};

// Resources over the loaders' test bed (fake transport, folders in memory, a clock that moves
// 100 ms a frame), a mixer on the null audio backend, and recording collaborators. The
// "ServiceRetrySignal" is installed while the bed lives.
struct ResourceTestBed {
    // Fills the one services object that make() passes to each resource. The lambdas capture this,
    // so the bed must stay where it was built for as long as they can be called.
    ResourceTestBed() {
        loading.context->policy().trustUrl("http://cdn.vantrelgames.com/");
        loading.context->policy().trustUrl("http://CDN2.VANTRELGAMES.COM/");
        services->cache = cache;
        services->loaders = loading.context;
        services->mixer = audio.mixer;
        services->activation = gate;
        services->statistics = statistics;
        services->registry = registry;
        services->addBytesLoaded = [this](double bytes) { bytesLoaded += bytes; };
        services->errors = errors;
        services->graphics = graphics;
        services->images = loading.images;
        services->fonts = fonts;
        graphics->created("test driver");
        registry->handleCriticalNetworkError = [this] { log.lines.push_back("critical"); };
        retrySignal->add([this](const ValueList&) { log.lines.push_back("ServiceRetrySignal"); });
        BaseResource::setServiceRetrySignal(retrySignal);
    }
    // Empties the static slot again, so a later test does not dispatch a signal whose listener
    // points into a destroyed bed.
    ~ResourceTestBed() { BaseResource::setServiceRetrySignal({}); }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The loaders step first and the mixer then runs for the same length of time, which
            // keeps both in step: frame(3) gives the audio three times FRAME_MS.
            loading.frame();
            audio.run(LoaderTestBed::FRAME_MS);
        }
    }

    // A resource of type T over the bed, its signals written to the log.
    template <typename T>
    std::shared_ptr<T> make(std::vector<std::string> urls, std::vector<std::string> retryUrls = {}) {
        auto resource = std::make_shared<T>(services);
        resource->setUrls(std::move(urls));
        resource->setRestoreComplete(restoreComplete);
        resource->setRetryUrls(std::move(retryUrls));
        // The listeners are attached before the resource is handed out, so the log holds its
        // outcome from the first load on. Nothing is loaded until start() is called.
        watch(*resource);
        return resource;
    }
    void watch(IResource& resource) {
        resource.onLoadComplete().add([this](const std::shared_ptr<IResource>&) { log.lines.push_back("complete"); });
        resource.onLoadFailed().add([this](const std::shared_ptr<IResource>&) { log.lines.push_back("failed"); });
    }
    // Puts the resource's loader to work, as the manager's queue does.
    template <typename T>
    void start(T& resource) {
        auto loader = resource.loader();
        // A failed ASSERT returns from start() alone: the test is marked as failed, but its own
        // body carries on.
        ASSERT_TRUE(loader);
        loader->load();
    }
    // Frames until the log holds a line starting with the prefix, at most `limit`.
    bool runUntil(const std::string& prefix, int limit = 50) {
        // The log is checked before each frame, so a matching line already there, even one left by
        // an earlier load, returns true without running a frame. The default limit allows 50
        // frames, 5 seconds at 100 ms each, and the last of them is checked after the loop.
        for (int i = 0; i < limit; ++i) {
            if (!log.only(prefix).empty()) return true;
            frame();
        }
        return !log.only(prefix).empty();
    }
    // The requests that reached the transport, by url, with whether they asked for a fresh copy.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& sent : loading.fake->sent()) {
            // A request with the header Cache-Control: no-cache is listed as its url followed by "
            // fresh"; other requests are listed by url alone. Name and value are compared exactly,
            // including case.
            bool fresh = false;
            for (const auto& h : sent.headers)
                if (h.name == "Cache-Control" && h.value == "no-cache") fresh = true;
            out.push_back(sent.url + (fresh ? " fresh" : ""));
        }
        return out;
    }

    LoaderTestBed loading;
    AudioTestBed audio;
    // Declared ahead of the recorders below because their constructors bind a reference to it;
    // members are built in declaration order and destroyed in reverse.
    ResourceLog log;
    double bytesLoaded = 0;
    std::shared_ptr<RecordingResourceCache> cache = std::make_shared<RecordingResourceCache>();
    std::shared_ptr<FakeActivationGate> gate = std::make_shared<FakeActivationGate>();
    std::shared_ptr<RecordingStatistics> statistics = std::make_shared<RecordingStatistics>(log);
    std::shared_ptr<RecordingResourceErrors> errors = std::make_shared<RecordingResourceErrors>(log);
    std::shared_ptr<ServiceRegistry> registry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<BaseSignal> retrySignal = std::make_shared<BaseSignal>("ServiceRetrySignal");
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<BitmapFontRegistry> fonts = std::make_shared<BitmapFontRegistry>();
    std::shared_ptr<CountedSignal> restoreComplete = std::make_shared<CountedSignal>(0, "RestoreCompleteSignal");
    std::shared_ptr<ResourceServices> services = std::make_shared<ResourceServices>();
};

// The body comes before the headers here, the reverse of the struct's order, so that the headers
// can be left out.
inline FakeHttpAnswer answer(int status, std::string body, std::vector<HttpHeader> headers = {}) {
    return FakeHttpAnswer{status, std::move(headers), std::move(body)};
}

inline FakeHttpAnswer transportFailure() {
    FakeHttpAnswer a;
    // Setting failure is what makes this a transport error; the status keeps its default, as no
    // HTTP response arrived.
    a.failure = HttpErrorEvent{HttpErrorKind::Io, 7, "connection refused"};
    return a;
}

}  // namespace lumi::testing
