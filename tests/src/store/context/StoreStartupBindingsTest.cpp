/*
 * Starts a game context with the store's bindings and checks what can then be obtained from it.
 * The bindings take effect in two stages: some services and record classes are there after
 * startup, while the package amounts and the view controllers come with the casino wiring, which
 * the tests run by hand. The order of adding matters, because the store's bindings have to take
 * the place of those registered before them.
 */
#include "store/context/StoreStartupBindings.h"

#include <gtest/gtest.h>

#include "core/error/ErrorManager.h"
#include "core/context/MobileSceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/ServerStartupBindings.h"
#include "server/model/ExperimentModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/serialization/SerializationContext.h"
#include "src/core/context/SceneGameContextFixture.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/mediator/lobby/LobbyCardTypes.h"
#include "store/mediator/PersistentPromotionMediator.h"
#include "store/service/GooglePlayProductStoreService.h"
#include "store/service/PromotionsService.h"
#include "store/util/PackageUtil.h"
#include "store/view/BankView.h"
#include "store/view/StoreView.h"
#include "controls/context/ControlsHudBindings.h"
#include "core/view/DisplayFactories.h"
#include "screen/view/ScreenServices.h"
#include "store/view/PromotionPopupView.h"

namespace lumi {
namespace {

// A context whose casino wiring the test runs by hand, as the device's first step does.
class WiredContext : public DeviceLikeContext {
public:
    using DeviceLikeContext::DeviceLikeContext;
    void casinoWiring() { runBinders(MobileSceneGameContext::CASINO_WIRING); }
};

class StoreStartupBindingsTest : public SceneGameContextTest {
protected:
    // The context goes first, while the globals it may use and the base fixture's root and clock
    // still exist. The globals are then reset so that the next test does not inherit them.
    void TearDown() override {
        context.reset();
        ErrorManager::setCurrent(nullptr);
        SerializationContext::shared().reset();
        SceneGameContextTest::TearDown();
    }
    std::shared_ptr<WiredContext> context;
};

TEST_F(StoreStartupBindingsTest, the_store_binds_the_promotions_service_its_records_and_the_package_amounts) {
    ContextRuntime rt = runtime();
    // A fake transport under the real client keeps the run off the network.
    rt.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<WiredContext>(root, rt, false);
    // Added before the store's bindings, which then have something to replace.
    addServerStartupBindings(*context);
    addStoreStartupBindings(*context);
    auto player = std::make_shared<VTGSlotsPlayerModel>();
    // The model is mapped under its base type, PlayerModel, in the startup1 step; the binder keeps
    // it alive through its captured pointer.
    context->addStepBinder("startup1", [player](SceneGameContext& c) { c.injector()->mapInstance<PlayerModel>(player); });
    context->startup();
    frame();
    Injector& in = *context->injector();

    // The record classes have to be found by these names in the shared registry, which outlives
    // the context.
    for (const char* name : {"dataModel.spec.ProductStoreSpec", "dataModel.PromotionSpec", "dataModel.ConditionsData",
                             "dataModel.PromotionAction", "dataModel.PurchaseComplete"})
        EXPECT_TRUE(ClassRegistry::shared().find(name)) << name;
    // The lobby builds the promotion cards of the first page from now on.
    auto card = lobby::LobbyCardTypes::shared().make("PersistentPromotion", nullptr, 1, std::make_shared<LobbyCardData>());
    // The cast gives null if the lobby makes a different kind of card for this name.
    EXPECT_TRUE(dynamic_cast<PersistentPromotionMediator*>(card.get()));
    auto promotions = std::dynamic_pointer_cast<PromotionsService>(in.get<IPromotionsService>());
    ASSERT_TRUE(promotions) << "in place of the null promotions";
    // Asking twice must give one object; two services would each hold their own list of
    // promotions.
    EXPECT_EQ(promotions, std::dynamic_pointer_cast<PromotionsService>(in.get<IPromotionsService>()));

    auto store = in.get<IProductStoreService>();
    EXPECT_TRUE(std::dynamic_pointer_cast<GooglePlayProductStoreService>(store)) << "in place of the device's stand-in";
    EXPECT_EQ(store, in.get<IProductStoreService>());
    // Checked before the next line uses the pointer.
    ASSERT_TRUE(store);
    store->start(1);
    // Starting the store does not make its products ready, so code that runs here must cope with a
    // store that has none.
    EXPECT_FALSE(store->productsReady()) << "no store billing in this run";

    // Tested on both sides of the wiring: a mapping made too early would pass the checks below
    // unnoticed.
    EXPECT_FALSE(in.hasMapping<IPackageUtil>()) << "not before the casino wiring";
    EXPECT_FALSE(context->mediatorMap().hasMapping<PromotionPopupView>());
    context->casinoWiring();
    EXPECT_TRUE(context->mediatorMap().hasMapping<PromotionPopupView>()) << "the pop-up and its controller";
    auto packages = in.get<IPackageUtil>();
    ASSERT_TRUE(std::dynamic_pointer_cast<PackageUtil>(packages));
    // The amounts also come from a single shared object.
    EXPECT_EQ(packages, in.get<IPackageUtil>());
}

TEST_F(StoreStartupBindingsTest, the_store_and_the_bank_replace_the_hud_bars_stand_ins_with_their_controllers) {
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<WiredContext>(root, rt, false);
    // The HUD bars' library registers its stand-ins first, as the game adds it first.
    ControlsHudBindings::add(*context);
    addStoreStartupBindings(*context);
    EXPECT_FALSE(context->mediatorMap().hasMapping<StoreView>());
    // Here the wiring runs before startup, the other way round from the test above, so the
    // mappings must not depend on startup having run.
    context->casinoWiring();
    EXPECT_TRUE(context->mediatorMap().hasMapping<StoreView>());
    EXPECT_TRUE(context->mediatorMap().hasMapping<BankView>());
    context->startup();
    frame();
    auto factories = context->injector()->get<DisplayFactories>();
    ASSERT_TRUE(factories);
    // The factory is asked by name, so the type alone tells who answered: the cast gives null if
    // the HUD library's own "StoreView" is still registered.
    auto store = std::dynamic_pointer_cast<StoreView>(factories->make("StoreView", *context->injector()));
    ASSERT_TRUE(store);
    // The name of the display object differs from the name it is made by.
    EXPECT_EQ(store->name(), "DynamicStore");
    auto bank = std::dynamic_pointer_cast<BankView>(factories->make("BankView", *context->injector()));
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->name(), "PiggyBank");
    // The views were made with the context's injector, so they go before the context, and the
    // screen services are reset last. TearDown then finds the context already empty.
    store.reset();
    bank.reset();
    context.reset();
    ScreenServices::reset();
}

}  // namespace
}  // namespace lumi
