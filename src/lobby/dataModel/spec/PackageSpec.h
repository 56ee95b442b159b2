#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/util/i18n/Translation.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// A package of the store: what it buys ("CHIPS", "BANK" or "SUPER_WHEEL"), its price tier in
// the catalogue and whether a sale multiplies it. How many chips it grants is not kept here:
// the package amounts come from the settings (IPackageUtil).
class PackageSpec : public BaseSpec {
    LUMI_RECORD(PackageSpec)

    std::shared_ptr<Translation> name;
    std::string currency;
    int32_t priceTier = 0;
    int32_t externalSpecId = 0;
    bool eligibleForSales = false;
    std::map<std::string, std::string> imageUrls;
};

}  // namespace lumi
