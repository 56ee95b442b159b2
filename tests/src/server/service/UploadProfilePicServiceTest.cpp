/*
 * Follows a profile picture from the upload service's signals to the player's models. A success
 * signal carries a path, which is turned into a full URL and posted to the game server; the
 * identity and the player model take that URL once the answer is OK. Tests fire the signals by
 * hand, so no image transfer has to finish. Refused, failed and empty uploads must leave the
 * picture unset.
 */
#include "server/service/UploadProfilePicService.h"

#include <gtest/gtest.h>

#include "platform/texture/PixelBuffer.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/model/PlayerModel.h"
#include "server/service/IFinalUrlSource.h"
#include "server/service/ImageUploadService.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

using testing::ServiceTestBed;

// Puts a fixed prefix before the path, so an expected URL can be written out in full and differs
// visibly from the raw path.
class PrefixUrls : public IFinalUrlSource {
public:
    std::string getFinalUrl(std::string_view path) override { return "https://assets.test/" + std::string(path); }
};

// The profile-picture service on a real upload service, whose signals a test fires itself.
struct ProfilePicBed {
    // The members below are already built when this body runs. The identity is given to the player
    // first, then postConstruct() readies the service for the upload signals that the tests
    // dispatch.
    ProfilePicBed() {
        player->setIdentity(identity);
        service->postConstruct();
    }
    void uploaded(std::string path) { upload->imageUploadSuccessSignal()->dispatch(Value(std::move(path))); }

    // Declaration order matters: bed supplies the dependencies of upload and service, and service
    // also takes upload and player, so it has to come last.
    ServiceTestBed bed;
    std::shared_ptr<ImageUploadService> upload = std::make_shared<ImageUploadService>(bed.dependencies(), nullptr);
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<PlayerIdentity> identity = std::make_shared<PlayerIdentity>();
    std::shared_ptr<UploadProfilePicService> service =
        std::make_shared<UploadProfilePicService>(bed.dependencies(), upload, player, std::make_shared<PrefixUrls>());
};

// Inheriting the bed lets a test name its members directly, while the table test can still create
// a separate bed for each row.
class UploadProfilePicServiceTest : public ::testing::Test, protected ProfilePicBed {};

TEST_F(UploadProfilePicServiceTest, an_uploaded_picture_becomes_the_players_picture_once_the_server_agrees) {
    bed.answerJson(R"({"status":"OK"})");
    uploaded("pics/p-17.jpg");
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(bed.sentUrl(0).starts_with("http://game.test/profilepic/upload")) << bed.sentUrl(0);
    EXPECT_EQ(testing::formField(bed.sentBody(0), "profileUrl"), "https://assets.test/pics/p-17.jpg");
    // profileUrl() holds the URL while the server's answer is outstanding. It is empty again after
    // the frame that delivers the answer, when the models have taken the URL over.
    EXPECT_EQ(service->profileUrl(), "https://assets.test/pics/p-17.jpg");

    bed.frame();
    EXPECT_EQ(identity->imageUrl(), "https://assets.test/pics/p-17.jpg");
    EXPECT_EQ(player->imageUrl(), "https://assets.test/pics/p-17.jpg");
    EXPECT_FALSE(service->profileUrl());
}

TEST_F(UploadProfilePicServiceTest, what_sets_no_picture) {
    struct Row {
        const char* what;
        std::function<void(ProfilePicBed&)> run;
        std::size_t sent;
        const char* line;
    };
    const std::vector<Row> rows = {
        {"an empty path", [](ProfilePicBed& t) { t.uploaded(""); }, 0, nullptr},
        {"the server refuses",
         [](ProfilePicBed& t) {
             t.bed.answerJson(R"({"status":"FAIL"})");
             t.uploaded("pics/p-17.jpg");
             t.bed.frame();
         },
         1, "ERROR UploadProfilePicService::setting profile pic failed!"},
        {"the upload fails",
         [](ProfilePicBed& t) { t.upload->imageUploadFailureSignal()->dispatch(ValueList{}); }, 0,
         "ERROR UploadProfilePicService::imageUploadFailed!"},
    };
    for (const Row& row : rows) {
        // A new bed for each row keeps sent counts, log lines and pictures of one row out of the
        // next.
        ProfilePicBed t;
        row.run(t);
        EXPECT_EQ(t.bed.sentCount(), row.sent) << row.what;
        if (row.line) {
            EXPECT_TRUE(t.bed.log->has(row.line)) << row.what;
        }
        EXPECT_FALSE(t.service->profileUrl()) << row.what;
        EXPECT_FALSE(t.identity->imageUrl()) << row.what;
        // The player's picture may be unset or an empty string here; both count as no picture.
        EXPECT_FALSE(t.player->imageUrl() && !t.player->imageUrl()->empty()) << row.what;
    }
}

TEST_F(UploadProfilePicServiceTest, a_profile_picture_is_uploaded_through_the_upload_service) {
    service->uploadProfilePic(PixelBuffer(8, 8));
    // Asking for credentials is the first step of an upload, so one request is out and the upload
    // counts as in progress before any frame has run.
    EXPECT_TRUE(upload->uploadInProgress());
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(bed.sentUrl(0).starts_with("http://game.test/getImageUploadCredentials"));
    // Gone, it hears the upload no more.
    service.reset();
    // The upload service outlives the profile service and its signal still fires. The sent count
    // staying at 1 shows that no handler of the destroyed service posts the late path.
    EXPECT_NO_FATAL_FAILURE(uploaded("pics/late.jpg"));
    EXPECT_EQ(bed.sentCount(), 1u);
}

}  // namespace
}  // namespace lumi
