#pragma once

namespace lumi {

class SceneGameContext;

// Binds the store's records, the promotions service (the game's one IPromotionsService, which
// every service that reads answers hands them to) and the package amounts (IPackageUtil).
void addStoreStartupBindings(SceneGameContext& context);

}  // namespace lumi
