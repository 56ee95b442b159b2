#pragma once

#include "server/service/ServiceDependencies.h"

namespace lumi {

class Injector;

// What a game-server service is built with, taken from the composition root's container: the
// HTTP client, wall-clock timers, clock, service registry and activation gate that the first
// start-up step binds, the scheduler, the "serverUrlBuilder", the login model, console log,
// version and player-event models, the service signals, the error reporter, the system
// browser when one is bound, the boot tracker's byte count, and the named "appVersion" and
// "version". The models are bound on first need when nothing bound them yet, so every
// service shares one of each. A missing required collaborator makes the service refuse to be
// built.
ServiceDependencies makeServiceDependencies(Injector& in);

}  // namespace lumi
