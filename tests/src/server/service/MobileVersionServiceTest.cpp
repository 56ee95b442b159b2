/*
 * Fetches the mobile version with a plain GET and checks that the signal hands its listener an
 * answer that still holds its data.
 */
#include "server/service/MobileVersionService.h"

#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

TEST(MobileVersionServiceTest, the_answer_is_announced_inside_the_hook_before_it_is_emptied) {
    ServiceTestBed bed;
    auto signal = std::make_shared<BaseSignal>("MobileVersionSignal");
    std::string seen;
    // Copies the version into a string while the signal runs, because the answer object is emptied
    // afterwards and keeping a pointer to it would not keep its content.
    signal->add([&seen](const ValueList& values) {
        const auto answer = values.at(0).asObject();
        seen = answer ? std::string(*answer->get("version").asString()) : "";
    });
    MobileVersionService service(bed.dependencies(), signal);

    bed.answerJson(R"({"status":"OK","version":"1.12.40"})");
    service.getMobileVersion();
    EXPECT_EQ(bed.transport->sent().at(0).method, "GET");
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/mobileversion");
    // The announcement comes with the answer in this frame, not from the call above.
    bed.frame();
    EXPECT_EQ(seen, "1.12.40");
}
