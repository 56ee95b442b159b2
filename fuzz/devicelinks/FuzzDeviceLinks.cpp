// The outside texts the device link services take in: the first byte picks a link (its query
// read, then taken in as a received link) or a push notification's payload; the rest is the
// text. Whatever arrives, the services keep at most one record, hand it to the waiting
// callback and never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/model/DeepLinkData.h"
#include "core/model/PushNotificationData.h"
#include "core/schedule/BaseProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/native/common/NativePump.h"
#include "platform/native/push/FakePushNotifications.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "server/model/LoginModel.h"
#include "server/model/VersionModel.h"
#include "server/service/ServerUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "social/service/MobileDeepLinkService.h"
#include "social/service/MobilePushNotificationService.h"

using namespace lumi;

namespace {

// Drives the deep link and push notification services with one text per run and traps when their
// answers break a rule. The entry point builds fresh dependencies, backs the services' stored
// values with one local string, then takes one of two branches by the low bit of the first byte.
// In both, the callback is registered before the text arrives, and a counter records how often it
// was called.
struct QuietReporter : IClientErrorReporter {
    void reportClientError(const std::string&, const std::string&, const std::string&, const std::optional<std::string>&,
                           const Value&) override {}
};

// The login model goes to both the URL builder and deps, so they share the server URL set here.
// The fixed 0.5 and version texts keep a run repeatable for the same input.
ServiceDependencies dependencies() {
    auto clock = std::make_shared<FakeClock>();
    auto login = std::make_shared<LoginModel>();
    login->serverUrl = "http://game.test/";
    auto log = std::make_shared<ConsoleModel>();
    ServiceDependencies deps;
    deps.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    deps.timers = std::make_shared<WallClockTimers>(*clock);
    deps.clock = clock;
    deps.scheduler = std::make_shared<BaseProcessManager>(std::make_shared<FrameClock>());
    deps.registry = std::make_shared<ServiceRegistry>();
    deps.serverUrlBuilder =
        std::make_shared<ServerUrlBuilder>(login, log, ServerUrlBuilder::Settings{"1.0.0", "", false, {}, [] { return 0.5; }});
    deps.loginModel = login;
    deps.log = log;
    deps.errors = std::make_shared<QuietReporter>();
    deps.versionModel = std::make_shared<VersionModel>();
    deps.appVersion = "1.0.0";
    return deps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Without a first byte, data[0] would read past the input and size - 1 would wrap around.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The lambdas below hold this by reference, so it is declared before the services and outlives
    // them.
    std::string source;
    NamedValues values;
    values.read = [&](const std::string&) -> std::optional<std::string> {
        if (source.empty()) return std::nullopt;
        return source;
    };
    // An empty source means nothing is stored, so an empty value is kept as "-" to stay distinct
    // from one never written.
    values.write = [&](const std::string&, const std::string& value) { source = value.empty() ? "-" : value; };
    int answers = 0;

    // Bit 0 picks the service and bit 1 the push event: 2 gives a link, 1 a NOTIFICATION_SELECTED,
    // 3 a NOTIFICATION.
    if ((data[0] & 1) == 0) {
        const auto pairs = MobileDeepLinkService::getParamObject(text);
        if (pairs && text.find('?') == std::string::npos) __builtin_trap();
        MobileDeepLinkService links(dependencies(), nullptr, values);
        links.getDeepLinkData([&](const std::shared_ptr<DeepLinkData>&) { ++answers; });
        links.setDeepLinkData(text);
        // The repeat checks that the callback is used up by its first answer: the count must be
        // exactly 1, even for a text with no query.
        links.setDeepLinkData(text);
        if (answers != 1) __builtin_trap();
        if (pairs && pairs->count("ticketId") && !links.deepLinkData()) __builtin_trap();
        return 0;
    }

    auto pump = std::make_shared<NativePump>();
    auto push = std::make_shared<FakePushNotifications>(NativeWiring{pump, [](const NativeProblem&) {}});
    MobilePushNotificationService service(dependencies(), push, nullptr, values);
    service.init();
    service.getPushData([&](const std::shared_ptr<PushNotificationData>&) { ++answers; });
    push->raiseLater({std::string((data[0] & 2) ? PushEvents::NOTIFICATION : PushEvents::NOTIFICATION_SELECTED), text});
    pump->pump();
    // Read only after pump() has run. Zero is allowed here, unlike for links, since a payload may
    // give no record.
    if (answers > 1) __builtin_trap();
    return 0;
}
