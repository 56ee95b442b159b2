// The table's poll, poll cancel and reset commands over the table service.

#include <gtest/gtest.h>

#include "support/TableServiceBed.h"
#include "tables/command/CancelGetTableCommand.h"
#include "tables/command/GetTableCommand.h"
#include "tables/command/ResetTableCommand.h"
#include "tables/dataModel/TableData.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Lines = std::vector<std::string>;

class TableCommandsTest : public ::testing::Test {
protected:
    // The commands get these through the injector, so the service, model and completion signal are
    // mapped before a command is made. The model starts at table 55, revision 7, below the 9 that
    // snapshot() answers with.
    TableCommandsTest() {
        bed.fx.in->mapInstance(bed.service);
        bed.fx.in->mapInstance(bed.model);
        bed.fx.in->mapInstance(complete, "ResetTableCompleteSignal");
        bed.listen(*complete, "ResetTableCompleteSignal");
        bed.model->id = 55;
        bed.model->revision = 7;
    }
    template <typename Command>
    void run() {
        bed.fx.in->instantiate<Command>()->execute();
    }
    // A last snapshot of table 55 at revision 9, round 4, seating `userId` at seat 1.
    void snapshot(const std::string& userId) {
        // The answer is set before the request goes out, and the frame delivers it. take() then
        // drops the lines this produced, so a test sees what its own command causes.
        bed.net.answerJson(R"({"status": "OK", "game": {"_type": "x.TableData", "id": 55, "revision": 9, "round": 4,
            "state": "BET", "seats": [{"_type": "x.SeatData", "seatNumber": 1, "player": {"_type": "x.TablePlayer",
            "userId": ")" + userId + R"("}}]}})");
        bed.service->getTable();
        bed.netFrame();
        bed.take();
    }

    TableServiceBed bed;
    std::shared_ptr<BaseSignal> complete = std::make_shared<BaseSignal>("ResetTableCompleteSignal");
};

}  // namespace

TEST_F(TableCommandsTest, the_poll_asks_when_idle_and_past_a_request_stuck_for_thirty_seconds) {
    run<GetTableCommand>();
    EXPECT_EQ(bed.service->currentRequest(), "table/get");
    bed.service->abort();
    // Another request now holds the service, so the next polls meet a busy one.
    bed.service->hit();
    // Exactly 30000 ms is still within the limit, so the two requests sent are the first poll and
    // the hit. One millisecond more crosses it.
    bed.net.advance(30000);
    run<GetTableCommand>();
    EXPECT_EQ(bed.sent().size(), 2u) << "not yet";
    EXPECT_FALSE(bed.console->mentions("time exceeded"));
    bed.net.advance(1);
    run<GetTableCommand>();
    EXPECT_TRUE(bed.console->has("WARNING Current Request bj/hit time exceeded 30 seconds"));
    // Past the limit the command does ask for the poll, but the service turns it down and keeps
    // bj/hit.
    EXPECT_TRUE(bed.net.log->has("MESSAGE Suppressing table/get.  Currently processing bj/hit"));
    EXPECT_EQ(bed.service->currentRequest(), "bj/hit");
}

TEST_F(TableCommandsTest, the_cancel_closes_only_a_poll) {
    bed.service->getTable();
    bed.take();
    run<CancelGetTableCommand>();
    EXPECT_FALSE(bed.service->isProcessing());
    EXPECT_EQ(bed.take(), Lines{"response table/get,null"});
    bed.service->hit();
    run<CancelGetTableCommand>();
    EXPECT_EQ(bed.service->currentRequest(), "bj/hit");
    EXPECT_TRUE(bed.take().empty());
}

TEST_F(TableCommandsTest, a_reset_rebuilds_the_table_silently_from_the_last_snapshot) {
    run<ResetTableCommand>();
    EXPECT_TRUE(bed.console->has("DEBUG Resetting table."));
    EXPECT_EQ(bed.model->state(), std::optional<std::string>("IDLE")) << "no snapshot: left as the reset left it";
    EXPECT_EQ(bed.model->id, 0);
    bed.take();

    // The first reset left the id at 0, so it is put back to match the snapshot.
    bed.model->id = 55;
    snapshot("42");
    // Higher than the snapshot's 9, so ending at 9 shows that the rebuild accepts an older
    // revision.
    bed.model->revision = 20;
    run<ResetTableCommand>();
    EXPECT_EQ(bed.take(), (Lines{"onStateChange null", "cancelPoll", "onStateChange IDLE", "ResetTableCompleteSignal"}))
        << "no model signal during the rebuild";
    EXPECT_EQ(bed.model->id, 55);
    EXPECT_EQ(bed.model->revision, 9);
    EXPECT_EQ(bed.model->round, 4);
    EXPECT_EQ(bed.model->state(), std::optional<std::string>("BET"));
    EXPECT_TRUE(bed.model->enableSignals);

    // Below 9 again, so the snapshot is newer than the model. Its seat now holds user 43 where the
    // completed reset had 42.
    bed.model->revision = 7;
    snapshot("43");
    run<ResetTableCommand>();
    const Lines lines = bed.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ResetTableCompleteSignal"), 0) << "the player is not seated";
}
