#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "platform/http/HttpChannel.h"
#include "server/service/BaseService.h"

namespace lumi {

class GetImageUploadCredentialsResponse;
class IStatsController;
class PixelBuffer;

// Stores a player's picture in the upload bucket: the picture is encoded as JPEG, the game
// server hands out signed upload credentials ("getImageUploadCredentials"), and the picture is
// posted as a multipart form straight to the bucket on a channel of its own (no version
// headers, no retry, no cookies of the game server). One upload at a time: the JPEG bytes are
// held from uploadImage until the upload succeeds or fails, and mark it in progress.
//
// Every end of an upload drops the bytes and fires one of the two signals: the success signal
// with the picture's path (the credentials' form key), or the failure signal. A bucket that
// does not answer within 60,000 ms fails the upload, so that later uploads are not refused for
// the rest of the run. The credentials and form values never reach a log.
class ImageUploadService : public BaseService {
public:
    static constexpr const char* CREDENTIALS_REQUEST = "getImageUploadCredentials";
    static constexpr int JPEG_QUALITY = 80;
    static constexpr int64_t BUCKET_TIMEOUT_MS = MAX_LOAD_TIME_MS;

    ImageUploadService(ServiceDependencies dependencies, std::shared_ptr<IStatsController> stats);
    ~ImageUploadService() override;

    void uploadImage(const PixelBuffer& bitmap);

    // No payload.
    const std::shared_ptr<BaseSignal>& imageUploadFailureSignal() const { return failureSignal_; }
    // The picture's path (text).
    const std::shared_ptr<BaseSignal>& imageUploadSuccessSignal() const { return successSignal_; }

    bool uploadInProgress() const { return jpeg_.has_value(); }
    // The form key of the current upload (kept after it ends); empty before the credentials.
    const std::string& imagePath() const { return imagePath_; }

    // Also ends an upload still waiting for its credentials: a credentials request that finally
    // fails halts the service (and runs the application's hook) as every request does, and
    // stopping the service drops it.
    void abort() override;

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void upload(const GetImageUploadCredentialsResponse& credentials);
    void succeed();
    void fail(const std::string& errorLine);
    void endBucketRequest();

    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<BaseSignal> failureSignal_;
    std::shared_ptr<BaseSignal> successSignal_;
    std::optional<std::vector<uint8_t>> jpeg_;
    std::string imagePath_;
    std::unique_ptr<HttpChannel> bucket_;
    uint64_t bucketTimer_ = 0;
    int bucketStatus_ = 0;
    bool awaitingCredentials_ = false;
    // Timer callbacks that may outlive this service check it is still there.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace lumi
