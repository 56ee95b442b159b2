// Server answers through the whole request layer: the first byte picks the HTTP status, the
// Content-Type and the channel's body format; the rest is the body. Whatever arrives, the
// service must decode or report it, never crash, and end idle or waiting for a retry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/ConsoleModel.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/error/IClientErrorReporter.h"
#include "platform/clock/FrameClock.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Object.h"
#include "server/model/LoginModel.h"
#include "server/model/VersionModel.h"
#include "server/service/BaseService.h"
#include "server/service/ServerUrlBuilder.h"
#include "server/service/ServiceRegistry.h"

using namespace lumi;

namespace {

// Sends one request through BaseService and HttpClient, whose transport gives a scripted answer,
// and traps if the service ends up busy with no retry pending. The answer has to be scripted
// before the send. After it the test drives the http client, the timers and the frame clock once
// each, in that order, and only then judges the service's state. Success and failure callbacks do
// nothing, since only the final state counts.
struct QuietReporter : IClientErrorReporter {
    void reportClientError(const std::string&, const std::string&, const std::string&, const std::optional<std::string>&,
                           const Value&) override {}
};

// Makes retryPending callable from the test and passes a decoded answer straight on as success, so
// no game logic comes between the request layer and the check.
class FuzzService : public BaseService {
public:
    using BaseService::BaseService;
    using BaseService::retryPending;
    void send(bool amf) {
        Value data = Value(Object::make());
        if (amf) data.asObject()->set("responseEncoding", "application/x-amf");
        requestURL("slots/dospin", data, HttpMethod::Post, {}, [](const std::vector<Value>&) {},
                   [](const std::vector<Value>&) {});
    }

protected:
    void handleLoadComplete(const Value& decoded) override { dispatchSuccess({decoded}); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint8_t control = data[0];
    // 200 fills four of the eight slots, so half of the control values give a successful status.
    static const int statuses[] = {200, 200, 200, 200, 401, 404, 500, 503};
    // The empty entry stands for an answer without a Content-Type header.
    static const char* types[] = {"application/json", "application/x-amf", "APPLICATION/X-AMF; q=1", ""};

    auto fake = std::make_unique<FakeHttpTransport>();
    // Taken before the move, because the client then owns the transport; the pointer is good only
    // while the transport lives.
    FakeHttpTransport* transport = fake.get();
    auto http = std::make_shared<HttpClient>(std::move(fake));
    auto clock = std::make_shared<FakeClock>();
    auto timers = std::make_shared<WallClockTimers>(*clock);
    auto frameClock = std::make_shared<FrameClock>();
    auto scheduler = std::make_shared<BaseProcessManager>(frameClock);
    auto login = std::make_shared<LoginModel>();
    login->serverUrl = "http://game.test/";
    login->userId = "u";
    auto log = std::make_shared<ConsoleModel>();

    ServiceDependencies deps;
    deps.http = http;
    deps.timers = timers;
    deps.clock = clock;
    deps.scheduler = scheduler;
    deps.registry = std::make_shared<ServiceRegistry>();
    deps.registry->contextId = "ctx";
    deps.serverUrlBuilder = std::make_shared<ServerUrlBuilder>(login, log, ServerUrlBuilder::Settings{"1.0.0", "", false, {}, [] { return 0.5; }});
    deps.loginModel = login;
    deps.log = log;
    deps.errors = std::make_shared<QuietReporter>();
    deps.versionModel = std::make_shared<VersionModel>();
    deps.appVersion = "1.0.0";

    FakeHttpAnswer answer;
    // A control byte of 44 gives 44 & 7 = 4, status 401; 44 >> 3 = 5 and 5 & 3 = 1,
    // application/x-amf; and bit 5 is set, so send adds the responseEncoding entry.
    answer.status = statuses[control & 7];
    const char* type = types[(control >> 3) & 3];
    if (*type) answer.headers.push_back({"Content-Type", type});
    answer.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    transport->script(answer);

    FuzzService service(deps);
    service.send((control >> 5) & 1);
    http->poll();
    timers->poll();
    frameClock->advanceTime(1.0 / 60);
    // The fake clock is not moved here, so a retry due later is still pending at this point; that
    // and being idle are the two accepted ends.
    if (service.isProcessing() && !service.retryPending()) __builtin_trap();
    return 0;
}
