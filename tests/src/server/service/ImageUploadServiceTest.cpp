/*
 * Runs image uploads against a scripted transport, where one upload is two requests: the
 * credentials call to the game server, then a multipart form sent to the bucket that the
 * credentials name. Each test queues its answers first, calls uploadImage and then steps frames,
 * because an answer is delivered by a later frame and not inside the call. The upload's two
 * signals append to the bed's event list, which the tests read together with the log and the
 * recorded requests to see how the upload ended. The answers must be queued in the order in which
 * the requests go out.
 */
#include "server/service/ImageUploadService.h"

#include <gtest/gtest.h>

#include "platform/image/ImageCodec.h"
#include "platform/texture/PixelBuffer.h"
#include "src/server/support/PlayerServiceBed.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

using testing::FakeStats;
using testing::ServiceTestBed;

// Adjacent literals that join into one JSON text. The values are distinctive, so the tests can
// find each one again in the form body and search the log for those that must not appear there.
constexpr const char* kCredentials =
    R"({"status":"OK","bucketURL":"http://bucket.test/upload","formKey":"pics/p-17.jpg","formCredential":"AKIA/cred",)"
    R"("formAlgorithm":"AWS4-HMAC-SHA256","formDate":"20261228T000000Z","securityToken":"token-secret",)"
    R"("encodedPolicy":"policy-secret","signature":"signature-secret","filename":"p-17.jpg"})";

class ImageUploadServiceTest : public ::testing::Test {
protected:
    ImageUploadServiceTest() {
        service = std::make_shared<ImageUploadService>(bed.dependencies(), stats);
        // The success listener reads the path from the signal's first value. Both listeners write
        // to the bed's own list, where the application hook's entry also lands, so a test can
        // check the order between them.
        service->imageUploadSuccessSignal()->add(
            [this](const ValueList& v) { bed.events.push_back("success " + std::string(*v[0].asString())); });
        service->imageUploadFailureSignal()->add([this](const ValueList&) { bed.events.push_back("failure"); });
    }

    // The picture is sent with its credentials; the bucket's request is the second one sent,
    // and the bucket gives this status (0: it never answers).
    void upToTheBucket(int bucketStatus, const PixelBuffer& bitmap = PixelBuffer(20, 10, 0xFF3366CC)) {
        // The first queued answer serves the credentials request and the second serves the bucket,
        // so this line has to come before the bucket's answer.
        bed.answerJson(kCredentials);
        if (bucketStatus) answerBucket(bucketStatus);
        else bed.answerNever();
        service->uploadImage(bitmap);
        // One frame for each answer: the credentials arrive in the first and cause the form to be
        // sent, and the bucket's answer can arrive in the second.
        bed.frame();
        bed.frame();
    }
    void answerBucket(int status) {
        FakeHttpAnswer answer;
        answer.status = status;
        bed.transport->script(std::move(answer));
    }
    bool logsASecret() const {
        // Stops at the first secret found in the log. The list repeats values from kCredentials,
        // so a change there has to be made here too.
        for (const char* secret : {"token-secret", "policy-secret", "signature-secret", "AKIA/cred"}) {
            if (bed.log->mentions(secret)) return true;
        }
        return false;
    }

    ServiceTestBed bed;
    std::shared_ptr<FakeStats> stats = std::make_shared<FakeStats>();
    // Created in the constructor body because it needs the bed and the stats. Being declared last,
    // it is released before them.
    std::shared_ptr<ImageUploadService> service;
};

TEST_F(ImageUploadServiceTest, a_picture_goes_up_with_its_credentials_and_ends_with_its_path) {
    const PixelBuffer bitmap(20, 10, 0xFF3366CC);
    upToTheBucket(204, bitmap);

    ASSERT_EQ(stats->events.size(), 2u);
    // The pixel count is width times height: 20 x 10 = 200.
    EXPECT_EQ(stats->events[0].counter, Counter("Viral", "image_upload", "pixels", "200"));
    // The picture is encoded again here to get the expected size, so this quality of 80 must stay
    // equal to the one the service uses, or the byte counts differ.
    const std::size_t jpegSize = ImageCodec::encodeJpeg(bitmap, 80).size();
    EXPECT_EQ(stats->events[1].counter, Counter("Viral", "image_upload", "size", std::to_string(jpegSize)));

    ASSERT_EQ(bed.sentCount(), 2u);
    const HttpWireRequest& credentials = bed.transport->sent()[0];
    EXPECT_EQ(credentials.method, "POST");
    EXPECT_TRUE(bed.sentUrl(0).starts_with("http://game.test/getImageUploadCredentials")) << bed.sentUrl(0);

    const HttpWireRequest& form = bed.transport->sent()[1];
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.url, "http://bucket.test/upload");
    // The bucket is a different host from the game server, and the session's cookies must not go
    // to it.
    EXPECT_FALSE(form.useCookies);
    ASSERT_EQ(form.headers.size(), 1u);
    EXPECT_TRUE(form.headers[0].value.starts_with("multipart/form-data; boundary=")) << form.headers[0].value;
    const std::string body(form.body.begin(), form.body.end());
    // Each search starts where the previous part was found, so the loop checks the order of the
    // parts as well as their presence. The file has to come last, since S3 ignores form fields
    // that follow it.
    std::size_t at = 0;
    for (const char* part : {"name=\"key\"\r\n\r\npics/p-17.jpg\r\n", "name=\"Content-Type\"\r\n\r\nimage/jpeg\r\n",
                             "name=\"X-Amz-Credential\"\r\n\r\nAKIA/cred\r\n",
                             "name=\"X-Amz-Algorithm\"\r\n\r\nAWS4-HMAC-SHA256\r\n",
                             "name=\"X-Amz-Date\"\r\n\r\n20261228T000000Z\r\n",
                             "name=\"x-amz-security-token\"\r\n\r\ntoken-secret\r\n",
                             "name=\"Policy\"\r\n\r\npolicy-secret\r\n",
                             "name=\"X-Amz-Signature\"\r\n\r\nsignature-secret\r\n",
                             "name=\"file\"; filename=\"p-17.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n"}) {
        const std::size_t found = body.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    EXPECT_EQ(bed.events, (std::vector<std::string>{"success pics/p-17.jpg"}));
    EXPECT_TRUE(bed.log->has("DEBUG Successful upload of image to S3"));
    EXPECT_FALSE(service->uploadInProgress());
    EXPECT_EQ(service->imagePath(), "pics/p-17.jpg");
    EXPECT_FALSE(logsASecret());
}

TEST_F(ImageUploadServiceTest, an_upload_asked_for_while_one_runs_is_refused) {
    // Status 0 leaves the bucket request open, so the next call meets an upload that is still
    // running.
    upToTheBucket(0);
    service->uploadImage(PixelBuffer(4, 4));
    // No frame is stepped after the second call, so the refusal is signalled inside uploadImage
    // itself.
    EXPECT_EQ(bed.events, (std::vector<std::string>{"failure"}));
    EXPECT_TRUE(bed.log->has("ERROR Image upload request cancelled. Existing image upload already in progress."));
    EXPECT_EQ(bed.sentCount(), 2u);
    // Still the two counters of the first upload: a refused picture is not counted.
    EXPECT_EQ(stats->events.size(), 2u);
    // The failure signal belongs to the refused call and leaves the first upload running.
    EXPECT_TRUE(service->uploadInProgress());
}

TEST_F(ImageUploadServiceTest, each_failure_ends_the_upload_with_the_failure_signal_and_a_clear_line) {
    // One way for an upload to fail. An empty bucket function means that no bucket answer is
    // queued, and a waitMs of 0 means that the failure comes without moving the clock.
    struct Row {
        const char* what;
        std::string credentials;
        PixelBuffer bitmap;
        std::function<void(ServiceTestBed&)> bucket;
        int64_t waitMs;
        std::string line;
    };
    // Returns a function that queues the answer later, because each row gets its own bed, which
    // does not exist yet while the table is built.
    auto answer = [](int status) {
        return [status](ServiceTestBed& b) {
            FakeHttpAnswer a;
            a.status = status;
            b.transport->script(std::move(a));
        };
    };
    const std::string ok = kCredentials;
    std::string badName = ok;
    // The searched text includes its quotes, 8 + 2 = 10 characters, so it matches the filename
    // value and not the end of "pics/p-17.jpg". The raw literal keeps the backslashes, and the
    // JSON parser turns them into a real line break.
    badName.replace(badName.find("\"p-17.jpg\""), 10, R"("p\r\n17.jpg")");
    const std::vector<Row> rows = {
        {"credentials not OK", R"({"status":"FAIL","formKey":"x"})", PixelBuffer(20, 10), {}, 0,
         "ERROR Failed to retrieve image upload credentials with status"},
        {"credentials without a status", R"({"formKey":"x"})", PixelBuffer(20, 10), {}, 0,
         "ERROR Failed to retrieve image upload credentials with status"},
        {"no JPEG bytes", ok, PixelBuffer(), {}, 0,
         "ERROR Failed to upload image to S3 with error: No JPG data available to upload"},
        {"bucket unreachable", ok, PixelBuffer(20, 10), [](ServiceTestBed& b) { b.answerTransportError(); }, 0,
         "ERROR Failed to upload image to S3 with error: connection refused"},
        {"bucket refuses the form", ok, PixelBuffer(20, 10), answer(403), 0,
         "ERROR Failed to upload image to S3 with error: HTTP status 403"},
        {"bucket never answers", ok, PixelBuffer(20, 10), [](ServiceTestBed& b) { b.answerNever(); }, 60000,
         "ERROR Failed to upload image to S3 with error: no answer within 60000 ms"},
        {"file name with a line break", badName, PixelBuffer(20, 10), {}, 0,
         "ERROR Failed to upload image to S3 with error: The multipart form cannot be built: the file name of the "
         "part \"file\" holds a line break or a '\"'"},
    };
    for (const Row& row : rows) {
        // A fresh bed for each row keeps queued answers, log lines and cancel counts from leaking
        // into the next one. The service gets no stats object here, so the uploads must also work
        // without one.
        ServiceTestBed bed;
        auto upload = std::make_shared<ImageUploadService>(bed.dependencies(), nullptr);
        int failures = 0, successes = 0;
        upload->imageUploadFailureSignal()->add([&](const ValueList&) { ++failures; });
        upload->imageUploadSuccessSignal()->add([&](const ValueList&) { ++successes; });
        bed.answerJson(row.credentials);
        // Calling an empty std::function would throw, so rows without a bucket step are skipped.
        if (row.bucket) row.bucket(bed);
        upload->uploadImage(row.bitmap);
        bed.frame();
        bed.frame();
        if (row.waitMs) {
            // Pins the limit to the millisecond: after 59999 ms nothing has failed, and one more
            // makes 60000, which fails the upload and cancels the open request.
            bed.advance(row.waitMs - 1);
            EXPECT_EQ(failures, 0) << row.what;
            bed.advance(1);
            EXPECT_EQ(bed.transport->cancelled(), 1) << row.what;
        }
        EXPECT_EQ(failures, 1) << row.what;
        EXPECT_EQ(successes, 0) << row.what;
        EXPECT_TRUE(bed.log->has(row.line)) << row.what;
        EXPECT_FALSE(upload->uploadInProgress()) << row.what;
        // The next upload is not refused.
        bed.answerNever();
        upload->uploadImage(PixelBuffer(2, 2));
        // A refusal would signal failure within the call and raise the count to 2, so an unchanged
        // 1 shows that the finished upload released the service.
        EXPECT_EQ(failures, 1) << row.what;
        // One word covers the token, the policy and the signature, whose test values all contain
        // it.
        EXPECT_FALSE(bed.log->mentions("secret")) << row.what;
    }
}

TEST_F(ImageUploadServiceTest, a_credentials_request_that_finally_fails_ends_the_upload_and_runs_the_hook) {
    // Three errors use up the first try and two retries; a fourth request would show in the sent
    // count below.
    for (int i = 0; i < 3; ++i) bed.answerTransportError();
    service->uploadImage(PixelBuffer(20, 10));
    bed.frame();
    // Each failed try is followed by a wait before the next request, so the clock has to move
    // between the frames.
    bed.advance(2000);
    bed.frame();
    bed.advance(2000);
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 3u);
    // The upload ends as the service halts, and the application's hook still runs.
    ASSERT_GE(bed.events.size(), 2u);
    // Compares the last two entries, since other events may come earlier. The upload's failure
    // must be signalled before the application's hook runs.
    EXPECT_EQ(std::vector<std::string>(bed.events.end() - 2, bed.events.end()),
              (std::vector<std::string>{"failure", "hook critical"}))
        << ::testing::PrintToString(bed.events);
    // The retries must not signal one failure each.
    EXPECT_EQ(std::count(bed.events.begin(), bed.events.end(), "failure"), 1);
    EXPECT_FALSE(service->uploadInProgress());
    EXPECT_TRUE(service->halt);

    // Halted, the service refuses the next upload at once.
    bed.events.clear();
    service->uploadImage(PixelBuffer(2, 2));
    // Again no frame is stepped: a halted service signals the failure within the call, sends
    // nothing and does not stay marked as busy.
    EXPECT_EQ(bed.events, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(bed.sentCount(), 3u);
    EXPECT_FALSE(service->uploadInProgress());
}

}  // namespace
}  // namespace lumi
