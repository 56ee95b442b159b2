#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/native/billing/BillingEvent.h"

namespace lumi {

// Store billing: buying the game's products through the device's store. Every operation
// answers later, through one of the ten events, delivered by the native pump; never inside
// the call. Texts are as BillingTexts builds them.
//
// The billing key handed to init is the store's public key: it goes to the store and
// nowhere else. No implementation writes it, a receipt or a signature to the trace or a
// report.
class IStoreBilling {
public:
    using Handler = std::function<void(const std::string& text)>;

    virtual ~IStoreBilling() = default;

    virtual bool isSupported() const = 0;
    // A handler for one event; the connection is its identity.
    virtual Connection on(BillingEvent event, Handler handler) = 0;
    // Answers InitSucceeded or InitFailed.
    virtual void init(const std::string& licenseKey, bool debugLogging) = 0;
    // Answers ProductDetailsReceived ({"details": [{"productId"}]}) or ProductDetailsFailed.
    virtual void requestProductDetails(const std::vector<std::string>& productIds,
                                       const std::vector<std::string>& subscriptionIds) = 0;
    // Answers PurchaseSucceeded (one purchase) or PurchaseFailed (a plain text).
    virtual void buy(const std::string& productId) = 0;
    // Answers RestoreReceived ({"purchases": [...]}: owned and not consumed) or RestoreFailed.
    virtual void restore() = 0;
    // Consumes an owned purchase, given its receipt's JSON text; answers ConsumeSucceeded
    // ({"productId"}) or ConsumeFailed.
    virtual void consume(const std::string& productId, const std::string& receiptJson) = 0;
    // Drops every handler and every answer still queued; later calls are reported.
    virtual void dispose() = 0;
};

}  // namespace lumi
