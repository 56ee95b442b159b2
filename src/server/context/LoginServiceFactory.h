#pragma once

#include "server/service/LoginCollaborators.h"

namespace lumi {

class Injector;

// What the account and social login services are built with, from the container: the login
// answer's parser, the experiment model, usage statistics, the player service, the spec store,
// the encrypted store, the account service (for the social login only), the named device id,
// platform, sub-platform, hand-off ticket and cross-promotion campaign, the runtime's
// capabilities, and the named values read at each request.
LoginCollaborators makeLoginCollaborators(Injector& in, bool withAccountService);

}  // namespace lumi
