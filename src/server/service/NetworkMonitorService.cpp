/*
 * Probes the server with one GET per start() and turns its ending into a stored result and a
 * signal. start() clears the old outcome, wires a fresh channel to the private handlers and sends.
 * The status event only records the code; completion, an error or a failed send goes through
 * finish(). Availability rests on the status alone, so a 200 whose body is no JSON object still
 * counts as available, with an empty result.
 */
#include "server/service/NetworkMonitorService.h"

#include "core/record/Coercion.h"
#include "platform/http/HttpChannel.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/json/JsonReader.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/StaticDataVersion.h"

namespace lumi {

NetworkMonitorService::NetworkMonitorService(std::shared_ptr<HttpClient> http,
                                             std::shared_ptr<IUrlBuilder> serverUrlBuilder,
                                             std::shared_ptr<const IClock> clock, std::weak_ptr<Injector> injector)
    : http_(std::move(http)),
      serverUrlBuilder_(std::move(serverUrlBuilder)),
      clock_(std::move(clock)),
      injector_(std::move(injector)) {}

// Defined here because the header only declares HttpChannel, and destroying the unique_ptr needs
// the complete type.
NetworkMonitorService::~NetworkMonitorService() = default;

void NetworkMonitorService::start() {
    lastResult_.reset();
    lastStatus_ = -1;
    HttpRequest request = serverUrlBuilder_->buildUrlRequest(PATH);
    request.method = HttpMethod::Get;
    request.useCookies = false;

    // A new channel each time: whatever the last one still carries is dropped with it.
    channel_ = http_->openChannel();
    HttpChannel::Handlers handlers;
    handlers.onStatus = [this](const HttpStatusEvent& e) { onStatus(e); };
    handlers.onComplete = [this](const HttpCompleteEvent& e) { onComplete(e); };
    handlers.onIoError = [this](const HttpErrorEvent& e) { onError(e); };
    handlers.onSecurityError = [this](const HttpErrorEvent& e) { onError(e); };
    channel_->setHandlers(std::move(handlers));
    // When send throws, finish() runs inside start(), so onResult can fire before start() returns.
    try {
        channel_->send(request);
    } catch (const std::exception&) {
        // An address the channel cannot send to is a probe that failed.
        finish(Value(Object::make()));
    }
}

void NetworkMonitorService::onStatus(const HttpStatusEvent& event) { lastStatus_ = event.status; }

void NetworkMonitorService::onError(const HttpErrorEvent&) { finish(Value(Object::make())); }

void NetworkMonitorService::onComplete(const HttpCompleteEvent& event) {
    // The raw bytes are parsed only when the body is marked as bytes and they are present;
    // otherwise the text is.
    const json::ParseResult parsed = event.format == HttpBodyFormat::Bytes && event.bytes
                                         ? json::parse(std::span<const uint8_t>(event.bytes->bytes))
                                         : json::parse(event.text);
    const auto object = parsed.ok() ? parsed.value.asObject() : nullptr;
    // An answer that is no JSON object tells nothing about the server: an error like any other.
    if (!object) {
        finish(Value(Object::make()));
        return;
    }
    object->set("age", Value(Date{static_cast<double>(clock_->wallClockMs())}));
    if (object->has("staticDataVersion")) {
        // Mapped before finish(), so a listener of onResult already finds the version. If the
        // injector is gone, only this step is skipped.
        if (auto injector = injector_.lock()) mapStaticDataVersion(*injector, object->get("staticDataVersion"));
    }
    finish(parsed.value);
}

std::optional<std::string> NetworkMonitorService::serverVersion() const {
    const auto object = lastResult_ ? lastResult_->asObject() : nullptr;
    const Value version = object ? object->get("version") : Value();
    if (version.isNullish()) return std::nullopt;
    return Coercion::toText(version);
}

void NetworkMonitorService::finish(Value result) {
    // Stored before the signal, since listeners read the result from this object.
    lastResult_ = std::move(result);
    onResult_.dispatch();
}

}  // namespace lumi
