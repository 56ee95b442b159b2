/*
 * Connects the attribution SDK to the game's named values, its purchase signal and its account
 * service. init() configures and starts the SDK once; after that the work is driven by callbacks.
 * An attribution passes through onAttribution() to report(), which repeats itself on the scheduler
 * until the player is logged in. The callbacks hold the service weakly and do nothing once it is
 * gone.
 */
#include "social/attribution/AdjustService.h"

#include <exception>

#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/native/attribution/IInstallAttribution.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"
#include "server/service/IVTGService.h"

namespace lumi {
namespace {

// A field the SDK leaves unknown stands as "X".
std::string orX(const std::string& field) {
    if (field.empty() || field == "(null)" || field == "unknown") return "X";
    return field;
}

}  // namespace

AdjustService::AdjustService(AdjustCollaborators collaborators) : c_(std::move(collaborators)) {}

AdjustService::~AdjustService() { purchases_.disconnect(); }

std::string AdjustService::setting(const char* name) const {
    // A missing reader and a missing value both read as empty text, so callers cannot tell them
    // apart.
    if (!c_.readValue) return {};
    return c_.readValue(name).value_or("");
}

// The match is exact: any other text, including an unset environment, selects the sandbox.
bool AdjustService::isProduction(const std::string& env) { return env == "QJX" || env == "PMX"; }

// The network is used as it stands; the other parts go through orX(). Network "Net", campaign
// "Spring", an empty ad group and creative "(null)" give "Net|__|Spring|__|X|__|X".
std::string AdjustService::sourceOf(const AttributionRecord& a) {
    return a.network + SEPARATOR + orX(a.campaign) + SEPARATOR + orX(a.adGroup) + SEPARATOR + orX(a.creative);
}

void AdjustService::init() {
    if (started_ || !c_.sdk) return;
    // Set before the start is attempted, so a start that throws is not tried again.
    started_ = true;
    // The service must be owned by a shared_ptr; otherwise this pointer is empty and the callbacks
    // below do nothing.
    std::weak_ptr<AdjustService> weak = weak_from_this();
    try {
        const bool production = isProduction(setting("env"));
        c_.sdk->configure(setting("adjustAppToken"), std::string(production ? IInstallAttribution::PRODUCTION
                                                                              : IInstallAttribution::SANDBOX));
        c_.sdk->setLogLevel(std::string(production ? IInstallAttribution::LOG_ERROR : IInstallAttribution::LOG_DEBUG));
        // Set before start(), so that an attribution delivered during the start is not missed.
        c_.sdk->setAttributionCallback([weak](const AttributionRecord& attribution) {
            if (auto self = weak.lock()) self->onAttribution(attribution);
        });
        c_.sdk->start();

        if (setting("platform") == "IOS") {
            const std::string id = c_.sdk->advertisingIdNow();
            // The limited-tracking identifier stands for no usable one and is not published, so
            // "adid" keeps whatever it had.
            if (id != IInstallAttribution::LIMITED_TRACKING_ID && c_.writeValue) c_.writeValue("adid", id);
        } else {
            c_.sdk->requestGoogleAdvertisingId([weak](const std::string& id) {
                auto self = weak.lock();
                if (self && self->c_.writeValue) self->c_.writeValue("adid", id);
            });
        }

        if (c_.purchaseCompleted) {
            purchases_ = c_.purchaseCompleted->add([weak](const ValueList& values) {
                auto self = weak.lock();
                if (self && !values.empty()) self->trackPurchase(Coercion::toText(values[0]));
            });
        }
    } catch (const std::exception& e) {
        // The game goes on without attribution; the message names no token.
        DebugTrace::write(std::string("AdjustService: start failed: ") + e.what());
    }
}

void AdjustService::trackPurchase(const std::string& productId) {
    if (!c_.sdk || !c_.priceUSD) return;
    const auto price = c_.priceUSD(productId);
    // A product without a known price sends no event, rather than one with zero revenue.
    if (!price) return;
    c_.sdk->trackEvent(setting("adjustIAPToken"), *price, "USD");
}

void AdjustService::onAttribution(const AttributionRecord& attribution) {
    // "Organic" in either field is enough to stop here, with nothing published or reported.
    if (attribution.network == ORGANIC || attribution.trackerName == ORGANIC) return;
    const std::string source = sourceOf(attribution);
    if (c_.writeValue) c_.writeValue("kxSrc", source);
    report(source);
}

void AdjustService::report(const std::string& source) {
    if (c_.account && c_.account->isLoggedIn()) {
        auto fields = Object::make();
        fields->set("kxSrc", Value(source));
        c_.account->reportSource(Value(fields));
        return;
    }
    // Without a scheduler there is no second try, and the report is dropped.
    if (!c_.scheduler) return;
    std::weak_ptr<AdjustService> weak = weak_from_this();
    // The tries have no upper limit. With a first try at 0 seconds and a login at 3, the try at 2
    // reschedules and the one at 4 sends the report.
    c_.scheduler->delayCall(
        [weak, source] {
            if (auto self = weak.lock()) self->report(source);
        },
        REPORT_RETRY_SECONDS);
}

}  // namespace lumi
