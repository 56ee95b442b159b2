#pragma once

namespace lumi {

class SceneGameContext;

// Binds the store's records, the promotions service (the game's one IPromotionsService, which
// every service that reads answers hands them to), the package amounts (IPackageUtil) and, at
// the device's second step, the product store over the run's store billing
// (IProductStoreService, in place of the device entry's stand-in); and the chip store and chip
// bank pop-ups of the HUD bars (StoreViewBindings).
void addStoreStartupBindings(SceneGameContext& context);

}  // namespace lumi
