#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/event/Connection.h"
#include "server/service/BaseService.h"

namespace lumi {

class IFinalUrlSource;
class ImageUploadService;
class PixelBuffer;
class PlayerModel;

// Makes an uploaded picture the player's profile picture: the picture goes up through the image
// upload service, and once it is stored its asset URL is sent to the game server
// ("profilepic/upload"); when the server says "OK", the player's identity and the player model
// take the URL as their image.
class UploadProfilePicService : public BaseService {
public:
    static constexpr const char* PROFILE_PIC_REQUEST = "profilepic/upload";

    UploadProfilePicService(ServiceDependencies dependencies, std::shared_ptr<ImageUploadService> imageUploadService,
                            std::shared_ptr<PlayerModel> playerModel, std::shared_ptr<IFinalUrlSource> finalUrls);
    ~UploadProfilePicService() override;

    // Listens to the upload service's two signals.
    void postConstruct() override;
    void uploadProfilePic(const PixelBuffer& bitmap);

    // The URL of the picture uploaded, from its upload until the server's answer.
    const std::optional<std::string>& profileUrl() const { return profileUrl_; }

    void abort() override;

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void imageUploadComplete(const std::string& path);
    void imageUploadFailed();

    std::shared_ptr<ImageUploadService> imageUploadService_;
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<IFinalUrlSource> finalUrls_;
    std::optional<std::string> profileUrl_;
    Connection onComplete_;
    Connection onFailed_;
};

}  // namespace lumi
