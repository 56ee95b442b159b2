// The HUD bar over a guest's session: the server's chips abbreviated by the device profile,
// the level and the experience bar, a level gained through the server, the menu through the
// pop-up queue, and the connect offer, whose network login fails on the desktop. The game runs
// offscreen in this process against the local game server.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "controls/mediator/ControlsMediator.h"
#include "controls/view/ControlsView.h"
#include "core/context/SceneGameContext.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DeviceProfileChangedSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/util/DeviceProfileValue.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/view/menu/MenuView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/inject/MediatorMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/ToggleButton.h"
#include "screen/util/IOdometer.h"
#include "screen/view/MessageBoxView.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/model/LoginModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "support/GameEndToEnd.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;

// Pixels of the rectangle (in window pixels) that the test counts as the colour.
int pixelsLike(const PixelBuffer& shot, int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& like) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = shot.pixel(x, y);
            n += like(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
        }
    }
    return n;
}

// The first settings menu in the tree under the object.
std::shared_ptr<MenuView> findMenu(const std::shared_ptr<DisplayObject>& object) {
    if (auto menu = std::dynamic_pointer_cast<MenuView>(object)) return menu;
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
    for (int i = 0; container && i < container->numChildren(); ++i) {
        if (auto menu = findMenu(container->getChildAt(i))) return menu;
    }
    return nullptr;
}

class HudEndToEndTest : public testing::GameEndToEndTest {
protected:
    void TearDown() override {
        hud.reset();
        GameEndToEndTest::TearDown();
    }

    std::shared_ptr<IOdometer> odometer(const char* name) { return hud->getControlAs<IOdometer>(name); }

    std::shared_ptr<ControlsView> hud;
};

TEST_F(HudEndToEndTest, a_guests_bar_shows_the_servers_figures_counts_a_level_up_and_opens_menu_and_notice) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
        << joined(server->log());
    auto player = injector().get<VTGSlotsPlayerModel>();
    auto login = injector().get<LoginModel>();
    ASSERT_TRUE(player && login && login->userId);
    EXPECT_EQ(login->sn(), std::optional<std::string>("guest"));
    // Level 2 runs from 100 to 350 experience: 150 is a fifth of it.
    setPlayer({{"userId", *login->userId}, {"chips", "1234567"}, {"xp", "150"}});
    refreshPlayerData();
    ASSERT_DOUBLE_EQ(player->chips(), 1234567);

    // The bar logs to a console the test reads.
    auto console = std::make_shared<testing::RecordingConsole>();
    injector().mapInstance<ConsoleModel>(console);
    hud = std::dynamic_pointer_cast<ControlsView>(injector().get<DisplayFactories>()->make("ControlsView", injector()));
    ASSERT_TRUE(hud);
    injector().get<ViewLayerManager>()->layerAddChild("hud", hud);
    ASSERT_TRUE(runUntil([&] { return hud->isLoaded(); })) << joined(server->log()) << joined(console->lines);
    auto mediator = std::dynamic_pointer_cast<ControlsMediator>(context()->mediatorMap().mediatorOf(hud));
    ASSERT_TRUE(mediator) << "the casino wiring paired the bar";
    ASSERT_TRUE(runUntil([&] { return !mediator->xpQueue().animating(); }));
    ASSERT_TRUE(odometer("PlayerChips") && odometer("Level") && hud->xpBarFill());
    EXPECT_EQ(odometer("Level")->text(), "2");
    EXPECT_NEAR(hud->xpBarFill()->width(), 80, 1e-9) << "a fifth of the 400 of a full bar";

    // The profile in force and a narrow one.
    auto profileChanged = injector().get<DeviceProfileChangedSignal>("DeviceProfileChanged");
    ASSERT_TRUE(profileChanged);
    auto dispatchProfile = [&](const DeviceProfile& profile) {
        profileChanged->dispatch(ValueList{Value(std::shared_ptr<HostObject>(std::make_shared<DeviceProfileValue>(&profile)))});
        runFrames(3);
    };
    dispatchProfile(DeviceProfile::DEVICE_PROFILE_HD);
    EXPECT_EQ(odometer("PlayerChips")->text(), "1,234,567");
    const PixelBuffer wide = savePng("hud-wide.png");
    dispatchProfile(DeviceProfile::DEVICE_PROFILE_HD_43);
    EXPECT_EQ(odometer("PlayerChips")->text(), "1M");
    const PixelBuffer narrow = savePng("hud-narrow.png");
    // The chips' gold inside the meter (stage 180..600 x 30..120, drawn at 0.625).
    auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 130; };
    const int wideGold = pixelsLike(wide, 112, 19, 375, 75, gold);
    const int narrowGold = pixelsLike(narrow, 112, 19, 375, 75, gold);
    EXPECT_GT(wideGold, narrowGold * 2) << wideGold << " vs " << narrowGold;
    EXPECT_GT(narrowGold, 20);
    // The fill's light blue along the bar (stage 760..1178 x 55..95), less the 8 the spark
    // covers at its end.
    auto blue = [](int r, int g, int b) { return b > 200 && g > 150 && r < 120; };
    const int filled = pixelsLike(wide, 475, 45, 737, 46, blue);
    EXPECT_NEAR(filled, (80 - 8) * 0.625, 3);

    // The server lifts the player past the next level: level 3 runs from 350 to 850.
    setPlayer({{"userId", *login->userId}, {"xp", "425"}});
    refreshPlayerData();
    EXPECT_EQ(odometer("Level")->text(), "3");
    bool full = false, reset = false;
    double widest = 0;
    ASSERT_TRUE(runUntil(
        [&] { return full && reset && !mediator->xpQueue().animating(); },
        [&] {
            const double width = hud->xpBarFill()->width();
            if (!full && !reset && width > 390) {
                full = true;
                savePng("hud-level-full.png");
            }
            widest = std::max(widest, width);
            if (full && !reset && width < 1) {
                reset = true;
                const PixelBuffer shot = savePng("hud-level-reset.png");
                EXPECT_GT(hud->getControl("Level_Star")->scaleX(), 1) << "the star bounces";
                EXPECT_LT(pixelsLike(shot, 475, 45, 737, 46, blue), 3);
            }
        }));
    EXPECT_NEAR(hud->xpBarFill()->width(), 60, 1e-9) << "15 % of level 3";
    const PixelBuffer after = savePng("hud-level-after.png");
    EXPECT_NEAR(pixelsLike(after, 475, 45, 737, 46, blue), (60 - 8) * 0.625, 3);

    // The menu goes through the pop-up queue and holds it until it is closed; opening and
    // closing it asks nothing of the server.
    auto queue = injector().get<PopupQueue>();
    ASSERT_TRUE(queue);
    auto menuShown = injector().get<PopupSignal>("ShowControlsMenuSignal");
    int menus = 0;
    Connection counted = menuShown->add([&](const ValueList&) { ++menus; });
    const std::size_t beforeMenu = server->log().size();
    press(*hud->getControl("MenuButton"));
    EXPECT_EQ(menus, 1);
    std::shared_ptr<BaseLayoutView> menu;
    for (const auto& [host, view] : hud->subViews()) {
        if (host == "Menu") menu = view;
    }
    ASSERT_TRUE(menu);
    ASSERT_TRUE(runUntil([&] { return menu->visible(); })) << "the menu did not open";
    EXPECT_TRUE(queue->isInQueue("ShowMenu")) << "the menu holds the queue while it is open";
    // The lobby's own bar has a menu on the same signal: one request opens only this newer one.
    auto lobbyLayer = injector().get<ViewLayerManager>()->getLayer("game");
    ASSERT_TRUE(lobbyLayer && lobbyLayer->numChildren() > 0);
    const auto lobbyMenu = findMenu(lobbyLayer);
    ASSERT_TRUE(lobbyMenu) << "the lobby's bar has its menu";
    EXPECT_FALSE(lobbyMenu->visible()) << "the lobby bar's menu opened too";
    runFrames(30);
    savePng("hud-menu.png");
    auto closeMenu = menu->getControl("CloseButton");
    ASSERT_TRUE(closeMenu);
    press(*closeMenu);
    ASSERT_TRUE(runUntil([&] { return !queue->isInQueue("ShowMenu"); })) << "the queue stays held";
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(server->log().size(), beforeMenu) << joined(server->log());

    // The player's switch turns sound and music off together and saves them on the server.
    press(*hud->getControl("MenuButton"));
    ASSERT_TRUE(runUntil([&] { return menu->visible(); }));
    auto soundToggle = std::dynamic_pointer_cast<ui::ToggleButton>(menu->getControl("SoundToggle"));
    ASSERT_TRUE(soundToggle);
    EXPECT_TRUE(queue->isInQueue("ShowMenu")) << "the lobby bar's menu let the request go";
    ASSERT_TRUE(soundToggle->isSelected()) << "the default volume reads as on";
    press(*soundToggle);
    EXPECT_FALSE(soundToggle->isSelected());
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/saveSettings 200", beforeMenu) == 1; }))
        << joined(server->log());
    ASSERT_TRUE(player->settings());
    EXPECT_EQ(player->settings()->soundVolume(), 0);
    EXPECT_EQ(player->settings()->musicVolume(), 0);
    press(*menu->getControl("CloseButton"));
    ASSERT_TRUE(runUntil([&] { return !queue->isInQueue("ShowMenu"); }));
    refreshPlayerData();
    ASSERT_TRUE(player->settings());
    EXPECT_EQ(player->settings()->soundVolume(), 0) << "the server keeps the saved volumes";

    // The connect offer: the notice, then "YES" raises and hides the spinner; the desktop's
    // network login fails, so no server login is tried.
    int spinnerUp = 0, spinnerDown = 0;
    Connection up = injector().get<BaseSignal>("ShowSpinnerSignal")->add([&](const ValueList&) { ++spinnerUp; });
    Connection down = injector().get<BaseSignal>("HideSpinnerSignal")->add([&](const ValueList&) { ++spinnerDown; });
    const std::size_t before = server->log().size();
    press(*hud->getControl("FacebookConnectButton"));
    ASSERT_TRUE(runUntil([&] { return messageBox() != nullptr; })) << "no notice";
    runFrames(30);
    savePng("hud-notice.png");
    auto yes = messageBox()->messageButton1();
    ASSERT_TRUE(yes);
    press(*yes);
    ASSERT_TRUE(runUntil([&] { return spinnerDown > 0; })) << "the spinner stays";
    EXPECT_EQ(spinnerUp, 1);
    EXPECT_EQ(spinnerDown, 1);
    EXPECT_FALSE(injector().get<IPlayerService>()->disablePlayerUpdate()) << "updates resumed";
    EXPECT_EQ(count(server->log(), "user/login", before), 0u) << joined(server->log());
}

}  // namespace
}  // namespace lumi
