// The profile picture's whole road on real sockets: libcurl against a game server and bucket on
// loopback. Time-outs and retries still run on the test's clock; only the network is real.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/http/CurlHttpTransport.h"
#include "platform/image/ImageCodec.h"
#include "platform/texture/PixelBuffer.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/model/PlayerModel.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/AssetUrlFinalUrlSource.h"
#include "server/service/ImageUploadService.h"
#include "server/service/UploadProfilePicService.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/server/support/UploadTestServer.h"

namespace lumi {
namespace {

using testing::ServiceTestBed;
using testing::UploadTestServer;

class ImageUploadOverHttpTest : public ::testing::Test {
protected:
    ImageUploadOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        bed.login->serverUrl = server.url("/");
        upload = std::make_shared<ImageUploadService>(bed.dependencies(), nullptr);
        upload->imageUploadFailureSignal()->add([this](const ValueList&) { bed.events.push_back("failure"); });
        upload->imageUploadSuccessSignal()->add([this](const ValueList&) { bed.events.push_back("success"); });
        player->setIdentity(identity);
        profile = std::make_shared<UploadProfilePicService>(bed.dependencies(), upload, player,
                                                            std::make_shared<AssetUrlFinalUrlSource>(assets));
        profile->postConstruct();
    }

    // Runs frames until the condition holds; the real-time bound only keeps a broken network
    // from hanging the suite.
    template <typename Condition>
    bool framesUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            bed.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    UploadTestServer server;
    ServiceTestBed bed;
    std::shared_ptr<AssetUrlBuilder> assets = std::make_shared<AssetUrlBuilder>("http://assets.test/");
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<PlayerIdentity> identity = std::make_shared<PlayerIdentity>();
    std::shared_ptr<ImageUploadService> upload;
    std::shared_ptr<UploadProfilePicService> profile;
};

TEST_F(ImageUploadOverHttpTest, a_picture_reaches_the_bucket_and_becomes_the_profile_picture) {
    profile->uploadProfilePic(PixelBuffer(20, 10, 0xFF2080C0));
    ASSERT_TRUE(framesUntil([&] { return player->imageUrl() && !player->imageUrl()->empty(); }))
        << ::testing::PrintToString(bed.events) << server.bucketProblem();

    EXPECT_EQ(server.bucketProblem(), "");
    const auto parts = server.bucketParts();
    ASSERT_EQ(parts.size(), UploadTestServer::formOrder().size());
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i].name, UploadTestServer::formOrder()[i]);
    const std::string key = server.lastFormKey();
    EXPECT_EQ(parts[0].content, key);
    EXPECT_EQ(parts[1].content, "image/jpeg");
    EXPECT_EQ(parts[8].filename, "1.jpg");
    const std::vector<uint8_t> jpeg(parts[8].content.begin(), parts[8].content.end());
    const auto decoded = ImageCodec::decode(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.value->width(), 20);
    EXPECT_EQ(decoded.value->height(), 10);

    const std::string finalUrl = assets->buildUrl(key, {}, 0);
    EXPECT_EQ(server.profileUrl(), finalUrl);
    EXPECT_EQ(player->imageUrl(), finalUrl);
    EXPECT_EQ(identity->imageUrl(), finalUrl);
    EXPECT_EQ(bed.events, (std::vector<std::string>{"success"}));
}

TEST_F(ImageUploadOverHttpTest, a_bucket_that_refuses_the_form_fails_the_upload) {
    server.setBucketStatus(403);
    profile->uploadProfilePic(PixelBuffer(20, 10));
    ASSERT_TRUE(framesUntil([&] { return !bed.events.empty(); }));
    EXPECT_EQ(bed.events, (std::vector<std::string>{"failure"}));
    EXPECT_TRUE(bed.log->has("ERROR Failed to upload image to S3 with error: HTTP status 403"))
        << ::testing::PrintToString(bed.log->lines) << server.bucketProblem();
    EXPECT_TRUE(bed.log->has("ERROR UploadProfilePicService::imageUploadFailed!"));
    EXPECT_FALSE(server.profileUrl());
    EXPECT_FALSE(upload->uploadInProgress());
}

}  // namespace
}  // namespace lumi
