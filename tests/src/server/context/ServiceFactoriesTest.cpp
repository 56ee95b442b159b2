/*
 * Checks the factories that build the real player, account, login and picture services from the
 * injector, and that the services find each other through it. The fixture starts a server context
 * over a fake transport and binds the player model, storage and message box signal that the
 * services need. A test then queues answers, calls a service, and lets network() deliver the
 * replies. What it checks is mostly the effect on another object: the shared player model, a named
 * signal, or a second service.
 */
#include "server/context/ServiceFactories.h"

#include "src/core/context/SceneGameContextFixture.h"

#include "core/error/ErrorManager.h"
#include "core/model/MessageBoxData.h"
#include "core/service/NullPromotionsService.h"
#include "core/service/ViralServiceSelector.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/ServerStartupBindings.h"
#include "server/context/SingleInstance.h"
#include "server/controller/StatsController.h"
#include "server/model/LoginModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/serialization/SerializationContext.h"
#include "server/service/EncryptedStorage.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/ImageUploadService.h"
#include "server/service/LoginService.h"
#include "server/service/PlayerService.h"
#include "server/service/ServiceRegistry.h"
#include "server/service/UploadProfilePicService.h"
#include "server/service/VTGService.h"
#include "src/server/support/SentForm.h"
#include "support/FakeEncryptedByteStore.h"

namespace lumi {
namespace {

class ServiceFactoriesTest : public SceneGameContextTest {
protected:
    void SetUp() override {
        SceneGameContextTest::SetUp();
        auto fake = std::make_unique<FakeHttpTransport>();
        transport = fake.get();
        ContextRuntime rt = runtime();
        rt.http = std::make_shared<HttpClient>(std::move(fake));
        rt.timers = std::make_shared<WallClockTimers>(clock);
        rt.capabilities = "OS=Linux";
        context = std::make_shared<DeviceLikeContext>(root, rt, false);
        addServerStartupBindings(*context);
        // These mappings stand in for what the application would bind itself. They are made in a
        // startup step so that they exist before any of the factories below is asked for a
        // service.
        context->addStepBinder("startup1", [this](SceneGameContext& c) {
            Injector& in = *c.injector();
            in.mapValue("vtgDevice", Value("dev-1"));
            in.mapValue("subPlatform", Value("GOOGLE_PLAY"));
            in.mapInstance<PlayerModel>(player);
            // The real EncryptedStorage runs over a fake byte store, so its own logic stays in
            // play without touching the device.
            in.mapInstance<IEncryptedStorage>(std::make_shared<EncryptedStorage>(bytes));
            in.mapInstance(messageBox);
        });
        context->startup();
        frame();
        Injector& in = *context->injector();
        singleInstance<LoginModel>(in)->serverUrl = "http://game.test/";
        // Bound as singletons so that the account service and the tests reach the same player
        // service. The lambdas name the interface as return type, since the factories return the
        // concrete class.
        in.mapSingletonFactory<IPlayerService>([](Injector& i) -> std::shared_ptr<IPlayerService> { return makePlayerService(i); });
        in.mapSingletonFactory<IVTGService>([](Injector& i) -> std::shared_ptr<IVTGService> { return makeVTGService(i); });
    }
    void TearDown() override {
        context.reset();
        ErrorManager::setCurrent(nullptr);
        SerializationContext::shared().reset();
        SceneGameContextTest::TearDown();
    }
    // Queues one answer for a coming request. Queue it before the call that sends the request.
    void answer(std::string body) {
        FakeHttpAnswer a;
        a.headers = {{"Content-Type", "application/json"}};
        a.body = std::move(body);
        transport->script(std::move(a));
    }
    // Brings in the replies: poll() hands finished answers to the services, and the frame after it
    // runs whatever they left for the next frame.
    void network() {
        context->injector()->get<HttpClient>()->poll();
        frame();
    }

    FakeHttpTransport* transport = nullptr;
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<testing::FakeEncryptedByteStore> bytes = std::make_shared<testing::FakeEncryptedByteStore>();
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
};

TEST_F(ServiceFactoriesTest, the_account_service_made_from_the_container_logs_in_and_hands_the_player_on) {
    Injector& in = *context->injector();
    auto vtg = std::dynamic_pointer_cast<VTGService>(in.get<IVTGService>());
    ASSERT_TRUE(vtg);
    // Two sources meet in this query: the subplatform is the value mapped in step 1, and flashInfo
    // is the runtime's capabilities string, OS=Linux.
    EXPECT_EQ(vtg->platformQuery(), "?vtg_source=android&subplatform=GOOGLE_PLAY&flashInfo=OS=Linux");
    in.mapValue("kxSrc", Value("push"));  // after the service was made: read at the request
    // The account reply carries three things that end up in different places: the login state in
    // the account service, the player's name in the player model, and the session start, 1000, in
    // the statistics service.
    answer(R"({"status":"OK","userId":"31","sessionStartTime":1000,"player":{"firstName":"Eve"}})");
    answer("otl-1");
    vtg->createGuestUserAccount("ct", "Guest", std::nullopt);
    // The transport keeps the body as bytes, so it is copied into a string before the form fields
    // are read.
    const std::string body(transport->sent().at(0).body.begin(), transport->sent().at(0).body.end());
    EXPECT_EQ(testing::formField(body, "vtgDevice"), std::optional<std::string>("dev-1"));
    EXPECT_EQ(testing::formField(body, "kxSrc"), std::optional<std::string>("push"));
    network();
    EXPECT_TRUE(vtg->isLoggedIn());
    EXPECT_EQ(player->firstName(), std::optional<std::string>("Eve")) << "through the bound player service";
    EXPECT_EQ(in.get<StatsController>()->startTime(), 1000);
    EXPECT_EQ(in.get<ServiceRegistry>()->services().size(), 3u) << "statistics, player and account services";

    auto login = makeLoginService(in);
    answer(R"({"status":"OK"})");
    // Only the login service is called, yet the account service must end up signed out, so the
    // login service has to reach it through the IVTGService binding.
    login->logout();
    network();
    EXPECT_FALSE(vtg->isLoggedIn()) << "the social login service signs out the bound account service";
}

TEST_F(ServiceFactoriesTest, the_player_service_made_from_the_container_dispatches_the_contexts_signals) {
    Injector& in = *context->injector();
    EXPECT_TRUE(std::dynamic_pointer_cast<ViralServiceSelector>(in.get<IViralService>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<NullPromotionsService>(in.get<IPromotionsService>()));
    auto service = std::dynamic_pointer_cast<PlayerService>(in.get<IPlayerService>());
    ASSERT_TRUE(service);
    int initialized = 0;
    // Both listeners are attached before the claim, because they count dispatches made while the
    // reply is handled.
    in.get<BaseSignal>("InitializePlayerSettingsSignal")->add([&](const ValueList&) { ++initialized; });
    std::vector<std::string> boxes;
    messageBox->add([&](const ValueList& v) { boxes.push_back(v.at(0).asHost<MessageBoxData>()->title); });
    // One reply has to cause three effects: a message box titled "SUPER!", one dispatch of
    // InitializePlayerSettingsSignal, and xp 5 in the bound player model.
    answer(R"({"status":"OK","ticketId":"T","rewardAmount":10,"player":{"xp":5}})");
    service->claimRewardTicket("T");
    network();
    EXPECT_EQ(boxes, std::vector<std::string>{"SUPER!"});
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(player->xp(), 5);
}

TEST_F(ServiceFactoriesTest, the_profile_picture_service_hears_the_containers_upload_service) {
    Injector& in = *context->injector();
    // Has to be bound before the profile picture service is made, since that service subscribes to
    // the upload service it finds in the injector.
    in.mapSingletonFactory<ImageUploadService>([](Injector& i) { return makeImageUploadService(i); });
    // Not read again, but it has to stay in scope: it is the listener that answers the upload
    // signal.
    auto profile = makeUploadProfilePicService(in);
    const auto upload = in.get<ImageUploadService>();
    ASSERT_TRUE(upload);
    answer(R"({"status":"OK"})");
    // No picture is uploaded; the success signal is dispatched by hand. The profile service must
    // react at once by sending its request, so the answer is already queued.
    upload->imageUploadSuccessSignal()->dispatch(Value("pics/p-1.jpg"));
    ASSERT_EQ(transport->sent().size(), 1u);
    // No resource manager yet: the asset URL builder's URL, first attempt.
    const std::string expected = in.get<IUrlBuilder>("assetUrlBuilder")->buildUrl("pics/p-1.jpg", {}, 0);
    const auto& body = transport->sent()[0].body;
    EXPECT_EQ(testing::formField(std::string(body.begin(), body.end()), "profileUrl"), expected);
    network();
    // The new picture address must be in the bound player model once the server's OK has been
    // delivered.
    EXPECT_EQ(player->imageUrl(), expected);
}

}  // namespace
}  // namespace lumi
