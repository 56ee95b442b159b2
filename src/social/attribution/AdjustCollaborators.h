#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumi {

class BaseProcessManager;
class BaseSignal;
class IInstallAttribution;
class IVTGService;

// What the attribution adapter works with: the run's attribution SDK, the account service
// that reports the source, the global scheduler of the report's retries, the composition
// root's named values (read and written by name), and the product store's completed purchases
// with the USD price of a listed product.
struct AdjustCollaborators {
    std::shared_ptr<IInstallAttribution> sdk;
    std::shared_ptr<IVTGService> account;
    std::shared_ptr<BaseProcessManager> scheduler;
    std::function<std::optional<std::string>(const std::string& name)> readValue;
    std::function<void(const std::string& name, const std::string& value)> writeValue;
    // Dispatches the product id of each completed purchase; none where the store has no signal.
    std::shared_ptr<BaseSignal> purchaseCompleted;
    std::function<std::optional<double>(const std::string& productId)> priceUSD;
};

}  // namespace lumi
