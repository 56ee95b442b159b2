#pragma once

#include <string>

#include "core/service/IAdjustService.h"
#include "platform/event/Connection.h"
#include "social/attribution/AdjustCollaborators.h"

namespace lumi {

struct AttributionRecord;

// The install-attribution adapter: starts the SDK, publishes the advertising identifier as
// "adid", sends a revenue event per completed purchase and, for a paid install, publishes its
// source as "kxSrc" and reports it to the game server once the player is logged in. The app
// and event tokens are settings (public client identifiers) and are never traced.
class AdjustService : public IAdjustService, public std::enable_shared_from_this<AdjustService> {
public:
    static constexpr const char* ORGANIC = "Organic";
    static constexpr const char* SEPARATOR = "|__|";
    // Seconds between two tries of a report that waits for the login.
    static constexpr double REPORT_RETRY_SECONDS = 2;

    explicit AdjustService(AdjustCollaborators collaborators);
    ~AdjustService() override;
    AdjustService(const AdjustService&) = delete;
    AdjustService& operator=(const AdjustService&) = delete;

    void init() override;
    void trackPurchase(const std::string& productId);

    // The source text of an attribution: network, campaign, ad group and creative.
    static std::string sourceOf(const AttributionRecord& attribution);
    // "production" for the live environments, else "sandbox".
    static bool isProduction(const std::string& env);

private:
    void onAttribution(const AttributionRecord& attribution);
    void report(const std::string& source);
    std::string setting(const char* name) const;

    AdjustCollaborators c_;
    bool started_ = false;
    Connection purchases_;
};

}  // namespace lumi
