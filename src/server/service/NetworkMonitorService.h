#pragma once

#include <memory>
#include <optional>

#include "core/service/INetworkMonitor.h"
#include "platform/signal/Signal.h"
#include "platform/value/Value.h"

namespace lumi {

class HttpChannel;
class HttpClient;
class IClock;
class IUrlBuilder;
class Injector;
struct HttpCompleteEvent;
struct HttpErrorEvent;
struct HttpStatusEvent;

// The start-up connectivity probe: a GET of "mobileversion" on a channel of its own, without
// cookies (it neither sends the session's nor keeps one from the answer), so it can run
// before any login and never disturbs the session. It keeps only its last result and status.
//
// Not a game-server service: no retries, no envelope, no halt. The device context starts it
// at start-up and again from the network alert's retry, and reads networkAvailable once
// onResult fires.
class NetworkMonitorService : public INetworkMonitor {
public:
    static constexpr const char* PATH = "mobileversion";

    // `injector` receives the named "staticDataVersion" of an answer that carries one.
    NetworkMonitorService(std::shared_ptr<HttpClient> http, std::shared_ptr<IUrlBuilder> serverUrlBuilder,
                          std::shared_ptr<const IClock> clock, std::weak_ptr<Injector> injector);
    ~NetworkMonitorService() override;
    NetworkMonitorService(const NetworkMonitorService&) = delete;
    NetworkMonitorService& operator=(const NetworkMonitorService&) = delete;

    // Forgets the last result and status and sends a new probe; a probe still in flight is
    // dropped unheard.
    void start() override;

    // The parsed answer with the added field "age" (the wall-clock date it arrived); an empty
    // object after an error or an answer that is no JSON object; none while a probe runs.
    const std::optional<Value>& lastResult() const { return lastResult_; }
    bool hasResult() const override { return lastResult_.has_value(); }
    // The HTTP status of the last probe; -1 before one arrived.
    int lastStatus() const override { return lastStatus_; }
    bool networkAvailable() const override { return lastStatus_ == 200; }
    // Fires when a probe ends, with a result or an error.
    Signal<>& onResult() override { return onResult_; }
    // The result's "version" as text; none without one.
    std::optional<std::string> serverVersion() const override;

private:
    void onStatus(const HttpStatusEvent& event);
    void onComplete(const HttpCompleteEvent& event);
    void onError(const HttpErrorEvent& event);
    void finish(Value result);

    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<IUrlBuilder> serverUrlBuilder_;
    std::shared_ptr<const IClock> clock_;
    std::weak_ptr<Injector> injector_;
    std::unique_ptr<HttpChannel> channel_;
    std::optional<Value> lastResult_;
    int lastStatus_ = -1;
    Signal<> onResult_;
};

}  // namespace lumi
