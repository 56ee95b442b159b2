#pragma once

#include <string>

#include "platform/native/billing/StoreBillingBase.h"
#include "platform/native/common/AnswerScript.h"
#include "platform/native/common/NativeCallLog.h"

namespace lumi {

// Store billing for tests. Each call is recorded with its arguments (the licence key, the
// product ids, the receipt) and answered as scripted for it: an event and its text, after a
// number of frames, or never. A call without a scripted answer is reported as
// "unscripted call <name>", which the test's report handler turns into a failure. Events can
// also be raised by the test unasked, as a store may report a purchase on its own; those
// arriving before init are reported and dropped. Texts of the JSON events are checked, and a
// malformed one is reported but still delivered.
class FakeStoreBilling : public StoreBillingBase {
public:
    // The calls a test scripts, by name.
    static constexpr std::string_view INIT = "init";
    static constexpr std::string_view REQUEST_PRODUCT_DETAILS = "requestProductDetails";
    static constexpr std::string_view BUY = "buy";
    static constexpr std::string_view RESTORE = "restore";
    static constexpr std::string_view CONSUME = "consume";

    struct Answer {
        BillingEvent event = BillingEvent::InitSucceeded;
        std::string text;
    };

    explicit FakeStoreBilling(NativeWiring wiring) : StoreBillingBase(std::move(wiring)) {}

    void setSupported(bool supported) { supported_ = supported; }
    void script(std::string_view call, BillingEvent event, std::string text = {}, Timing timing = {});
    void scriptNever(std::string_view call) { script(call, BillingEvent::InitFailed, {}, Timing::neverAnswers()); }
    // An event the store raises by itself, `frames` pumps from now.
    void raiseLater(BillingEvent event, std::string text, int frames = 1);

    const NativeCallLog& calls() const { return calls_; }
    bool initialised() const { return initialised_; }

    bool isSupported() const override { return supported_; }
    void init(const std::string& licenseKey, bool debugLogging) override;
    void requestProductDetails(const std::vector<std::string>& productIds,
                               const std::vector<std::string>& subscriptionIds) override;
    void buy(const std::string& productId) override;
    void restore() override;
    void consume(const std::string& productId, const std::string& receiptJson) override;

private:
    void answerScripted(std::string_view call);

    AnswerScript<Answer> script_;
    NativeCallLog calls_;
    bool supported_ = true;
    bool initialised_ = false;
};

}  // namespace lumi
