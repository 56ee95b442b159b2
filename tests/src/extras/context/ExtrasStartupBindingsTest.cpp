/*
 * Starts a whole game context with the server and extras bindings added and checks what can then
 * be looked up in it. Each test fills a runtime with a fake HTTP transport and timers, adds both
 * sets of bindings, starts the context and runs one frame before asking the injector for services.
 * The services must come back as the same instance on a second lookup, and the spec classes and
 * screens must be known by name. Each test ends by dropping the context and then clearing the
 * state that is shared by the whole process.
 */
#include "extras/context/ExtrasStartupBindings.h"

#include <gtest/gtest.h>

#include "core/error/ErrorManager.h"
#include "core/record/ClassRegistry.h"
#include "core/view/DisplayFactories.h"
#include "extras/service/CompetitionService.h"
#include "extras/service/SlotsTournamentsService.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/ServerStartupBindings.h"
#include "server/model/LoginModel.h"
#include "server/serialization/SerializationContext.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

using ExtrasStartupBindingsTest = SceneGameContextTest;

TEST_F(ExtrasStartupBindingsTest, the_specs_are_known_by_name_and_one_competition_service_asks_the_game_server) {
    auto fake = std::make_unique<FakeHttpTransport>();
    // The transport is moved into the HttpClient below, so this plain pointer is kept to read the
    // sent requests. It is valid as long as that client lives, which rt.http ensures to the end of
    // the test.
    FakeHttpTransport* transport = fake.get();
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::move(fake));
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    addExtrasStartupBindings(*context);
    context->startup();
    frame();
    for (const char* name : {"dataModel.spec.CompetitionSettingsSpec", "dataModel.spec.CompetitionSpec",
                             "dataModel.spec.Durations", "dataModel.spec.PrizePool"})
        EXPECT_TRUE(ClassRegistry::shared().find(name)) << name;

    const auto service = context->injector()->get<ICompetitionService>();
    ASSERT_TRUE(std::dynamic_pointer_cast<CompetitionService>(service));
    EXPECT_EQ(context->injector()->get<ICompetitionService>(), service) << "one instance";
    // Set before the request, because the address is put together from this base and the service's
    // own path. The base brings the slash between them.
    context->injector()->get<LoginModel>()->serverUrl = "http://game.test/";
    service->getCurrentStateOf(2, -1);
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "http://game.test/slots/competition/get");
    // The test has given the fake no reply, so the one request sent above still counts as under
    // way.
    EXPECT_TRUE(service->alreadyAsking());

    // The context goes first, while the error manager and the serialization context are still in
    // place. Those two are reached through static functions and would otherwise carry over into
    // the next test.
    context.reset();
    ErrorManager::setCurrent(nullptr);
    SerializationContext::shared().reset();
}

TEST_F(ExtrasStartupBindingsTest, one_tournament_listing_serves_every_reader_and_the_screens_are_made_by_name) {
    ContextRuntime rt = runtime();
    // No pointer to the transport is kept here, since this test doesn't look at the requests.
    rt.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    addExtrasStartupBindings(*context);
    context->startup();
    frame();
    EXPECT_TRUE(ClassRegistry::shared().find("dataModel.GameList"));
    const auto listing = context->injector()->get<ISlotsTournamentsService>();
    ASSERT_TRUE(std::dynamic_pointer_cast<SlotsTournamentsService>(listing));
    EXPECT_EQ(context->injector()->get<ISlotsTournamentsService>(), listing) << "one instance";
    // Nothing has been fetched yet, so there is no listing to hand out, and expiring it next must
    // cope with that.
    EXPECT_FALSE(listing->availableTournaments());
    listing->expireAvailableTournaments();  // nothing held: nothing to age
    const auto views = context->injector()->get<DisplayFactories>();
    ASSERT_TRUE(views);
    for (const char* name : {"SlotsSideBarView", "MyTournamentsView", "SlotsTemplatePickGameView",
                             "SlotsTemplateWheelBonusGameView"})
        EXPECT_TRUE(views->has(name)) << name;

    context.reset();
    ErrorManager::setCurrent(nullptr);
    SerializationContext::shared().reset();
}

}  // namespace
}  // namespace lumi
