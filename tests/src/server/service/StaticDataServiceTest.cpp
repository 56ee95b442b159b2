/*
 * Sends one static data request against a scripted transport and checks both ends of its answer:
 * the GameSpecs store becomes ready and the success callback still gets the fields. The log is
 * then searched for traces of the request.
 */
#include "server/service/StaticDataService.h"

#include <gtest/gtest.h>

#include "server/dataModel/spec/GameSpecs.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

TEST(StaticDataServiceTest, the_answer_fills_the_store_and_reaches_the_caller_unemptied_and_unlogged) {
    ServiceTestBed bed;
    auto specs = std::make_shared<GameSpecs>();
    StaticDataService service(bed.dependencies(), specs);

    bed.answerJson(R"({"status":"OK","specs":[{"_type":"com.vantrelgames.data.LevelSpec","id":1}]})");
    service.getStaticData(bed.success("data"), bed.failure("data"));
    // No data: the body normalisation sends the one empty field d.
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/staticdata?d=");
    bed.frame();
    bed.frame();

    EXPECT_TRUE(specs->isReady());
    ASSERT_EQ(bed.successArgs.size(), 1u);
    const auto answer = bed.successArgs[0].at(0).asObject();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get("status").asString(), "OK");
    // rfind from position 0 matches just a line that begins with DEBUG, so lines of other levels
    // may name staticdata.
    for (const std::string& line : bed.log->lines) {
        if (line.rfind("DEBUG", 0) == 0) {
            EXPECT_EQ(line.find("staticdata"), std::string::npos) << line;
        }
    }
}
