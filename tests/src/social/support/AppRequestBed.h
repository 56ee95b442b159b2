#pragma once

#include <memory>
#include <string>

#include "platform/value/Object.h"
#include "social/dataModel/ViralRequestData.h"
#include "social/util/Base64.h"
#include "social/util/SocialClasses.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/social/support/ViralServiceBed.h"

namespace lumi::testing {

// The social viral service with a spec store of request specs and app requests held by the
// social network's fake. The server's clock runs 5 s ahead of the device's.
class AppRequestBed {
public:
    static constexpr double kServerAhead = 5000;
    static constexpr double kDayMs = 24.0 * 60 * 60 * 1000;

    AppRequestBed() {
        registerSocialClasses(store->registry);
        v.specs = std::shared_ptr<IGameSpecs>(store, &store->specs);
        v.clientToServerTime = [](double ms) { return ms + kServerAhead; };
    }

    // Request specs: 1 invite, 2 gift (valid 3 days; limits as given), 3 valid 0 days, 5
    // app-to-user.
    void loadSpecs(const std::string& giftLimits = R"("numberAccepts":5,"minutesAccepts":60,"numberSends":3,"minutesSends":30)") {
        store->specs.initialize(SpecStoreFixture::json(R"([
            {"_type":"com.server.ViralRequestSpec","id":1,"requestType":"invite","validDurationDays":30},
            {"_type":"com.server.ViralRequestSpec","id":2,"requestType":"sendFreeChips","validDurationDays":3,)" +
                                                       giftLimits + R"(},
            {"_type":"com.server.ViralRequestSpec","id":3,"requestType":"requestChips","validDurationDays":0},
            {"_type":"com.server.ViralRequestSpec","id":5,"requestType":"a2uGift","validDurationDays":3,"a2u":true}])"));
    }

    double deviceNow() const { return static_cast<double>(v.bed.clock->wallClockMs()); }
    double serverNow() const { return deviceNow() + kServerAhead; }

    // A payload as a sender's client writes it: a signature, then the unpadded base64 of JSON.
    static std::string payload(const std::string& json) {
        std::string text = Base64::encodeStr(json);
        while (!text.empty() && text.back() == '=') text.pop_back();
        return "c2lnbmF0dXJl." + text;
    }
    static Value appRequest(const std::string& id, const std::string& data) {
        auto o = Object::make();
        o->set("id", Value(id));
        o->set("data", Value(data));
        o->set("message", Value("Chips for you"));
        o->set("from", SpecStoreFixture::json(R"({"id":"77","name":"Ann"})"));
        return Value(o);
    }
    void hold(std::vector<Value> requests) { v.facebook->appRequests = Value(Array::make(std::move(requests))); }

    // The ids of the list, in order; "<none>" before the first reading.
    std::vector<std::string> listed() const {
        if (!social || !social->requestList()) return {"<none>"};
        std::vector<std::string> ids;
        for (const auto& request : *social->requestList()) ids.push_back(request->id.value_or("?"));
        return ids;
    }
    std::vector<std::string> deleted() const {
        std::vector<std::string> ids;
        for (const std::string& call : v.facebook->calls) {
            if (call.rfind("deleteRequest ", 0) == 0) ids.push_back(call.substr(14));
        }
        return ids;
    }
    std::size_t heard(const std::string& event) const {
        return static_cast<std::size_t>(std::count(v.bed.events.begin(), v.bed.events.end(), event));
    }

    std::shared_ptr<SpecStoreFixture> store = std::make_shared<SpecStoreFixture>();
    ViralServiceBed v;
    std::shared_ptr<FacebookViralService> social;
};

}  // namespace lumi::testing
