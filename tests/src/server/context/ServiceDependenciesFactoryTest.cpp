/*
 * Checks that makeServiceDependencies fills a service's dependency bundle from the injector. Each
 * collaborator must be the shared one, so that services built separately still meet in one
 * registry, one login model and one HTTP client. The fixture starts a full server context over a
 * fake transport, and the tests compare the bundle with the injector or send a request through a
 * small probe service. The last test follows an error report out through the same client.
 */
#include "server/context/ServiceDependenciesFactory.h"

#include "src/core/context/SceneGameContextFixture.h"

#include "core/error/ErrorManager.h"
#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/model/PlayerEventModel.h"
#include "core/schedule/ProcessManager.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/ServerStartupBindings.h"
#include "server/model/LoginModel.h"
#include "server/model/VersionModel.h"
#include "server/serialization/SerializationContext.h"
#include "server/service/BaseService.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {
namespace {

class ProbeService : public BaseService {
public:
    using BaseService::BaseService;
    // Lets a test send a bare request through BaseService, without the behaviour of a real service
    // on top.
    void send(std::string path) { requestURL(std::move(path)); }
};

class ServiceDependenciesFactoryTest : public SceneGameContextTest {
protected:
    void SetUp() override {
        SceneGameContextTest::SetUp();
        auto fake = std::make_unique<FakeHttpTransport>();
        // Taken before the transport is moved into the client, which owns it from then on.
        transport = fake.get();
        ContextRuntime rt = runtime();
        rt.http = std::make_shared<HttpClient>(std::move(fake));
        rt.timers = std::make_shared<WallClockTimers>(clock);
        rt.capabilities = "OS=Linux&V=1";
        context = std::make_shared<DeviceLikeContext>(root, rt, false);
        addServerStartupBindings(*context);
        context->startup();
        frame();
    }
    void TearDown() override {
        // The context goes first, while the process-wide error manager and serialization context
        // that its startup wired up still exist; those are cleared afterwards so nothing carries
        // over to the next test.
        context.reset();
        ErrorManager::setCurrent(nullptr);
        SerializationContext::shared().reset();
        SceneGameContextTest::TearDown();
    }

    FakeHttpTransport* transport = nullptr;
};

TEST_F(ServiceDependenciesFactoryTest, a_service_is_built_from_the_containers_shared_collaborators) {
    Injector& in = *context->injector();
    // Mapped after startup but before the bundle is made, so the factory has to read the versions
    // when called. The two differ in the last digit, so swapping appVersion and version would fail
    // the checks below.
    in.mapValue("appVersion", Value("1.12.33"));
    in.mapValue("version", Value("1.12.34"));
    const ServiceDependencies d = makeServiceDependencies(in);
    EXPECT_EQ(d.http, in.get<HttpClient>());
    EXPECT_EQ(d.timers, in.get<WallClockTimers>());
    // The clock is a member of the fixture, so its address is compared and not a shared pointer.
    EXPECT_EQ(d.clock.get(), &clock);
    EXPECT_EQ(d.scheduler, in.get<ProcessManager>());
    EXPECT_EQ(d.registry, in.get<ServiceRegistry>());
    EXPECT_EQ(d.serverUrlBuilder, in.get<IUrlBuilder>("serverUrlBuilder"));
    EXPECT_EQ(d.loginModel, in.get<LoginModel>());
    EXPECT_EQ(d.log, in.get<ConsoleModel>());
    EXPECT_EQ(d.errors, in.get<IClientErrorReporter>());
    EXPECT_EQ(d.versionModel, in.get<VersionModel>());
    EXPECT_EQ(d.playerEventModel, in.get<PlayerEventModel>());
    EXPECT_EQ(d.signals.stopProcessingActions, in.get<BaseSignal>("StopProcessingActions"));
    EXPECT_EQ(d.signals.serviceRetry, in.get<BaseSignal>("ServiceRetrySignal"));
    EXPECT_EQ(d.signals.gameInteractive, in.get<BaseSignal>("GameInteractiveSignal"));
    EXPECT_FALSE(d.activation) << "no shell in this runtime";
    EXPECT_FALSE(d.browser);
    EXPECT_TRUE(d.addBytesLoaded);
    EXPECT_EQ(d.appVersion, "1.12.33");
    EXPECT_EQ(d.version, std::optional<std::string>("1.12.34"));

    const ServiceDependencies again = makeServiceDependencies(in);
    EXPECT_EQ(again.registry, d.registry) << "one registry for every service of the application";
    EXPECT_EQ(again.loginModel, d.loginModel);
}

TEST_F(ServiceDependenciesFactoryTest, a_service_so_built_joins_the_registry_and_sends_on_the_shared_client) {
    Injector& in = *context->injector();
    ServiceDependencies d = makeServiceDependencies(in);
    // The login model is shared, so the address set here is the one the URL builder reads. It has
    // to be set before d is moved into the service, as d must not be read after that.
    d.loginModel->serverUrl = "https://game.test/";
    ProbeService service(std::move(d));
    // Construction alone puts the service in the registry, which lists raw pointers. The service
    // is a local and so is destroyed before TearDown drops the context.
    EXPECT_EQ(in.get<ServiceRegistry>()->services(), std::vector<BaseService*>{&service});
    service.send("common/playerData");
    // No poll or frame has run: the request must reach the transport within send().
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "https://game.test/common/playerData");
}

TEST_F(ServiceDependenciesFactoryTest, error_reports_go_out_on_the_shared_client_without_cookies) {
    // No poster is set here. Startup has already connected the current manager to the shared
    // client, and the test adds only the address.
    ErrorManager::current().setReportURL("https://game.test/common/reportError");
    FakeHttpAnswer ok;
    ok.body = "ok";
    transport->script(ok);
    ErrorManager::current().reportClientError("Boom", "broke", "at somewhere", std::nullopt);
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "https://game.test/common/reportError");
    EXPECT_FALSE(transport->sent()[0].useCookies);
}

}  // namespace
}  // namespace lumi
