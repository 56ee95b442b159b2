// The social viral service's gift limits and the answers that bring tracking records.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "server/dataModel/ViralRequestTrackingRecord.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/PlayerModel.h"
#include "server/service/ServiceDependencies.h"
#include "social/dataModel/spec/ViralRequestSpec.h"
#include "social/service/FacebookViralService.h"
#include "social/service/ViralAnswerErrors.h"

namespace lumi {
namespace {

// Timestamps are in milliseconds and the spec's windows in minutes; this factor converts between
// them.
constexpr double kMinuteMs = 60000;

using TrackingRecords = std::vector<std::shared_ptr<ViralRequestTrackingRecord>>;

// A whole number that fits, or 0.
int32_t wholeOrZero(const Value& v) {
    const auto n = v.asNumber();
    // The range is tested before the cast, because converting a double that does not fit into
    // int32_t is undefined in C++. So 3 stays 3, while 2.5, NaN and 3000000000 all become 0.
    if (!n || !std::isfinite(*n) || std::trunc(*n) != *n || *n < INT32_MIN || *n > INT32_MAX) return 0;
    return static_cast<int32_t>(*n);
}

}  // namespace

// ---- the figures ---------------------------------------------------------------------------

void FacebookViralService::setViralTrackingRecords() {
    // Each half stops on its own when the player or the spec is missing, and then leaves its
    // earlier figures in place.
    setAcceptRequestsData();
    setSendRequestsData();
}

std::shared_ptr<ViralRequestSpec> FacebookViralService::limitsSpec() {
    auto spec = collaborators_.specs
                    ? collaborators_.specs->getSpecAs<ViralRequestSpec>("ViralRequestSpec", LIMITS_SPEC_ID)
                    : nullptr;
    if (!spec) {
        // The figures stay as they were: a guess would let the player send more than allowed.
        ViralAnswerErrors::reportAndLog(dependencies(), "FacebookViralService: no request spec for the gift limits",
                                        "specId", std::to_string(LIMITS_SPEC_ID));
    }
    return spec;
}

// The player's own list is passed by reference, so counting also removes its expired records.
void FacebookViralService::setAcceptRequestsData() {
    const auto player = playerModel();
    if (!player) return;
    const auto spec = limitsSpec();
    if (!spec) return;
    const Figures figures =
        countRecords(player->acceptRequestTrackingRecords, spec->numberAccepts, spec->minutesAccepts, *spec);
    acceptRequestActionsLeft_ = figures.actionsLeft;
    nextAcceptTime_ = figures.next;
}

void FacebookViralService::setSendRequestsData() {
    const auto player = playerModel();
    if (!player) return;
    const auto spec = limitsSpec();
    if (!spec) return;
    const Figures figures = countRecords(player->sendRequestTrackingRecords, spec->numberSends, spec->minutesSends, *spec);
    sendRequestActionsLeft_ = figures.actionsLeft;
    nextSendTime_ = figures.next;
}

// Counts what is left of a limit within a sliding window and when the first used part comes back.
// With a limit of 5, a window of 60 minutes and records aged 10, 50 and 70 minutes for 2, 1 and 4
// requests, the last is dropped, 3 are used, 2 are left, and the next time is 10 minutes from now.
// An empty list gives the full limit and no next time.
FacebookViralService::Figures FacebookViralService::countRecords(TrackingRecords& records, int32_t limit,
                                                                 int32_t windowMinutes, const ViralRequestSpec& spec) {
    Figures figures;
    figures.actionsLeft = limit;
    if (records.empty()) return figures;
    // Some specs share one allowance: with spec 2 and the accumulative specs 3 and 4, records of
    // all three count against the same limit.
    std::vector<double> counted{static_cast<double>(spec.id())};
    if (spec.accumulativeSpecs) {
        for (int32_t id : *spec.accumulativeSpecs) counted.push_back(id);
    }
    const double now = static_cast<double>(dependencies().clock->wallClockMs());
    int64_t used = 0;
    TrackingRecords expired;
    for (const auto& record : records) {
        // Empty entries and records of other specs are passed over but stay in the list, since
        // they may matter to another count.
        if (!record || std::find(counted.begin(), counted.end(), record->specId) == counted.end()) continue;
        if (!record->timestamp || !std::isfinite(record->timestamp->ms) || !std::isfinite(record->numRequests)) {
            // Counted, it would make the next time or the count NaN.
            ViralAnswerErrors::reportAndLog(dependencies(), "FacebookViralService: a tracking record without a "
                                                            "timestamp or count is not counted",
                                            "id", record->id.value_or(""));
            continue;
        }
        const double ageMinutes = (now - record->timestamp->ms) / kMinuteMs;
        // A record exactly as old as the window is already expired. With a window of 0 or less
        // nothing expires.
        if (windowMinutes > 0 && ageMinutes >= windowMinutes) {
            expired.push_back(record);
            continue;
        }
        const double end = record->timestamp->ms + windowMinutes * kMinuteMs;
        // The earliest end wins, because that is the first moment at which a used action becomes
        // free again.
        if (!figures.next || end < figures.next->ms) figures.next = Date{end};
        used += Coercion::toInt32(Value(record->numRequests));
    }
    // Removal waits until the counting loop is over, since erasing inside it would invalidate its
    // iterators.
    for (const auto& record : expired) {
        auto last = std::find(records.rbegin(), records.rend(), record);
        // A reverse iterator's base() points one element past the one it refers to, so it is
        // advanced by one first; for B in A, B, C this erases B and not C.
        if (last != records.rend()) records.erase(std::next(last).base());
    }
    // The result may be negative when more was used than the limit allows: 5 with 7 used gives -2.
    // The 64-bit arithmetic and the clamp keep large counts from overflowing.
    const int64_t left = static_cast<int64_t>(limit) - used;
    figures.actionsLeft = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    return figures;
}

// ---- answers -------------------------------------------------------------------------------

void FacebookViralService::readAcceptRequestAnswer(const Value& raw) {
    // The text is parsed here because claim answers arrive raw. Text that is missing or is not
    // JSON throws into the outer catch, which turns it into one failure for the caller.
    try {
        const auto text = raw.asString();
        if (!text) throw Error("the answer is not text");
        json::ParseResult parsed = json::parse(*text);
        if (!parsed.ok()) throw Error("the answer is not JSON");
        const auto records = parsed.value["trackingRecords"].asArray();
        const auto player = playerModel();
        if (records && records->size() > 0 && player) {
            bool appended = false;
            // A bad tracking record ends only the reading of the records. Those added before it
            // stay, and the accept itself is still reported as a success, because the server has
            // already answered it.
            try {
                for (std::size_t i = 0; i < records->size(); ++i) {
                    auto record = mapper_.fromObjectAs<ViralRequestTrackingRecord>(records->at(i));
                    if (!record) throw Error("a tracking record that is no object");
                    // A record the player already has is skipped, as a second copy would use up
                    // the limit twice.
                    if (player->hasAcceptTrackingRecord(record)) continue;
                    player->acceptRequestTrackingRecords.push_back(std::move(record));
                    appended = true;
                }
            } catch (const std::exception&) {
                dependencies().log->logError(
                    "AppRequest Error: Something went wrong when trying to deserialize the tracking records from "
                    "accepting a gift.");
            }
            // New records change the allowance, so the figures are worked out again; an answer
            // with only known records leaves them alone.
            if (appended) setViralTrackingRecords();
        }
        const Value& acceptList = parsed.value["acceptList"];
        dispatchSuccess({acceptList.isUndefined() ? Value::null() : acceptList});
    } catch (const std::exception& e) {
        dependencies().log->logError(std::string("FacebookViralService::processAcceptRequest encountered an Exception: ") +
                                     e.what());
        dispatchFailure();
    }
    // Sent after a failure as well, so listeners learn in both cases that the handling has ended.
    dispatchNamed(collaborators_.requestsLoaded);
}

// Replaces the player's lists with the server's. A list absent from the answer leaves the player's
// as it was, while one that is present but empty or null clears it.
void FacebookViralService::readTrackingRecordsAnswer(const Value& answer) {
    const auto player = playerModel();
    const auto mapList = [this](const Value& list) {
        TrackingRecords mapped;
        if (const auto entries = list.asArray()) {
            for (std::size_t i = 0; i < entries->size(); ++i) {
                // An entry that maps to no record is left out, so the lists gain no empty pointers
                // from it.
                if (auto record = mapper_.fromObjectAs<ViralRequestTrackingRecord>(entries->at(i))) {
                    mapped.push_back(std::move(record));
                }
            }
        }
        return mapped;
    };
    if (player) {
        const Value& send = answer["sendRequestTrackingRecords"];
        const Value& accept = answer["acceptRequestTrackingRecords"];
        // Both are mapped before either is replaced, so a bad record changes neither list.
        TrackingRecords sends = send.isUndefined() ? TrackingRecords() : mapList(send);
        TrackingRecords accepts = accept.isUndefined() ? TrackingRecords() : mapList(accept);
        if (!send.isUndefined()) player->sendRequestTrackingRecords = std::move(sends);
        if (!accept.isUndefined()) player->acceptRequestTrackingRecords = std::move(accepts);
    }
    // The server's own figures are taken over directly, without a recount from the records. A
    // missing figure keeps the old value, while one that is not a whole number, such as 2.5,
    // becomes 0 and so allows no further action.
    const Value& sendLeft = answer["sendRequestActionsLeft"];
    const Value& acceptLeft = answer["acceptRequestActionsLeft"];
    if (!sendLeft.isUndefined()) sendRequestActionsLeft_ = wholeOrZero(sendLeft);
    if (!acceptLeft.isUndefined()) acceptRequestActionsLeft_ = wholeOrZero(acceptLeft);
}

}  // namespace lumi
