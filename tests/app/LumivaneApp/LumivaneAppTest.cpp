#include "app/LumivaneApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/DeviceProfile.h"
#include "platform/native/NativeServices.h"
#include "platform/native/firebase/IFirebase.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "server/serialization/SerializationContext.h"

namespace lumi {
namespace {

std::unique_ptr<LumivaneApp> start(LumivaneApp::Options options) {
    auto renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT);
    if (!renderer) return nullptr;
    return std::make_unique<LumivaneApp>(std::move(renderer), nullptr, LUMI_CONTENT_DIR, std::move(options));
}

TEST(LumivaneAppTest, an_opened_url_of_the_link_scheme_reaches_the_game_as_a_dynamic_link) {
    LumivaneApp::Options options{};
    options.openUrl = "qjx://open?ticketId=T";
    auto game = start(options);
    ASSERT_TRUE(game) << "no offscreen renderer";
    IFirebase& firebase = *game->native().firebase();
    std::vector<std::string> links;
    firebase.setDynamicLinkUrlScheme("qjx");
    firebase.on(IFirebase::DYNAMIC_LINK_RECEIVED, [&](const std::string& link) { links.push_back(link); });
    for (int i = 0; i < 5; ++i) game->application().runFrame(game->config().fixedStep);
    EXPECT_EQ(links, std::vector<std::string>{"qjx://open?ticketId=T"});
}

TEST(LumivaneAppTest, applying_the_device_profile_empties_the_mappers_caches) {
    auto game = start({});
    ASSERT_TRUE(game) << "no offscreen renderer";
    for (int i = 0; i < 3; ++i) game->application().runFrame(game->config().fixedStep);
    ASSERT_EQ(DeviceProfile::current(), &DeviceProfile::DEVICE_PROFILE_PHONE);
    auto& caches = SerializationContext::shared().caches();
    caches._pkgLookup.putItem("game", "game.");
    DeviceProfile::current()->apply();
    EXPECT_EQ(caches._pkgLookup.getItem("game"), std::nullopt);
}

}  // namespace
}  // namespace lumi
