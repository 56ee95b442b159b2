/*
 * Carries a profile picture through two steps: the image upload, then a request that tells the
 * game server its URL. uploadProfilePic only starts the first; the upload service's success
 * signal, connected in postConstruct, starts the second. profileUrl_ holds the URL from there
 * until handleLoadComplete, and is cleared on success, failure and abort alike, so an old picture
 * is not applied later.
 */
#include "server/service/UploadProfilePicService.h"

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "platform/value/Object.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/model/PlayerModel.h"
#include "server/service/IFinalUrlSource.h"
#include "server/service/ImageUploadService.h"

namespace lumi {

UploadProfilePicService::UploadProfilePicService(ServiceDependencies dependencies,
                                                 std::shared_ptr<ImageUploadService> imageUploadService,
                                                 std::shared_ptr<PlayerModel> playerModel,
                                                 std::shared_ptr<IFinalUrlSource> finalUrls)
    : BaseService(std::move(dependencies)),
      imageUploadService_(std::move(imageUploadService)),
      playerModel_(std::move(playerModel)),
      finalUrls_(std::move(finalUrls)) {}

UploadProfilePicService::~UploadProfilePicService() {
    // The slots capture this, and the shared upload service may outlive this object.
    onComplete_.disconnect();
    onFailed_.disconnect();
}

void UploadProfilePicService::postConstruct() {
    BaseService::postConstruct();
    // A second call must not connect again, or each upload would be handled twice.
    if (!imageUploadService_ || onComplete_.connected()) return;
    onComplete_ = imageUploadService_->imageUploadSuccessSignal()->addNamed(
        [this](const ValueList& values) {
            // A signal with no value, or a null one, gives an empty path, which
            // imageUploadComplete takes as no picture.
            imageUploadComplete(values.empty() || values[0].isNullish() ? std::string() : Coercion::toText(values[0]));
        },
        "uploadProfilePic.imageUploadComplete");
    onFailed_ = imageUploadService_->imageUploadFailureSignal()->addNamed([this](const ValueList&) { imageUploadFailed(); },
                                                                          "uploadProfilePic.imageUploadFailed");
}

void UploadProfilePicService::uploadProfilePic(const PixelBuffer& bitmap) {
    if (imageUploadService_) imageUploadService_->uploadImage(bitmap);
}

void UploadProfilePicService::imageUploadComplete(const std::string& path) {
    if (path.empty()) {
        profileUrl_.reset();
        return;
    }
    // Without a URL source the path itself is used. It is stored before the request, because
    // handleLoadComplete takes the URL from here and not from the answer.
    profileUrl_ = finalUrls_ ? finalUrls_->getFinalUrl(path) : path;
    auto data = Object::make();
    data->set("profileUrl", *profileUrl_);
    requestURL(PROFILE_PIC_REQUEST, Value(data), HttpMethod::Post);
    // Refused (a halted service): no answer will come to clear it.
    if (!isProcessing()) profileUrl_.reset();
}

void UploadProfilePicService::imageUploadFailed() {
    dependencies().log->logError("UploadProfilePicService::imageUploadFailed!");
    profileUrl_.reset();
}

void UploadProfilePicService::handleLoadComplete(const Value&) {
    // Both are needed, the server's OK and a URL still held; otherwise the identity and the model
    // keep the image they have.
    if (status() == OK_STATUS && profileUrl_) {
        if (playerModel_) {
            // The identity may be missing; the model itself takes the URL either way.
            if (const auto& identity = playerModel_->identity()) identity->setImageUrl(profileUrl_);
            playerModel_->setImageUrl(profileUrl_);
        }
    } else {
        dependencies().log->logError("UploadProfilePicService::setting profile pic failed!");
    }
    profileUrl_.reset();
}

void UploadProfilePicService::abort() {
    BaseService::abort();
    // A request that ends without an answer sets no picture.
    profileUrl_.reset();
}

}  // namespace lumi
