/*
 * Drives the registry through a stop, a restart and the death of a service, with the services,
 * scripted transport and clock of one ServiceTestBed. Answers are scripted before the request that
 * uses them, callbacks append their label to bed.events, and bed.frame() runs the work that a stop
 * has put off. The order of the recorded events and the count of sent requests then show what the
 * stop did.
 */
#include "server/service/ServiceRegistry.h"

#include <gtest/gtest.h>

#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

}  // namespace

TEST(ServiceRegistryTest, stopping_fails_each_pending_request_once_and_halts_every_service) {
    ServiceTestBed bed;
    auto first = bed.makeService();
    auto second = bed.makeService();
    auto idle = bed.makeService();
    // With queueing on, "b" goes out and "b2" waits behind it. With "a" from the first service
    // that makes two sent requests but three failures, as a queued request must fail too.
    second->queueing = true;
    bed.answerNever();
    bed.answerNever();
    first->request("a", {}, HttpMethod::Post, {}, bed.success("a"), bed.failure("a"));
    second->request("b", {}, HttpMethod::Post, {}, bed.success("b"), bed.failure("b"));
    second->request("b2", {}, HttpMethod::Post, {}, bed.success("b2"), bed.failure("b2"));
    ASSERT_EQ(bed.registry->services().size(), 3u);

    bed.registry->stopAllServices();
    EXPECT_TRUE(bed.events.empty()) << "failures run on the next frame";
    for (auto* s : {first.get(), second.get(), idle.get()}) {
        EXPECT_TRUE(s->halt);
        EXPECT_FALSE(s->isProcessing());
    }
    EXPECT_TRUE(second->requestQueue().empty());
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"failure a", "failure b", "failure b2"}));
    EXPECT_EQ(bed.sentCount(), 2u) << "the queued request was never sent";

    bed.registry->stopAllServices();
    bed.frame();
    EXPECT_EQ(bed.events.size(), 3u) << "a second stop dispatches nothing";

    bed.registry->startAllServices();
    for (auto* s : {first.get(), second.get(), idle.get()}) EXPECT_FALSE(s->halt);
    EXPECT_TRUE(second->requestQueue().empty()) << "a restarted service starts with an empty queue";
    // Moving the clock far on gives a leftover time-out or queued request its chance to send. The
    // count staying at 2 shows that none outlived the stop and restart.
    bed.advance(120000);
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 2u);
}

TEST(ServiceRegistryTest, a_transfer_in_flight_is_cancelled_before_its_caller_hears_it_failed) {
    ServiceTestBed bed;
    auto service = bed.makeService();
    FakeHttpAnswer late;
    late.headers = {{"Content-Type", "application/json"}};
    late.body = R"({"status":"OK"})";
    late.delayFrames = 3;
    bed.transport->script(late);
    // 99 is a count this test cannot reach, so the 0 expected below proves that the failure ran
    // and looked at the transport.
    std::size_t inFlightWhenFailed = 99;
    service->request("common/claimFreeChips", {}, HttpMethod::Post, {}, bed.success("claim"),
                     [&](const std::vector<Value>&) {
                         inFlightWhenFailed = bed.transport->activeTransfers();
                         bed.events.push_back("failure claim");
                     });
    bed.registry->stopAllServices();
    EXPECT_EQ(bed.transport->cancelled(), 1);
    // Five frames outlast the three-frame delay of the scripted answer, so an answer that had
    // escaped the cancel would show up as a second event.
    for (int i = 0; i < 5; ++i) bed.frame();
    EXPECT_EQ(bed.events, Events{"failure claim"});
    EXPECT_EQ(inFlightWhenFailed, 0u);
    EXPECT_TRUE(service->answers.empty()) << "the answer it would have had is never handled";
}

TEST(ServiceRegistryTest, services_leave_the_registry_when_they_go) {
    ServiceTestBed bed;
    auto a = bed.makeService();
    {
        auto b = bed.makeService();
        EXPECT_EQ(bed.registry->services(), (std::vector<BaseService*>{a.get(), b.get()}));
    }
    EXPECT_EQ(bed.registry->services(), std::vector<BaseService*>{a.get()});
    bed.registry->stopAllServices();
    EXPECT_TRUE(a->halt);
}
