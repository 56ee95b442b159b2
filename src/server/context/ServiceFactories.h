#pragma once

#include <memory>

namespace lumi {

class ImageUploadService;
class Injector;
class LoginService;
class PlayerService;
class UploadProfilePicService;
class VTGService;

// The account, social login and player services made from the composition root's container,
// for the bindings that map them: each one's service collaborators (makeServiceDependencies),
// the player model, and what it uses besides, where bound. The account service and the social
// login service reach the player service as IPlayerService, and the social login service the
// account service as IVTGService; the player service asks for the promotions and viral
// services on first use. Named values are read as they stand when the service is made, except
// "kxSrc" and "adid", which are read at each request.
std::shared_ptr<VTGService> makeVTGService(Injector& in);
std::shared_ptr<LoginService> makeLoginService(Injector& in);
std::shared_ptr<PlayerService> makePlayerService(Injector& in);

// The image upload service with the statistics service, where bound; the profile-picture
// service on it, with the player model and the final URLs of IFinalUrlSource (where none is
// bound: the asset URL builder's, retry 0), listening to the upload's signals.
std::shared_ptr<ImageUploadService> makeImageUploadService(Injector& in);
std::shared_ptr<UploadProfilePicService> makeUploadProfilePicService(Injector& in);

}  // namespace lumi
