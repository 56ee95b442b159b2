#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class AcceptPendingRewardResult;
class PendingReward;
class PendingRewardClaim;
class Serialization;

// The wire forms of reward claims and rejections, and the reading of a claim answer: a JSON
// array of results, not the standard envelope. Shared by both viral services.
class PendingRewardClaims {
public:
    static constexpr const char* ACCEPT_REWARD = "common/acceptReward";
    static constexpr const char* ACCEPT_REQUEST = "common/acceptRequest";
    static constexpr const char* REJECT_REWARD = "common/rejectReward";
    // The server's field name, spelled as it expects it.
    static constexpr const char* CLAIMS_FIELD = "pendindRewardClaims";
    static constexpr const char* REJECTED_FIELD = "pendingRewards";
    static constexpr const char* FAIL_REPORT = "Viral pending reward fail";

    // One claim per reward, in order, with that source.
    static std::vector<std::shared_ptr<PendingRewardClaim>> claimsFor(
        const std::vector<std::shared_ptr<PendingReward>>& rewards, const std::string& source);
    // The JSON text of the claims' wire forms: their fields by name, "created" in milliseconds
    // (null without a date) and "_type" set to the server's claim class.
    static std::string claimsText(Serialization& mapper, const std::vector<std::shared_ptr<PendingRewardClaim>>& claims);
    // The JSON text of the rewards' plain forms, each with "_type" set to its own server class.
    static std::string rejectedText(Serialization& mapper, const std::vector<std::shared_ptr<PendingReward>>& rewards);

    struct Reading {
        // The parsed answer; undefined when it could not be read.
        Value parsed;
        bool readable = false;
        // At least one result was "SUCCESS" (also when a later one could not be read).
        bool anySuccess = false;
    };
    // Parses the raw text and maps each result in order, handing each mapped result to
    // `onResult` and each result that is not a success to `onFail`. Strict, a result that cannot
    // be mapped makes the answer unreadable (the results handed on before stay handed on);
    // lenient, it is passed over.
    static Reading read(const Value& raw, Serialization& mapper, bool strict,
                        const std::function<void(const std::shared_ptr<AcceptPendingRewardResult>&)>& onResult,
                        const std::function<void()>& onFail);
};

}  // namespace lumi
