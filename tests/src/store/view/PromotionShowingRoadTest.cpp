/*
 * Sends promotion JSON through a PromotionsService and follows the pop-ups it opens until their
 * outcome is posted to the server. A trigger name starts a showing, frames are run by hand, a
 * button is pressed, and the test then reads the "done" callback in the log and the form-encoded
 * request body. The fixture supplies the layers, spinner signals and pop-up factory, and remembers
 * the latest pop-up made so that a test can reach it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/view/ViewLayerManager.h"
#include "platform/http/HttpWireRequest.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/store/support/PromotionPopupBed.h"
#include "store/service/PromotionsService.h"

namespace lumi {
namespace {

using testing::Lines;

// The promotions service showing real pop-ups: each made by its template's name, loaded from
// its bundle, shown, answered and reported.
class PromotionShowingRoadTest : public testing::PromotionPopupBed {
protected:
    PromotionShowingRoadTest() {
        readyBundle("PromoDefault", {{"Default_layout", popupLayout({})}, {"Animation", popupAnimations({})}});
        readyBundle("PromoSecond", {{"Default_layout", popupLayout({})}, {"Animation", popupAnimations({})}});
        readyBundle("SpringArt");
        // fill() writes through the map slot that spinners[name] creates, so collaborators() later
        // finds both signals under the same names.
        for (const char* name : {"ShowSpinnerSignal", "HideSpinnerSignal"}) injector->fill(spinners[name], name);
    }
    // This body runs before any member is destroyed, so leftover pop-ups are disposed while the
    // service and the test bed still exist.
    ~PromotionShowingRoadTest() override { layers->layerRemoveChildren("popup", 0, -1, Dispose::Yes); }

    PromotionShowingCollaborators collaborators() {
        PromotionShowingCollaborators c;
        c.layers = layers;
        c.showSpinner = spinners["ShowSpinnerSignal"];
        c.hideSpinner = spinners["HideSpinnerSignal"];
        c.makePopup = [this](const std::string& name) -> std::shared_ptr<BaseLayoutView> {
            auto made = std::make_shared<PromotionPopupView>(name);
            // Kept as a weak pointer, so the fixture does not prolong the pop-up's life; a later
            // pop-up replaces an earlier one here.
            current = made;
            return made;
        };
        return c;
    }
    // Frames of the screens and of the service's next-frame steps.
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            step();
            services.runDelayedCalls();
        }
    }
    // Reads the first request only, so a test that needs it to be the sole one checks sentCount()
    // as well.
    std::string sent() { return services.sentBody(0); }

    testing::ServiceTestBed services;
    std::map<std::string, std::shared_ptr<BaseSignal>> spinners;
    std::weak_ptr<PromotionPopupView> current;
    // Declared last, so it is built after the members it uses and destroyed before them. The
    // spinners are still empty at this point, as the constructor body fills them; the lambda puts
    // off reading them until the service asks.
    PromotionsService service{services.dependencies(), slotsPlayer, nullptr, [this] { return collaborators(); }};
};

TEST_F(PromotionShowingRoadTest, an_action_that_leads_elsewhere_ends_the_showing_and_is_reported) {
    // 41 carries no priority and 42 has priority 2; 41 is the one expected on screen.
    service.processPromotions(json::parse(R"({"activePromotions": [
        {"id": 41, "action": {"type": "open_store"},
         "showConditions": {"template": "PromoDefault", "layout": "SpringArt", "triggers": ["login"]}},
        {"id": 42, "showConditions": {"template": "PromoSecond", "triggers": ["login"], "priority": 2}}]})")
                                  .value);
    service.showPromotions("login", [this] { log.push_back("done"); });
    run(10);
    auto popup = current.lock();
    ASSERT_TRUE(popup && popup->visible());
    EXPECT_EQ(popup->name(), "PromoDefault");
    EXPECT_TRUE(popup->getResourceBundle("SpringArt"));
    press(popup->actionButton());
    run(10);
    EXPECT_EQ(only("done"), Lines{"done"});
    EXPECT_TRUE(popup->tornDown()) << "removed and disposed";
    EXPECT_EQ(layers->getLayer("popup")->numChildren(), 0);
    ASSERT_EQ(services.sentCount(), 1u);
    EXPECT_NE(sent().find("promotionTrigger=login"), std::string::npos);
    // The square brackets are part of the text looked for, so a further entry for 42 in the report
    // would break the match.
    EXPECT_NE(sent().find(formEncode(R"([{"specID":41,"interacted":true,"purchaseSpec":null}])")), std::string::npos)
        << sent();
}

TEST_F(PromotionShowingRoadTest, a_purchase_is_reported_once_the_player_has_collected_it) {
    service.processPromotions(json::parse(R"({"activePromotions": [
        {"id": 43, "showConditions": {"template": "PromoDefault", "triggers": ["deals"], "productSpecs": [32]}}]})")
                                  .value);
    service.showPromotions("deals", [this] { log.push_back("done"); });
    run(10);
    auto popup = current.lock();
    ASSERT_TRUE(popup);
    press(popup->actionButton());
    store->complete();
    run(10);
    EXPECT_EQ(services.sentCount(), 0u) << "waits for the collect";
    ASSERT_EQ(boxes.size(), 1u);
    // This call is the collect: until it runs nothing is sent, although the purchase itself has
    // completed.
    boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
    // Drops the test's own strong reference, so the pop-up can go during the next frames.
    popup.reset();
    run(3);
    EXPECT_EQ(only("done"), Lines{"done"});
    ASSERT_EQ(services.sentCount(), 1u);
    EXPECT_NE(sent().find(formEncode(R"([{"specID":43,"interacted":true,"purchaseSpec":32}])")), std::string::npos)
        << sent();
}

TEST_F(PromotionShowingRoadTest, a_pop_up_whose_bundle_does_not_build_is_passed_over) {
    readyBundle("PromoBroken");  // no layout to build
    service.processPromotions(json::parse(R"({"activePromotions": [
        {"id": 44, "showConditions": {"template": "PromoBroken", "triggers": ["login"]}},
        {"id": 45, "showConditions": {"template": "PromoSecond", "triggers": ["login"], "priority": 2}}]})")
                                  .value);
    service.showPromotions("login", [this] { log.push_back("done"); });
    // Five frames more than elsewhere leave room for the failed pop-up as well as the one that
    // follows it.
    run(15);
    auto popup = current.lock();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->name(), "PromoSecond");
    EXPECT_TRUE(popup->visible());
    press(popup->getButton("CloseButton", true));
    popup.reset();
    run(10);
    EXPECT_EQ(only("done"), Lines{"done"});
    // Closing without the action gives interacted false, and the entry for 45 stands alone: 44 was
    // never shown and is not reported.
    EXPECT_NE(sent().find(formEncode(R"([{"specID":45,"interacted":false,"purchaseSpec":null}])")), std::string::npos)
        << sent();
}

}  // namespace
}  // namespace lumi
