/*
 * Checks when the command asks the slots service for the bank: at once if the service is idle, and
 * otherwise only if the request in flight has been loading for more than 30 seconds, with a
 * warning logged first or alongside. The services are fakes placed in an injector, which builds
 * the command; poll counts and console lines give the result. A second fake offers no load time,
 * to cover a busy service whose age cannot be known.
 */
#include "slots/command/GetSlotsBankCommand.h"

#include <gtest/gtest.h>

#include "platform/inject/Injector.h"
#include "server/service/IService.h"
#include "server/service/ISlotsService.h"
#include "src/server/support/RecordingConsoleLog.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// A slots service that counts its polls and reports the request in flight it is told.
class FakeSlots : public ISlotsService, public IService {
public:
    void getSlotsBank() override { ++polls; }
    void sit(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtTournament(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtGame(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    // An empty request name stands for idle, so a row controls this through current alone.
    bool isProcessing() const override { return !current.empty(); }
    void abort() override {}
    int maxErrorRetries() const override { return 2; }
    void setMaxErrorRetries(int) override {}
    double currentRequestLoadTime() const override { return loadSeconds; }
    const std::string& currentRequest() const override { return current; }

    std::string current;
    double loadSeconds = 0;
    int polls = 0;
};

// Only the slots interface: nothing tells how long its request has been loading.
class BareSlots : public ISlotsService {
public:
    void getSlotsBank() override { ++polls; }
    void sit(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtTournament(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtGame(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    // Permanently busy, so a poll could not be explained by an idle service.
    bool isProcessing() const override { return true; }
    int polls = 0;
};

}  // namespace

TEST(GetSlotsBankCommandTest, an_idle_service_is_polled_and_a_request_loading_over_30_s_is_logged_and_polled_anyway) {
    struct Row {
        const char* current;
        double loadSeconds;
        int polls;
        const char* warning;
    };
    // The limit is strict: exactly 30 s neither logs nor polls, 30.001 s does both. In the last
    // row the warning names the request without its query, so "slots/sit?specId=7" is logged as
    // "slots/sit".
    const Row rows[] = {
        {"", 0, 1, nullptr},
        {"slots/dospin", 29.9, 0, nullptr},
        {"slots/dospin", 30, 0, nullptr},
        {"slots/dospin", 30.001, 1, "WARNING Current Request slots/dospin time exceeded 30 seconds"},
        {"slots/sit?specId=7", 31, 1, "WARNING Current Request slots/sit time exceeded 30 seconds"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.current) + " " + std::to_string(row.loadSeconds));
        auto in = Injector::create();
        auto slots = std::make_shared<FakeSlots>();
        auto console = std::make_shared<RecordingConsoleLog>();
        slots->current = row.current;
        slots->loadSeconds = row.loadSeconds;
        // Only the slots interface is mapped; the load time has to be found on this same object,
        // which also implements IService.
        in->mapInstance<ISlotsService>(slots);
        in->mapInstance<ConsoleModel>(console);
        in->instantiate<GetSlotsBankCommand>()->execute();
        EXPECT_EQ(slots->polls, row.polls);
        if (row.warning) EXPECT_EQ(console->lines, std::vector<std::string>{row.warning});
        else EXPECT_TRUE(console->lines.empty());
    }
}

TEST(GetSlotsBankCommandTest, a_busy_service_that_tells_no_load_time_is_left_alone_and_no_service_is_no_fault) {
    auto in = Injector::create();
    auto slots = std::make_shared<BareSlots>();
    in->mapInstance<ISlotsService>(slots);
    in->instantiate<GetSlotsBankCommand>()->execute();
    EXPECT_EQ(slots->polls, 0);
    // With an empty injector the command has no service and must simply return; an exception here
    // would fail the test.
    Injector::create()->instantiate<GetSlotsBankCommand>()->execute();
}
