/*
 * Maps the friend's fields onto the record system, on top of those of PlayerIdentity, and holds
 * the ordering and lookups that need more than a field read. compare() ranks by status first and
 * looks at chips only between two invitable friends. The two lookups turn a missing map entry into
 * an empty optional, so callers need no special marker value.
 */
#include "server/dataModel/PlayerSummary.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PlayerSummary::classInfo() {
    using P = PlayerSummary;
    static const ClassInfo info = RecordClass<P>("dataModel.PlayerSummary")
                                      .extends<PlayerIdentity>()
                                      .field("suggestedBuddy", &P::suggestedBuddy)
                                      .field("status", &P::status)
                                      .field("chips", &P::chips)
                                      .field("xp", &P::xp)
                                      .field("level", &P::level)
                                      .field("viralsSent", &P::viralsSent)
                                      .field("tableSpecId", &P::tableSpecId)
                                      .field("gameSpecClass", &P::gameSpecClass)
                                      .field("profileIsPrivate", &P::profileIsPrivate)
                                      .field("availableGiftName", &P::availableGiftName)
                                      .field("inboundViralCTR", &P::inboundViralCTR)
                                      .field("outboundViralCTR", &P::outboundViralCTR)
                                      .field("profileCustomFields", &P::profileCustomFields)
                                      .field("balances", &P::balances)
                                      .field("availableGifts", &P::availableGifts)
                                      .build();
    return info;
}

int PlayerSummary::compare(const PlayerSummary& a, const PlayerSummary& b) {
    // A friend without a status matches none of the three names.
    auto is = [](const PlayerSummary& p, std::string_view s) { return p.status && *p.status == s; };
    const bool bKnown = is(b, ONLINE) || is(b, OFFLINE) || is(b, INVITE);
    // Without this test an online friend would rank above one of unknown status; as it is, the
    // pair counts as level.
    if (!bKnown) return 0;
    // The higher rank gives a positive result: online against offline is 1, which puts the online
    // friend later in an ascending sort and first once the list is reversed.
    if (is(a, ONLINE)) return is(b, ONLINE) ? 0 : 1;
    if (is(a, OFFLINE)) {
        if (is(b, ONLINE)) return -1;
        return is(b, OFFLINE) ? 0 : 1;
    }
    if (is(a, INVITE)) {
        if (!is(b, INVITE)) return -1;
        return a.chips > b.chips ? 1 : -1;
    }
    return 0;
}

std::optional<Date> PlayerSummary::getViralSentTime(std::string_view viralId) const {
    auto it = viralsSent.find(std::string(viralId));
    if (it == viralsSent.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> PlayerSummary::profileText(std::string_view key) const {
    auto it = profileCustomFields.find(std::string(key));
    // An empty text is treated like a missing key, so a blank location and one never set both read
    // as none.
    if (it == profileCustomFields.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

}  // namespace lumi
