/*
 * Turns rewards into the JSON text sent to the server and reads the answer to a claim back into
 * result objects. For a claim, claimsFor builds the records and claimsText writes them;
 * rejectedText writes rewards directly. The functions keep no state of their own and work through
 * the caller's mapper, whose strictness read changes for the length of the call.
 */
#include "social/service/PendingRewardClaims.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "server/dataModel/PendingReward.h"
#include "server/dataModel/PendingRewardClaim.h"
#include "server/serialization/Serialization.h"

namespace lumi {
namespace {

Value plainWithType(Serialization& mapper, const std::shared_ptr<Record>& record, const std::string& type) {
    Value plain = mapper.toObject(Value(std::static_pointer_cast<HostObject>(record)));
    // Set after the mapping, so this type replaces any "_type" the mapper wrote.
    if (auto object = plain.asObject()) object->set("_type", Value(type));
    return plain;
}

}  // namespace

std::vector<std::shared_ptr<PendingRewardClaim>> PendingRewardClaims::claimsFor(
    const std::vector<std::shared_ptr<PendingReward>>& rewards, const std::string& source) {
    std::vector<std::shared_ptr<PendingRewardClaim>> claims;
    for (const auto& reward : rewards) {
        // Null rewards are skipped, so the claims can be fewer than the rewards and their
        // positions need not match.
        if (!reward) continue;
        auto claim = std::make_shared<PendingRewardClaim>();
        claim->setData(*reward);
        claim->source = source;
        claims.push_back(std::move(claim));
    }
    return claims;
}

std::string PendingRewardClaims::claimsText(Serialization& mapper,
                                            const std::vector<std::shared_ptr<PendingRewardClaim>>& claims) {
    std::vector<Value> wire;
    for (const auto& claim : claims) {
        if (!claim) continue;
        Value plain = plainWithType(mapper, claim, std::string(PendingRewardClaim::WIRE_TYPE));
        // A claim without a date still names the field, so the server reads it as "none".
        if (auto object = plain.asObject(); object && object->get("created").isUndefined()) {
            object->set("created", Value::null());
        }
        wire.push_back(std::move(plain));
    }
    return json::write(Value(Array::make(std::move(wire))));
}

std::string PendingRewardClaims::rejectedText(Serialization& mapper,
                                              const std::vector<std::shared_ptr<PendingReward>>& rewards) {
    std::vector<Value> wire;
    for (const auto& reward : rewards) {
        // Null rewards are left out, and a list without usable rewards gives an empty JSON array.
        if (reward) wire.push_back(plainWithType(mapper, reward, reward->rewardType()));
    }
    return json::write(Value(Array::make(std::move(wire))));
}

PendingRewardClaims::Reading PendingRewardClaims::read(
    const Value& raw, Serialization& mapper, bool strict,
    const std::function<void(const std::shared_ptr<AcceptPendingRewardResult>&)>& onResult,
    const std::function<void()>& onFail) {
    // Starts as unreadable, so each early return below reports failure without setting anything.
    Reading reading;
    const auto text = raw.asString();
    if (!text) return reading;
    json::ParseResult parsed = json::parse(*text);
    const auto results = parsed.ok() ? parsed.value.asArray() : nullptr;
    if (!results) return reading;
    const bool wasStrict = mapper.strict;
    mapper.strict = strict;
    // The mapper belongs to the caller, so its strictness is put back on every way out, including
    // the early returns and an exception thrown by a callback.
    struct Restore {
        Serialization& m;
        bool s;
        ~Restore() { m.strict = s; }
    } restore{mapper, wasStrict};
    for (std::size_t i = 0; i < results->size(); ++i) {
        std::shared_ptr<AcceptPendingRewardResult> result;
        // Only an object can be a result; the mapper would make an empty one of anything else.
        if (results->at(i).asObject()) {
            try {
                result = mapper.fromObjectAs<AcceptPendingRewardResult>(results->at(i));
            } catch (...) {
                // In lenient mode the exception is swallowed and result stays null, so the entry
                // is skipped below without a call to onFail.
                if (strict) return reading;
            }
        }
        if (!result) {
            if (strict) return reading;
            continue;
        }
        // Take a success, the number 5 and a failed result. Lenient reading calls onResult twice
        // and onFail once, and ends readable with anySuccess true. Strict reading stops at the 5
        // after one onResult call: readable stays false, yet anySuccess is already true, so
        // callers must check the two separately.
        if (onResult) onResult(result);
        if (result->succeeded()) reading.anySuccess = true;
        else if (onFail) onFail();
    }
    // Reached only when the loop has run to its end, so parsed is never set for an answer given up
    // halfway.
    reading.parsed = parsed.value;
    reading.readable = true;
    return reading;
}

}  // namespace lumi
