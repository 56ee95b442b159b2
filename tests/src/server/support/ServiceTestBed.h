/*
 * Gives service tests a complete set of dependencies whose network answers and clocks the test
 * controls. A test scripts answers, makes a service from dependencies(), sends a request and calls
 * frame() to let the answer through; advance() moves the wall clock for time-outs and retries.
 * Signals, registry hooks and the callbacks from success() and failure() all write to the one
 * events list, so their relative order can be checked. The bed installs itself in the process-wide
 * serialization context and resets that context when destroyed.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/PlayerEventModel.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/record/ClassRegistry.h"
#include "platform/clock/FrameClock.h"
#include "core/error/ITraceSink.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/value/Object.h"
#include "server/model/LoginModel.h"
#include "server/model/VersionModel.h"
#include "server/serialization/SerializationContext.h"
#include "server/service/BaseService.h"
#include "server/service/ServerUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "server/util/ServerClasses.h"
#include "src/server/support/RecordingConsoleLog.h"
#include "src/server/support/RecordingErrorReporter.h"

namespace lumi::testing {

// A service whose hook and options a test sets, with the protected operations opened up.
class TestService : public BaseService {
public:
    using BaseService::BaseService;

    // Public way into the protected requestURL(), with defaults that let a test give the path
    // alone and get a POST without data or callbacks.
    void request(std::string path, Value data = {}, HttpMethod method = HttpMethod::Post, Value getParams = {},
                 ServiceCallback success = {}, ServiceCallback failure = {}) {
        requestURL(std::move(path), std::move(data), method, std::move(getParams), std::move(success),
                   std::move(failure));
    }

    using BaseService::currentRequestObject;
    using BaseService::dispatchFailure;
    using BaseService::dispatchSuccess;
    using BaseService::loader;
    using BaseService::resetCurrentRequest;
    using BaseService::retry;
    using BaseService::retryAfter;
    using BaseService::retryPending;
    using BaseService::_disposeReponses;
    using BaseService::_maxLoadTimeOverride;

    // These two are what the overridden shouldQueueRequests() and hasStandardResponse() return, so
    // a test can switch them between requests on the same service.
    bool queueing = false;
    bool standard = true;
    // What the hook does with an answer; by default it hands it to the success function.
    std::function<void(TestService&, const Value&)> onAnswer;
    // Copies of the answers the hook saw, as JSON reads them back.
    std::vector<Value> answers;

protected:
    // Records the answer first, then passes it on. With onAnswer set, dispatchSuccess() is not
    // called here, so the hook must call it itself if the success callback is to run.
    void handleLoadComplete(const Value& decoded) override {
        // A copy: the answer itself is emptied once the hook returns.
        answers.push_back(decoded.isString() ? decoded : json::parse(json::write(decoded)).value);
        // The hook gets the live answer, not the copy; anything it wants to keep past its return
        // it has to copy.
        if (onAnswer) onAnswer(*this, decoded);
        else dispatchSuccess({decoded});
    }
    bool shouldQueueRequests() const override { return queueing; }
    bool hasStandardResponse() const override { return standard; }
};

// Everything a service needs, scripted: a fake transport, a wall clock and a frame clock moved
// by hand, and one ordered list of what happened (signals, hooks, callbacks).
class ServiceTestBed {
public:
    // A scripted fake transport unless the test brings a real one.
    explicit ServiceTestBed(std::unique_ptr<IHttpTransport> realTransport = nullptr) {
        registerServerClasses(ClassRegistry::shared());
        // The shared context now refers to a member of this bed, which is why the destructor
        // resets it before the member goes away.
        SerializationContext::shared().setTraceSink(mapperTrace);
        if (realTransport) {
            http = std::make_shared<HttpClient>(std::move(realTransport));
        } else {
            auto fake = std::make_unique<FakeHttpTransport>();
            // The plain pointer is taken before the client becomes the owner, since the unique_ptr
            // is empty after the move. It stays usable as long as the client lives.
            transport = fake.get();
            http = std::make_shared<HttpClient>(std::move(fake));
        }
        timers = std::make_shared<WallClockTimers>(*clock);
        login->serverUrl = "http://game.test/";
        ServerUrlBuilder::Settings settings;
        settings.appVersion = "1.12.33";
        // A fixed number in place of a random one keeps the built URLs the same from run to run.
        settings.random = [] { return 0.5; };
        urlBuilder = std::make_shared<ServerUrlBuilder>(login, log, settings);
        signals.stopProcessingActions->add([this](const ValueList&) { events.push_back("StopProcessingActions"); });
        signals.serviceRetry->add([this](const ValueList&) { events.push_back("ServiceRetrySignal"); });
        signals.gameInteractive->add([this](const ValueList&) { events.push_back("GameInteractiveSignal"); });
        // The hooks get a "hook" prefix, which tells them apart from signals in the events list.
        registry->handleCriticalNetworkError = [this] { events.push_back("hook critical"); };
        registry->handleUnauthorized = [this] { events.push_back("hook unauthorized"); };
        registry->handleVersionUpdate = [this] { events.push_back("hook version"); };
    }

    ~ServiceTestBed() { SerializationContext::shared().reset(); }
    // The callbacks above capture this, so a copied bed would have listeners that write to the
    // first one.
    ServiceTestBed(const ServiceTestBed&) = delete;
    ServiceTestBed& operator=(const ServiceTestBed&) = delete;

    // Services made from separate calls share the same clocks, registry, signals and logs, because
    // the members are handed over as shared pointers.
    ServiceDependencies dependencies() {
        ServiceDependencies d;
        d.http = http;
        d.timers = timers;
        d.clock = clock;
        d.scheduler = scheduler;
        d.registry = registry;
        d.serverUrlBuilder = urlBuilder;
        d.loginModel = login;
        d.log = log;
        d.errors = errors;
        d.versionModel = versionModel;
        d.playerEventModel = playerEvents;
        d.signals = signals;
        d.appVersion = "1.12.33";
        return d;
    }

    std::unique_ptr<TestService> makeService() { return std::make_unique<TestService>(dependencies()); }

    // One frame: the network, the wall-clock timers, the delayed calls.
    void frame() {
        // The network comes first, so calls that answer handling schedules are already on the
        // frame clock when it advances at the end. The wall clock itself does not move here; only
        // advance() moves it.
        http->poll();
        timers->poll();
        runDelayedCalls();
    }
    // The frame clock advances: what the services scheduled for the next frame runs.
    void runDelayedCalls() { frameClock->advanceTime(1.0 / 60); }
    // Counts whatever is registered on the frame clock, not just the calls of one service.
    std::size_t pendingDelayedCalls() const { return frameClock->size(); }
    // Wall-clock time passes (no frame runs): only the timers fire.
    void advance(int64_t ms) {
        // The clock moves before the timers are polled, so they see the new time: after
        // advance(5000) on a new bed it reads 1,700,000,005,000.
        clock->advance(ms);
        timers->poll();
    }

    // The arguments go to successArgs in call order, one entry for each success event; failure()
    // below records the name and drops its arguments.
    ServiceCallback success(std::string name) {
        return [this, name](const std::vector<Value>& args) {
            events.push_back("success " + name);
            successArgs.push_back(args);
        };
    }
    ServiceCallback failure(std::string name) {
        return [this, name](const std::vector<Value>&) { events.push_back("failure " + name); };
    }

    // The answer helpers script the fake transport, so they need a bed made without a real one;
    // otherwise transport is null.
    void answerJson(std::string body, int status = 200) {
        FakeHttpAnswer answer;
        answer.status = status;
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = std::move(body);
        transport->script(std::move(answer));
    }
    void answerAmf(std::string bytes, std::string contentType = "application/x-amf") {
        FakeHttpAnswer answer;
        answer.headers = {{"Content-Type", std::move(contentType)}};
        answer.body = std::move(bytes);
        transport->script(std::move(answer));
    }
    // The body repeats the status as HTML, so 503 comes with "<html>503</html>" and not with JSON.
    void answerStatus(int status) {
        FakeHttpAnswer answer;
        answer.status = status;
        answer.headers = {{"Content-Type", "text/html"}};
        answer.body = "<html>" + std::to_string(status) + "</html>";
        transport->script(std::move(answer));
    }
    // The request fails without any HTTP status, unlike answerStatus(), where a server did reply.
    void answerTransportError() {
        FakeHttpAnswer answer;
        answer.failure = HttpErrorEvent{HttpErrorKind::Io, 7, "connection refused"};
        transport->script(std::move(answer));
    }
    // Leaves the request open, for tests that reach a time-out through advance().
    void answerNever() {
        FakeHttpAnswer answer;
        answer.neverAnswers = true;
        transport->script(std::move(answer));
    }

    // Counts from 0 in sending order; at() throws std::out_of_range when fewer requests were sent.
    std::string sentUrl(std::size_t i) const { return transport->sent().at(i).url; }
    std::string sentBody(std::size_t i) const {
        const auto& body = transport->sent().at(i).body;
        return std::string(body.begin(), body.end());
    }
    std::size_t sentCount() const { return transport->sent().size(); }

    // The developer trace of the test and the mapper's, kept instead of written out.
    DebugTraceCapture trace;
    struct MapperTrace : ITraceSink {
        void trace(std::string_view line) override { lines.emplace_back(line); }
        std::vector<std::string> lines;
    } mapperTrace;
    FakeHttpTransport* transport = nullptr;  // none with a real transport
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1'700'000'000'000);
    std::shared_ptr<WallClockTimers> timers;
    // Declared before the scheduler, whose initializer uses it.
    std::shared_ptr<FrameClock> frameClock = std::make_shared<FrameClock>();
    std::shared_ptr<BaseProcessManager> scheduler = std::make_shared<BaseProcessManager>(frameClock);
    std::shared_ptr<ServiceRegistry> registry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<LoginModel> login = std::make_shared<LoginModel>();
    std::shared_ptr<VersionModel> versionModel = std::make_shared<VersionModel>();
    std::shared_ptr<PlayerEventModel> playerEvents = std::make_shared<PlayerEventModel>();
    std::shared_ptr<RecordingConsoleLog> log = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<RecordingErrorReporter> errors = std::make_shared<RecordingErrorReporter>();
    std::shared_ptr<ServerUrlBuilder> urlBuilder;
    // Copying this struct copies shared pointers, so services dispatch the very signals the
    // constructor listens to.
    ServiceSignals signals{std::make_shared<BaseSignal>("StopProcessingActions"), std::make_shared<BaseSignal>("ServiceRetrySignal"),
                           std::make_shared<BaseSignal>("GameInteractiveSignal")};
    std::vector<std::string> events;
    std::vector<std::vector<Value>> successArgs;
};

// Builds an object value in one expression: object({{"name", Value("x")}}) gives an object with
// the single member name.
inline Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [name, value] : members) o->set(name, value);
    return Value(o);
}

}  // namespace lumi::testing
