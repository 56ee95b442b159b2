#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/service/IPackageUtil.h"

namespace lumi {

class ExperimentModel;
class GameSettings;
class IGameSpecs;
class PackageSpec;

// The chips of a store package, from the settings' "packageBaseAmounts" (package id -> variant
// tag -> amount, with "default") and, for packages eligible for sales, times the settings'
// "saleMultiplier" (variant tag -> multiplier, with "default"), each by the player's variant
// of its experiment. Read afresh at every call, so new tags or settings show at once.
//
// A package whose amount the settings do not give (no entry, or neither the player's variant
// nor "default" in it) or that has no spec would grant an undefined number of chips: it is
// reported as a client error and grants 0.
class PackageUtil : public IPackageUtil {
public:
    PackageUtil(std::shared_ptr<IGameSpecs> specs, std::shared_ptr<ExperimentModel> experiments);
    ~PackageUtil() override;
    PackageUtil(const PackageUtil&) = delete;
    PackageUtil& operator=(const PackageUtil&) = delete;

    double getBaseAmount(int32_t packageSpecId) override;
    double computePurchaseAmount(int32_t packageSpecId) override;

    // The same from given settings, package spec and tags; none of them is kept.
    static double baseAmount(const GameSettings* settings, const std::vector<std::string>& tags,
                             int32_t packageSpecId);
    static double purchaseAmount(const GameSettings* settings, const PackageSpec* package,
                                 const std::vector<std::string>& tags, int32_t packageSpecId);

    // The instance the game made last, while it lives; nothing reads it.
    static PackageUtil* instance();

private:
    std::shared_ptr<GameSettings> settings() const;
    const std::vector<std::string>& tags() const;

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ExperimentModel> experiments_;
};

}  // namespace lumi
