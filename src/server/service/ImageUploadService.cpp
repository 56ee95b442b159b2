#include "server/service/ImageUploadService.h"

#include <exception>

#include "core/controller/Counter.h"
#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/signal/ValueType.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/time/WallClockTimers.h"
#include "server/dataModel/GetImageUploadCredentialsResponse.h"
#include "server/serialization/Serialization.h"
#include "server/service/MultipartFormDataRequestBuilder.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {
namespace {

constexpr std::string_view BUCKET_ERROR = "Failed to upload image to S3 with error: ";

}  // namespace

ImageUploadService::ImageUploadService(ServiceDependencies dependencies, std::shared_ptr<IStatsController> stats)
    : BaseService(std::move(dependencies)),
      stats_(std::move(stats)),
      failureSignal_(std::make_shared<BaseSignal>("imageUploadFailureSignal")),
      successSignal_(std::make_shared<BaseSignal>("imageUploadSuccessSignal", ValueType::string())),
      bucket_(this->dependencies().http->openChannel()) {
    bucket_->setHandlers({
        .onStatus = [this](const HttpStatusEvent& event) { bucketStatus_ = event.status; },
        .onComplete =
            [this](const HttpCompleteEvent&) {
                endBucketRequest();
                // The bucket answers a refused form (an expired policy, a wrong signature) with
                // an error status and a body that explains it.
                if (bucketStatus_ >= 200 && bucketStatus_ < 300) succeed();
                else fail(std::string(BUCKET_ERROR) + "HTTP status " + std::to_string(bucketStatus_));
            },
        .onIoError =
            [this](const HttpErrorEvent& error) {
                endBucketRequest();
                fail(std::string(BUCKET_ERROR) + error.text);
            },
        .onSecurityError =
            [this](const HttpErrorEvent& error) {
                endBucketRequest();
                fail(std::string(BUCKET_ERROR) + error.text);
            },
    });
}

ImageUploadService::~ImageUploadService() {
    if (bucketTimer_ != 0) dependencies().timers->cancel(bucketTimer_);
}

void ImageUploadService::uploadImage(const PixelBuffer& bitmap) {
    ConsoleModel& log = *dependencies().log;
    if (uploadInProgress()) {
        log.logError("Image upload request cancelled. Existing image upload already in progress.");
        failureSignal_->dispatch(ValueList{});
        return;
    }
    if (stats_) {
        const int64_t pixels = static_cast<int64_t>(bitmap.width()) * bitmap.height();
        stats_->event(Counter("Viral", "image_upload", "pixels", std::to_string(pixels)));
    }
    // A picture the encoder refuses leaves no bytes; the upload step reports that.
    jpeg_ = ImageCodec::encodeJpeg(bitmap, JPEG_QUALITY);
    if (stats_) stats_->event(Counter("Viral", "image_upload", "size", std::to_string(jpeg_->size())));
    if (halt) {
        // A halted service refuses every request until the session restarts; the upload ends
        // here instead of waiting for an answer that never comes.
        fail("Failed to retrieve image upload credentials: the service is halted");
        return;
    }
    awaitingCredentials_ = true;
    requestURL(CREDENTIALS_REQUEST, Value(), HttpMethod::Post);
}

void ImageUploadService::handleLoadComplete(const Value& decoded) {
    awaitingCredentials_ = false;
    if (!uploadInProgress()) return;
    std::shared_ptr<GetImageUploadCredentialsResponse> credentials;
    try {
        credentials = dependencies().registry->mapper().fromObjectAs<GetImageUploadCredentialsResponse>(decoded);
    } catch (const std::exception&) {
        // Handled below as an answer without credentials.
    }
    if (!credentials || credentials->status.value_or("") != OK_STATUS) {
        fail("Failed to retrieve image upload credentials with status");
        return;
    }
    imagePath_ = credentials->formKey;
    upload(*credentials);
}

void ImageUploadService::abort() {
    BaseService::abort();
    // The credentials request ended without an answer: a final failure (the service halts and
    // the application's hook runs as for any request) or the service being stopped.
    if (awaitingCredentials_) {
        awaitingCredentials_ = false;
        if (uploadInProgress()) fail("Failed to retrieve image upload credentials: the request failed");
    }
}

void ImageUploadService::upload(const GetImageUploadCredentialsResponse& credentials) {
    if (!jpeg_ || jpeg_->empty()) {
        fail(std::string(BUCKET_ERROR) + "No JPG data available to upload");
        return;
    }
    MultipartFormDataRequestBuilder builder(credentials.bucketURL);
    builder.withField("key", credentials.formKey)
        .withField("Content-Type", "image/jpeg")
        .withField("X-Amz-Credential", credentials.formCredential)
        .withField("X-Amz-Algorithm", credentials.formAlgorithm)
        .withField("X-Amz-Date", credentials.formDate)
        .withField("x-amz-security-token", credentials.securityToken)
        .withField("Policy", credentials.encodedPolicy)
        .withField("X-Amz-Signature", credentials.signature)
        .withFile("file", credentials.filename, "image/jpeg", *jpeg_);
    try {
        HttpRequest request = builder.request();
        // The bucket is not the game server: it gets none of the game server's cookies.
        request.useCookies = false;
        bucketStatus_ = 0;
        bucket_->send(request);
    } catch (const std::exception& e) {
        // The builder's and the channel's messages name the part or the address, never a value.
        fail(std::string(BUCKET_ERROR) + e.what());
        return;
    }
    const std::weak_ptr<char> alive = alive_;
    bucketTimer_ = dependencies().timers->once(BUCKET_TIMEOUT_MS, [this, alive] {
        if (alive.expired()) return;
        bucketTimer_ = 0;
        bucket_->cancel();
        fail(std::string(BUCKET_ERROR) + "no answer within " + std::to_string(BUCKET_TIMEOUT_MS) + " ms");
    });
}

void ImageUploadService::endBucketRequest() {
    if (bucketTimer_ != 0) dependencies().timers->cancel(bucketTimer_);
    bucketTimer_ = 0;
}

void ImageUploadService::succeed() {
    dependencies().log->logDebug("Successful upload of image to S3");
    // The bytes go first, so that a listener may start the next upload.
    jpeg_.reset();
    successSignal_->dispatch(Value(imagePath_));
}

void ImageUploadService::fail(const std::string& errorLine) {
    dependencies().log->logError(errorLine);
    jpeg_.reset();
    failureSignal_->dispatch(ValueList{});
}

}  // namespace lumi
