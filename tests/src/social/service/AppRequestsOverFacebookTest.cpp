// The social viral service over the social network service and the SDK's fake: what a load of
// the player's app requests leaves in the list and deletes on the network.
#include <gtest/gtest.h>

#include "social/dataModel/ViralRequestData.h"
#include "social/service/FacebookViralService.h"
#include "social/util/Base64.h"
#include "social/util/SocialClasses.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/social/support/FacebookServiceBed.h"

namespace lumi::testing {
namespace {

// Builds the dotted form that the reader expects: a first part, a dot, then the Base64 of the JSON
// with its padding kept.
std::string payload(const std::string& json) { return "c2ln." + Base64::encodeStr(json); }

// Follows three requests through one load: a gift one second old, one older than its spec allows,
// and one whose payload cannot be decoded to the end.
TEST_F(FacebookServiceTest, after_a_login_a_load_lists_the_gift_and_deletes_the_expired_and_the_unreadable_request) {
    auto store = std::make_shared<SpecStoreFixture>();
    registerSocialClasses(store->registry);
    store->specs.initialize(SpecStoreFixture::json(
        R"([{"_type":"com.server.ViralRequestSpec","id":2,"requestType":"sendFreeChips","validDurationDays":7}])"));
    ViralServiceCollaborators c;
    c.facebook = facebook;
    c.appRequestsLoaded = signals["fb_app_requests_loaded"];
    // This pointer shares ownership of the fixture but points at its specs member, so the store
    // lives as long as the service holds the specs.
    c.specs = std::shared_ptr<IGameSpecs>(store, &store->specs);
    // The service is created before the load, so it already holds the loaded signal when the
    // requests arrive.
    auto viral = std::make_shared<FacebookViralService>(bed.dependencies(), player, c);

    loginWith("tok-1");
    const auto now = static_cast<int64_t>(bed.clock->wallClockMs());
    const std::string gift = payload(R"({"specId":2,"senderId":"77","created_ts":)" + std::to_string(now - 1000) + "}");
    // The request is 8 days old, 691200000 ms, against the 7 days or 604800000 ms of the spec.
    const std::string expired =
        payload(R"({"specId":2,"senderId":"78","created_ts":)" + std::to_string(now - 8 * 86400000LL) + "}");
    std::string urlSafe = payload(R"({"specId":2,"senderId":"79"})");
    // The prefix takes 5 characters, so index 10 lies inside the second part. Decoding stops at
    // the '-', which leaves broken JSON.
    urlSafe[10] = '-';
    auto requests = Object::make();
    requests->set("data", list({parse(R"({"id":"123_1","data":")" + gift + R"("})"),
                                parse(R"({"id":"123_2","data":")" + expired + R"("})"),
                                parse(R"({"id":"123_3","data":")" + urlSafe + R"("})")}));
    sdk->scriptGraph("/me/apprequests", Value(requests));
    // Each expected deletion gets its own scripted answer.
    sdk->scriptGraph("123_2", Value::null());
    sdk->scriptGraph("123_3", Value::null());
    facebook->loadAppRequests();
    frames(6);

    ASSERT_TRUE(viral->requestList());
    ASSERT_EQ(viral->requestList()->size(), 1u);
    EXPECT_EQ(viral->requestList()->at(0)->id, "123_1");
    const auto sent = graph();
    // Exactly two deletions, together with the two ids below, rule out that the listed gift was
    // deleted too.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("DELETE ", 0) == 0; }), 2);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "DELETE 123_2 null"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "DELETE 123_3 null"), sent.end());
}

}  // namespace
}  // namespace lumi::testing
