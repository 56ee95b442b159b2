// The profile picture's whole road on real sockets: libcurl against the local game server and
// its upload bucket on loopback. Time-outs and retries still run on the test's clock; only the
// network is real.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/http/CurlHttpTransport.h"
#include "platform/image/ImageCodec.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/value/Object.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/model/PlayerModel.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/AssetUrlFinalUrlSource.h"
#include "server/service/ImageUploadService.h"
#include "server/service/UploadProfilePicService.h"
#include "src/server/support/LocalGameServer.h"
#include "src/server/support/OverHttp.h"
#include "src/server/support/ServiceTestBed.h"
#include "tools/devserver/DevServer.h"

namespace lumi {
namespace {

using testing::LocalGameServer;
using testing::ServiceTestBed;

// Joins the profile picture service, the upload service and a signed-in client to a local server
// over real sockets. Frames have to be pumped for answers to arrive, so the tests wait on a
// condition and do not count frames. Success and failure signals are noted in the bed's event
// list.
class ImageUploadOverHttpTest : public ::testing::Test {
protected:
    ImageUploadOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        // The server's address is known only once it is running, so the client is pointed at it
        // here, before a sign-in or an upload can ask for it.
        bed.login->serverUrl = local.url();
        upload = std::make_shared<ImageUploadService>(bed.dependencies(), nullptr);
        upload->imageUploadFailureSignal()->add([this](const ValueList&) { bed.events.push_back("failure"); });
        upload->imageUploadSuccessSignal()->add([this](const ValueList&) { bed.events.push_back("success"); });
        // The identity is attached to the player so that a test can check the new picture address
        // on both objects.
        player->setIdentity(identity);
        profile = std::make_shared<UploadProfilePicService>(bed.dependencies(), upload, player,
                                                            std::make_shared<AssetUrlFinalUrlSource>(assets));
        profile->postConstruct();
    }

    template <typename Condition>
    bool framesUntil(Condition done) {
        return testing::framesUntil(bed, done);
    }
    // A new guest signed in on the client under test; the guest's user id.
    std::string signInGuest() { return testing::signInGuest(bed, "upload-test-device"); }

    // Declared before the bed so that it is destroyed after it: the client goes first, and the
    // server is still there while it does.
    LocalGameServer local;
    ServiceTestBed bed;
    std::shared_ptr<AssetUrlBuilder> assets = std::make_shared<AssetUrlBuilder>("http://assets.test/");
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<PlayerIdentity> identity = std::make_shared<PlayerIdentity>();
    std::shared_ptr<ImageUploadService> upload;
    std::shared_ptr<UploadProfilePicService> profile;
};

TEST_F(ImageUploadOverHttpTest, a_picture_reaches_the_bucket_and_becomes_the_accounts_profile_picture) {
    const std::string userId = signInGuest();
    ASSERT_FALSE(userId.empty()) << ::testing::PrintToString(bed.log->lines);
    // Unequal sides, 20 by 10, would show up a swapped width and height once the picture is
    // decoded.
    profile->uploadProfilePic(PixelBuffer(20, 10, 0xFF2080C0));
    // Waits for the player's picture address and not for the success event, because the checks
    // below read what is set in the player model.
    ASSERT_TRUE(framesUntil([&] { return player->imageUrl() && !player->imageUrl()->empty(); }))
        << ::testing::PrintToString(bed.events) << ::testing::PrintToString(bed.log->lines);

    const auto uploads = local.server->bucketUploads();
    ASSERT_EQ(uploads.size(), 1u);
    const auto& parts = uploads[0].parts;
    // The order is part of the contract: in an S3 form post, fields that follow the file are
    // ignored, so the policy and signature must come before it.
    const std::vector<std::string> order{"key",        "Content-Type", "X-Amz-Credential", "X-Amz-Algorithm",
                                         "X-Amz-Date", "x-amz-security-token", "Policy", "X-Amz-Signature",
                                         "file"};
    ASSERT_EQ(parts.size(), order.size());
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i].name, order[i]);
    const std::string key = uploads[0].key;
    EXPECT_EQ(parts[0].content, key);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the key must lie under the signed-in guest's own folder.
    EXPECT_EQ(key.rfind("profilepic/" + userId + "/", 0), 0u) << key;
    EXPECT_EQ(parts[1].content, "image/jpeg");
    EXPECT_FALSE(parts[8].filename.empty());
    EXPECT_EQ(parts[8].contentType, "image/jpeg");
    const std::vector<uint8_t> jpeg(parts[8].content.begin(), parts[8].content.end());
    // JPEG is lossy, so the pixels may differ from the source; the size is what must survive the
    // encoding.
    const auto decoded = ImageCodec::decode(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.value->width(), 20);
    EXPECT_EQ(decoded.value->height(), 10);

    // The address is built from the object key alone, and the server's record, the player and the
    // identity must all agree on it.
    const std::string finalUrl = assets->buildUrl(key, {}, 0);
    EXPECT_EQ(local.server->profileUrl(userId), finalUrl);
    EXPECT_EQ(player->imageUrl(), finalUrl);
    EXPECT_EQ(identity->imageUrl(), finalUrl);
    EXPECT_EQ(bed.events, (std::vector<std::string>{"success"}));
}

TEST_F(ImageUploadOverHttpTest, a_bucket_that_refuses_the_form_fails_the_upload) {
    const std::string userId = signInGuest();
    ASSERT_FALSE(userId.empty());
    // Makes the bucket step answer 403 while sign-in, done beforehand, is unaffected.
    devserver::Fault refused;
    refused.path = "bucket";
    refused.status = 403;
    local.server->faults().add(refused);
    profile->uploadProfilePic(PixelBuffer(20, 10));
    ASSERT_TRUE(framesUntil([&] { return !bed.events.empty(); }));
    EXPECT_EQ(bed.events, (std::vector<std::string>{"failure"}));
    // Both layers leave a line: the upload service gives the HTTP status, and the profile service
    // notes that its upload failed.
    EXPECT_TRUE(bed.log->has("ERROR Failed to upload image to S3 with error: HTTP status 403"))
        << ::testing::PrintToString(bed.log->lines);
    EXPECT_TRUE(bed.log->has("ERROR UploadProfilePicService::imageUploadFailed!"));
    // After a refusal the account has no picture address, the bucket has kept nothing, and the
    // upload service no longer counts itself as busy.
    EXPECT_EQ(local.server->profileUrl(userId), "");
    EXPECT_TRUE(local.server->bucketUploads().empty());
    EXPECT_FALSE(upload->uploadInProgress());
}

}  // namespace
}  // namespace lumi
