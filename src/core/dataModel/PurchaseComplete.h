#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/dataModel/event/PlayerEvent.h"

namespace lumi {

// A purchase that ended with its chips granted: the package's spec id and, where the payment
// flow has one, its transaction id. Answers may carry it among their player events.
class PurchaseComplete : public PlayerEvent {
    LUMI_RECORD(PurchaseComplete)

    PurchaseComplete() = default;
    explicit PurchaseComplete(int32_t productId) : productId(productId) {}

    int32_t productId = 0;
    std::optional<std::string> transactionId;
};

}  // namespace lumi
