/*
 * Requests progressive jackpot states and merges each answer into one map that lives as long as
 * the service. Both public requests go through ask, which lets one through at a time; the base
 * class later calls handleLoadComplete with the decoded answer. That stores the states first and
 * only then builds the dictionary, so the success function and the change event both receive the
 * merged result. States are stored one by one, and one that cannot be used is logged and skipped
 * without losing the others.
 */
#include "slots/service/SlotsProgressiveService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "platform/event/Event.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/serialization/Serialization.h"
#include "server/service/ServiceRegistry.h"
#include "slots/dataModel/slots/ProgressiveState.h"

namespace lumi {

namespace {

// A machine id as the answer gives it: a whole number from 0 to 2^31 - 1, or the decimal
// digits of one (no sign, blanks, fraction, exponent or hexadecimal prefix).
std::optional<int32_t> machineId(const Value& key) {
    // NaN stands for a key that is neither a number nor text: it fails the range check below, so
    // such a key gives none.
    double id = std::numeric_limits<double>::quiet_NaN();
    if (auto n = key.asNumber()) {
        id = *n;
    } else if (auto text = key.asString()) {
        const bool digits = !text->empty() && std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) return std::nullopt;
        id = Coercion::textToNumber(*text);
    }
    // The range test is negated as a whole because comparisons with NaN are false, which makes NaN
    // land here too. The number 12.5 fails the trunc test and 2147483648 the upper bound, so the
    // conversion to int32_t always fits.
    if (!(id >= 0 && id <= 2147483647.0) || std::trunc(id) != id) return std::nullopt;
    return Coercion::toInt32(id);
}

}  // namespace

SlotsProgressiveService::SlotsProgressiveService(ServiceDependencies dependencies)
    : BaseService(std::move(dependencies)) {}

void SlotsProgressiveService::getCurrentStates(ServiceCallback success, ServiceCallback failure) {
    // No fields of its own: the request layer sends its placeholder body.
    ask(Value(), std::move(success), std::move(failure));
}

void SlotsProgressiveService::getCurrentStateOf(int32_t specId, int32_t resetTier, ServiceCallback success,
                                                ServiceCallback failure) {
    auto fields = Object::make();
    fields->set("specId", specId);
    fields->set("resetTier", resetTier);
    ask(Value(fields), std::move(success), std::move(failure));
}

void SlotsProgressiveService::ask(Value fields, ServiceCallback success, ServiceCallback failure) {
    if (alreadyAsking()) {
        // The failure function runs inside this call, before the request method returns, so a
        // caller must be ready for it by then.
        if (failure) failure({});
        return;
    }
    requestURL(std::string(REQUEST_PROGRESSIVES), std::move(fields), HttpMethod::Post, {}, std::move(success),
               std::move(failure));
}

Value SlotsProgressiveService::statesValue() const {
    auto map = Dictionary::make();
    // Built anew on each call, so a dictionary handed on earlier gains no machines from later
    // answers.
    for (const auto& [id, state] : states_) map->set(Value(id), Value(state));
    return Value(map);
}

void SlotsProgressiveService::handleLoadComplete(const Value& decoded) {
    if (getCurrentRequestBase() != REQUEST_PROGRESSIVES) return;
    if (status() == OK_STATUS) {
        const auto answer = decoded.asObject();
        // "states" wins when an answer has both members. An "OK" answer with neither stores
        // nothing, yet still reports success with the map as it stood.
        if (answer && answer->has("states")) {
            storeStates(answer->get("states"));
        } else if (answer && answer->has("state")) {
            // The state is filed under the id in the answer, not under the one that was asked for.
            storeState(answer->get("specId"), answer->get("state"));
        }
        const Value map = statesValue();
        dispatchSuccess({map});
        Event change(Event::CHANGE, false, map);
        dispatcher_->dispatchEvent(change);
    } else if (status() == FAIL_STATUS) {
        dispatchFailure();
    } else {
        dependencies().log->logError(json::write(decoded));
    }
}

void SlotsProgressiveService::storeStates(const Value& states) {
    const auto object = states.asObject();
    // Anything but an object is passed over without a log line, and the known states stay.
    if (!object) return;
    // A copy of the members: mapping may run code.
    const std::vector<Object::Member> members = object->members();
    for (const auto& [key, state] : members) storeState(Value(key), state);
}

void SlotsProgressiveService::storeState(const Value& key, const Value& state) {
    const std::optional<int32_t> id = machineId(key);
    if (!id) {
        dependencies().log->logError("SlotsProgressiveService: skipped a state under \"" + Coercion::toText(key) +
                                     "\", which is no machine id");
        return;
    }
    try {
        auto record = dependencies().registry->mapper().fromObjectAs<ProgressiveState>(state);
        // The map is touched only after the mapping has succeeded. A null record or an exception
        // leaves the machine's former state in place, and the loop in storeStates goes on with the
        // next machine.
        if (record) states_[*id] = std::move(record);
    } catch (const std::exception& e) {
        dependencies().log->logError("SlotsProgressiveService: the state of machine " + std::to_string(*id) +
                                     " could not be read: " + e.what());
    }
}

}  // namespace lumi
