/*
 * Runs the view inside a HudBed, which supplies the player, pop-ups, signals and a fake loader
 * with scripted answers. Each test describes a HudBundle or player state first, then starts the
 * bed, and only afterwards presses buttons, dispatches signals or steps frames. The checks cover
 * sub-screens made by class name, a layout with many controls left out, and the profile picture,
 * where the number of requests sent matters as much as the texture shown.
 */
#include "controls/view/ControlsView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/view/StandInScreen.h"
#include "resources/resources/ResourceBundle.h"
#include "server/dataModel/PlayerIdentity.h"
#include "src/controls/support/HudBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::HudBed;
using testing::HudBundle;

TEST(ControlsViewTest, the_sub_screens_are_made_by_class_name_into_their_hosts_and_an_unknown_class_is_reported) {
    HudBed t;
    // Factories are found by class name, so they must be added before start. The strings passed on
    // are the host's name and the signal expected in the log later.
    t.factories->add("MenuView", [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<StandInScreen>("Menu", "ShowControlsMenuSignal");
    });
    t.factories->add("StoreView", [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<StandInScreen>("Store", "ShowStoreSignal");
    });
    HudBundle bundle;
    bundle.hosts = {"Menu", "Store"};
    bundle.standInLayout = true;
    // The bar and both stand-ins each ask for a bundle of their name.
    for (int i = 0; i < 2; ++i) t.script(testing::answer(200, bundle.bytes()));
    t.start(bundle);
    // Only the two classes with a factory become sub-views; the other four are reported on the
    // console and do not stop the view from starting.
    ASSERT_EQ(t.view->subViews().size(), 2u);
    for (const char* host : {"Menu", "Store"}) {
        auto container = t.control<DisplayObjectContainer>(host);
        ASSERT_TRUE(container);
        EXPECT_EQ(container->numChildren(), 1) << host;
    }
    for (const char* missing : {"BankView", "ChallengeMenuView", "ChallengeSlideInView", "SuperWheelView"}) {
        EXPECT_TRUE(t.consoleHas(std::string("no screen class \"") + missing)) << missing;
    }
    // The stand-ins close their pop-ups at once, so the queue moves on.
    t.press("MenuButton");
    t.press("SmBuyButton");
    EXPECT_FALSE(t.popups->isInQueue("ShowMenu"));
    EXPECT_FALSE(t.popups->isInQueue("ShowStore"));
    // The log keeps the order of the presses, menu first and store second.
    EXPECT_EQ(t.log, (testing::Log{"ShowControlsMenuSignal", "ShowStoreSignal"}));
}

TEST(ControlsViewTest, the_collected_controls_may_be_absent) {
    HudBed t;
    HudBundle bundle;
    bundle.bar = bundle.fill = bundle.spark = bundle.buyLabels = bundle.saleLabels = false;
    bundle.buttons.clear();
    t.start(bundle);
    // The two chip controls are still found although everything optional is switched off, and the
    // two buy buttons remain even without their labels and skeletons.
    EXPECT_TRUE(t.view->playerChipsAmount());
    EXPECT_TRUE(t.view->playerChipsMeter());
    EXPECT_FALSE(t.view->xpBar());
    EXPECT_FALSE(t.view->xpBarFill());
    EXPECT_FALSE(t.view->xpBarParticle());
    EXPECT_TRUE(t.view->buyButtonTexts().empty());
    EXPECT_TRUE(t.view->buyButtonSkeletons().empty());
    EXPECT_EQ(t.view->buyButtons().size(), 2u);
    // Changing the XP must still reach the Level odometer while there is no bar, fill or particle
    // to update.
    t.player->setXp(350);
    EXPECT_DOUBLE_EQ(t.odometer("Level")->value(), 3);
}

// The user id is fixed at 1015, the same number that the picture addresses in these tests contain.
std::shared_ptr<PlayerIdentity> identity(const std::string& network, const std::string& url) {
    auto id = std::make_shared<PlayerIdentity>();
    id->setNetwork(network);
    id->setNetworkUserId(std::string("1015"));
    id->setImageUrl(url);
    return id;
}

TEST(ControlsViewTest, a_facebook_identity_shows_its_picture_once_loaded_under_the_loaders_rules_else_the_default) {
    // fetched says whether a request should go out at all, and loaded whether its picture should
    // replace the default.
    struct Row {
        const char* name;
        std::string network, url;
        bool fetched, loaded;
    };
    for (const Row& row : std::vector<Row>{
             {"facebook picture", "FACEBOOK", "https://graph.facebook.com/1015/picture", true, true},
             {"plain http", "FACEBOOK", "http://graph.facebook.com/1015/picture", false, false},
             {"host not allowed", "FACEBOOK", "https://pictures.example.com/1015.png", false, false},
             {"not facebook", "GOOGLE", "https://graph.facebook.com/1015/picture", false, false},
             {"no identity", "", "", false, false}}) {
        SCOPED_TRACE(row.name);
        HudBed t;
        // An empty network means the player gets no identity object, which is a different case
        // from one with empty fields.
        if (!row.network.empty()) t.player->setIdentity(identity(row.network, row.url));
        t.start();
        // Counted after start, so the requests made while starting are left out. The picture is
        // asked for later, during the steps, which is why its answer can still be scripted below.
        const std::size_t before = t.bed.loading.fake->sent().size();
        if (row.fetched) t.script(testing::answer(200, testing::text(testing::pngBytes())));
        auto picture = t.control<Image>("ProfilePic");
        const auto fallback = t.view->getTexture(ControlsView::DEFAULT_PICTURE);
        EXPECT_EQ(picture->texture(), fallback) << "the default stands in at first";
        // The picture decodes off the frame: wait for it.
        for (int i = 0; i < 50 && picture->texture() == fallback; ++i) t.step();
        // Only requests sent since the count above and containing 1015 are tallied; each
        // comparison adds 0 or 1.
        std::size_t pictures = 0;
        for (std::size_t i = before; i < t.bed.loading.fake->sent().size(); ++i) {
            pictures += t.bed.loading.fake->sent()[i].url.find("1015") != std::string::npos;
        }
        EXPECT_EQ(pictures, row.fetched ? 1u : 0u);
        if (row.loaded) {
            EXPECT_NE(picture->texture(), fallback);
            // The width is that of the scripted PNG, which shows that the new texture came from
            // the answer.
            EXPECT_EQ(picture->texture()->width(), 4);
        } else {
            EXPECT_EQ(picture->texture(), fallback);
        }
    }
}

TEST(ControlsViewTest, refreshing_the_picture_skips_gravatar_addresses_and_shows_a_loaded_one) {
    for (bool gravatar : {true, false}) {
        HudBed t;
        // The identity's own address is empty, so the address set on the player is the only one
        // available to the refresh.
        t.player->setIdentity(identity("FACEBOOK", ""));
        t.player->setImageUrl(gravatar ? std::string("https://www.gravatar.com/avatar/1015")
                                       : std::string("https://graph.facebook.com/1015/picture"));
        t.start();
        const std::size_t before = t.bed.loading.fake->sent().size();
        if (!gravatar) t.script(testing::answer(200, testing::text(testing::pngBytes())));
        t.named["RefreshFacebookConnectSignal"]->dispatch();
        t.step(5);
        // A Gravatar address must send nothing at all, while the other address sends exactly one
        // request.
        EXPECT_EQ(t.bed.loading.fake->sent().size() - before, gravatar ? 0u : 1u);
        // A loaded picture is stored in the resource bundle under ProfilePic; for the skipped
        // address that entry stays null.
        EXPECT_EQ(t.view->resourceBundle()->getTexture("ProfilePic") != nullptr, !gravatar);
    }
}

}  // namespace
}  // namespace lumi
