#pragma once

namespace lumi {

// The limiter asked before a social send or share is offered. It limits nothing: every send
// and every publish is allowed.
class CTRLimiterModel {
public:
    bool allowSendToRecipient(double /*recipient*/) const { return true; }
    bool allowOGPublish() const { return true; }
    bool allowFeedPublish() const { return true; }
};

}  // namespace lumi
