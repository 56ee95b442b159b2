/*
 * Turns incoming links into one current record and hands it to whoever asked for it. Links come
 * from the Firebase listener set up in init or straight through setDeepLinkData, and both take the
 * same path through getParamObject. getDeepLinkData answers at once while the record has not been
 * rewarded; otherwise it keeps the callback for the next link. The two sides meet only in record_
 * and waiting_.
 */
#include "social/service/MobileDeepLinkService.h"

#include <exception>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "core/model/DeepLinkData.h"
#include "platform/native/firebase/IFirebase.h"

namespace lumi {
namespace {

// The parts are views into the text, which must outlive them. Empty parts are kept: "a=1&" gives
// "a=1" and an empty one.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

MobileDeepLinkService::MobileDeepLinkService(ServiceDependencies dependencies, std::shared_ptr<IFirebase> firebase,
                                             NamedValues values)
    : BaseService(std::move(dependencies)), firebase_(std::move(firebase)), values_(std::move(values)) {}

void MobileDeepLinkService::logLine(const std::string& line) {
    dependencies().log->logDebug("MobileDeepLinkService: " + line);
}

void MobileDeepLinkService::init() {
    if (!firebase_) {
        logLine("no dynamic links on this device");
        return;
    }
    try {
        received_ = firebase_->on(IFirebase::DYNAMIC_LINK_RECEIVED, [this](const std::string& link) {
            logLine("dynamic link received");
            setDeepLinkData(link);
        });
    } catch (const std::exception& e) {
        dependencies().log->logError(std::string("MobileDeepLinkService: set-up failed: ") + e.what());
    } catch (...) {
        dependencies().log->logError("MobileDeepLinkService: set-up failed");
    }
}

std::optional<MobileDeepLinkService::Parameters> MobileDeepLinkService::getParamObject(std::string_view link) {
    const std::size_t query = link.find('?');
    if (query == std::string_view::npos) return std::nullopt;
    Parameters pairs;
    for (std::string_view part : split(link.substr(query + 1), '&')) {
        const std::vector<std::string_view> pieces = split(part, '=');
        if (pieces.size() < 2) continue;
        pairs.insert_or_assign(std::string(pieces[0]), std::string(pieces[1]));
    }
    return pairs;
}

void MobileDeepLinkService::setDeepLinkData(const std::string& link) {
    if (const std::optional<Parameters> pairs = getParamObject(link)) {
        auto fresh = std::make_shared<DeepLinkData>();
        if (auto ticket = pairs->find("ticketId"); ticket != pairs->end()) fresh->ticketId = ticket->second;
        if (auto source = pairs->find("kxSrc"); source != pairs->end()) {
            fresh->kxSrc = source->second;
            values_.setUnlessSet("kxSrc", source->second);
        }
        logLine(std::string("link; ticket: ") + (fresh->ticketId ? "yes" : "no") +
                ", source: " + (fresh->kxSrc ? "yes" : "no"));
        // Two missing tickets compare equal, so a second link without a ticket leaves the first
        // record in place.
        if (!record_ || record_->ticketId != fresh->ticketId) record_ = std::move(fresh);
    } else {
        logLine("a link without a query");
    }
    // Emptied before the call, so a callback that asks again from inside waits for the next link
    // instead of being lost. It receives null when no link has given a record yet.
    if (waiting_) std::exchange(waiting_, nullptr)(record_);
}

void MobileDeepLinkService::getDeepLinkData(DataCallback callback) {
    if (record_ && !record_->hasBeenRewarded) {
        if (callback) callback(record_);
        return;
    }
    // There is one slot, so a later caller replaces an earlier one that is still waiting.
    waiting_ = std::move(callback);
}

}  // namespace lumi
