/*
 * Works out how many chips a store package grants, as a base amount that a sale may multiply. The
 * two instance methods fetch the current settings, spec and tags and hand them to the static
 * methods, which do the arithmetic and can be called without an instance. A missing amount or spec
 * is reported where it is noticed and becomes 0, so callers get a number and no error to handle.
 */
#include "store/util/PackageUtil.h"

#include <string_view>

#include "core/error/ErrorReporting.h"
#include "core/record/Coercion.h"
#include "lobby/dataModel/spec/PackageSpec.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/util/ActiveExperiments.h"
#include "server/util/ValueEntry.h"

namespace lumi {

namespace {

// Does not own the object: the constructor sets it and the destructor clears it.
PackageUtil* lastInstance = nullptr;

void reportNoAmount(int32_t packageSpecId, std::string_view why) {
    auto details = Object::make();
    details->set("packageSpecId", packageSpecId);
    ErrorReporting::current().reportClientError(
        "PackageAmountError", "Package " + std::to_string(packageSpecId) + " has no amount: " + std::string(why),
        std::nullopt, std::nullopt, Value(details));
}

// The value under the player's variant of the experiment, else the "default" entry; null when
// the map holds neither.
Value variantValue(const Value& map, const std::vector<std::string>& tags, std::string_view experiment) {
    const Value* fallback = valueEntry(map, "default");
    return ActiveExperiments::getVariantValue(tags, experiment, map, fallback ? *fallback : Value());
}

}  // namespace

PackageUtil::PackageUtil(std::shared_ptr<IGameSpecs> specs, std::shared_ptr<ExperimentModel> experiments)
    : specs_(std::move(specs)), experiments_(std::move(experiments)) {
    lastInstance = this;
}

PackageUtil::~PackageUtil() {
    // Destroying an older instance must not clear a newer one: with A made before B, the end of A
    // leaves B here, while the end of B leaves null even if A still lives.
    if (lastInstance == this) lastInstance = nullptr;
}

PackageUtil* PackageUtil::instance() { return lastInstance; }

double PackageUtil::getBaseAmount(int32_t packageSpecId) {
    // The shared pointer from settings() lives until this whole expression ends, so the raw
    // pointer stays valid during the call.
    return baseAmount(settings().get(), tags(), packageSpecId);
}

double PackageUtil::computePurchaseAmount(int32_t packageSpecId) {
    const auto package = specs_ ? specs_->getSpecAs<PackageSpec>("PackageSpec", packageSpecId) : nullptr;
    return purchaseAmount(settings().get(), package.get(), tags(), packageSpecId);
}

double PackageUtil::baseAmount(const GameSettings* settings, const std::vector<std::string>& tags,
                               int32_t packageSpecId) {
    // Entries are keyed by the id in decimal text, so package 42 is looked up as "42". Missing
    // settings take the same path as a missing entry.
    const Value* amounts = settings ? valueEntry(settings->packageBaseAmounts, std::to_string(packageSpecId)) : nullptr;
    if (!amounts || amounts->isNullish()) {
        reportNoAmount(packageSpecId, "no entry in packageBaseAmounts");
        return 0;
    }
    const Value amount = variantValue(*amounts, tags, ActiveExperiments::PACKAGE_BASE_AMOUNTS);
    if (amount.isNullish()) {
        reportNoAmount(packageSpecId, "neither the player's variant nor a default in packageBaseAmounts");
        return 0;
    }
    return Coercion::toNumber(amount);
}

// With a base of 10000 and a multiplier of 1.5, an eligible package grants 15000 and any other
// 10000. The spec is checked first, so a package without one is reported once and its base amount
// is not looked up.
double PackageUtil::purchaseAmount(const GameSettings* settings, const PackageSpec* package,
                                   const std::vector<std::string>& tags, int32_t packageSpecId) {
    if (!package) {
        reportNoAmount(packageSpecId, "no PackageSpec");
        return 0;
    }
    const double base = baseAmount(settings, tags, packageSpecId);
    // Without settings the base is already reported and 0; leaving here also keeps the multiplier
    // lookup below from reading through null.
    if (!package->eligibleForSales || !settings) return base;
    // Applied whatever its value: a multiplier of 1 leaves the amount as it is. Settings
    // without a multiplier hold no sale, so the package grants its base amount.
    const Value multiplier = variantValue(settings->saleMultiplier, tags, ActiveExperiments::SALE_MULTIPLIER);
    if (multiplier.isNullish()) return base;
    return base * Coercion::toNumber(multiplier);
}

std::shared_ptr<GameSettings> PackageUtil::settings() const {
    return specs_ ? specs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
}

const std::vector<std::string>& PackageUtil::tags() const {
    // Static because the method returns a reference, which must outlive the call when there is no
    // experiment model.
    static const std::vector<std::string> none;
    return experiments_ ? experiments_->tags() : none;
}

}  // namespace lumi
