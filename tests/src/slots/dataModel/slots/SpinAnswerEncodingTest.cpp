// One spin answer as the server sends a free spin's (JSON) and a paid spin's (AMF3, its
// objects typed by their class names): both give the same records and the same totals.

#include "slots/dataModel/slots/SlotsBetResponse.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/json/JsonWriter.h"
#include "platform/value/Object.h"
#include "src/slots/support/SpinAnswerMapping.h"
#include "support/FileBytes.h"
#include "tools/amfpack/PackedBundle.h"

using namespace lumi;
using lumi::testing::SpinAnswerMapping;

namespace {

// The class of each record the answer holds by a polymorphic field, in order.
std::vector<std::string> classesOf(const SlotsBetResponse& answer) {
    std::vector<std::string> names;
    // A null pointer is listed as "none", so a record that one encoding loses shows up as a
    // difference in the list instead of ending the run.
    auto name = [&](const Record* r) { names.push_back(r ? r->reflectedClass().shortName() : "none"); };
    name(answer.machineExtraInfo.get());
    name(answer.machineState.get());
    for (const auto& o : answer.outcomes) {
        name(o.get());
        // A bonus result goes right behind the outcome that carries it, and an outcome without one
        // adds no entry, so the position in the list also tells which outcome owns it.
        if (o->bonusResult) name(o->bonusResult.get());
    }
    for (const auto& step : answer.nudgeOutcomes) {
        name(step.get());
        for (const auto& o : step->outcomes) name(o.get());
    }
    for (const auto& v : answer.spinResponseVariables) name(v.get());
    return names;
}

// Loads the same answer from either encoding through one mapping, so a difference between the two
// results can come only from the input bytes and the way they are decoded.
class SpinAnswerEncodingTest : public ::testing::Test {
protected:
    std::shared_ptr<SlotsBetResponse> fromJson() {
        return mapping.answer(lumi::testing::readBytes(LUMI_SPIN_ANSWER_JSON));
    }
    std::shared_ptr<SlotsBetResponse> fromAmf() {
        const std::string bytes = lumi::testing::readBytes(LUMI_SPIN_ANSWER_AMF);
        // The span only views the bytes, so the string is a named local declared before the bundle
        // and outlives it.
        const auto bundle = tools::PackedBundle::read(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(bundle.ok()) << bundle.error.value_or("");
        // EXPECT_TRUE records a failure but lets the function go on, and ASSERT_TRUE cannot be
        // used in a function that returns a value. The null returned here is caught by the
        // ASSERT_TRUE in each test.
        if (!bundle.ok()) return nullptr;
        const Value packed = bundle.index->get("SpinAnswer.json");
        const auto object = packed.asObject();
        // The class must stand in className and not in a "_type" property as in JSON. Otherwise
        // the packed answer would take the JSON way of naming classes and the comparison would
        // prove nothing about typed objects.
        EXPECT_TRUE(object && !object->has("_type") && object->get("outcomes")[0].asObject() &&
                    !object->get("outcomes")[0].asObject()->className.empty())
            << "the packed answer names its classes as typed AMF3 objects do";
        return mapping.mapper.fromObjectAs<SlotsBetResponse>(packed);
    }

    SpinAnswerMapping mapping;
};

}  // namespace

TEST_F(SpinAnswerEncodingTest, json_and_amf3_give_equal_records) {
    auto json = fromJson();
    auto amf = fromAmf();
    ASSERT_TRUE(json && amf);
    EXPECT_EQ(classesOf(*json),
              (std::vector<std::string>{"MachineExtraInfo", "SlotMachineState", "SlotsWin", "SlotsColumnCountWin",
                                        "SlotsProgressiveJackpot", "SlotsMysteryJackpot", "SlotsOutcome", "SlotsOutcome",
                                        "BonusOutcome", "NudgeOutcome", "SlotsWin", "NudgeOutcome",
                                        "SlotsProgressiveJackpot", "SlotsOutcome", "SpinResponseVariable",
                                        "SpinResponseVariable"}));
    EXPECT_EQ(classesOf(*amf), classesOf(*json));
    // Mapping both records back to objects and comparing the text covers all fields the mapper
    // writes, without listing them here.
    const std::string written = json::write(mapping.mapper.toObject(Value(json)));
    EXPECT_EQ(json::write(mapping.mapper.toObject(Value(amf))), written);
    // The written form holds what the answer sent, down to the seats and the tier times.
    for (const char* part : {R"("specId":9001)", R"("userId":"5150")", R"("start":1699999500000)", R"("tierIndex":1)",
                             R"("stops":[4,17,0,22,9])", R"("date":1700000000000)", R"("gameId":123456789012)",
                             R"("clientVar":"gemCount")"}) {
        // Equality alone would also hold if both encodings dropped the same field. These parts
        // rule that out, and the times and the game id are too large for 32 bits.
        EXPECT_NE(written.find(part), std::string::npos) << part;
    }
}

TEST_F(SpinAnswerEncodingTest, json_and_amf3_give_equal_totals) {
    for (auto answer : {fromJson(), fromAmf()}) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->spinPayout(), 410);
        // This total is not the sum of the two steps' own payout(), which is 20 + 30 = 50 below.
        EXPECT_EQ(answer->nudgePayout(), 100);
        EXPECT_EQ(answer->bonusPayout(), 250);
        EXPECT_EQ(answer->progressivePayout(), 5000);
        EXPECT_TRUE(answer->mysteryBonus);
        EXPECT_EQ(answer->bestProgressiveTierWon(), 0);
        // The class list above has two SlotsProgressiveJackpot records, one among the outcomes and
        // one in the second nudge step, so the steps are searched too.
        EXPECT_EQ(answer->getProgressiveOutcomes().size(), 2u);
        EXPECT_EQ(answer->linesPlayed(), 1);
        EXPECT_EQ(answer->nudgeOutcomes.at(0)->payout(), 20);
        EXPECT_EQ(answer->nudgeOutcomes.at(1)->payout(), 30);
        // Stops the test before the next line follows a null summary.
        ASSERT_TRUE(answer->getSeatSummary("5150"));
        EXPECT_EQ(answer->getSeatSummary("5150")->place, 2);
    }
}
