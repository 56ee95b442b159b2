/*
 * Checks how a spin response variable parses its trigger text into bits and how those bits decide
 * whether a refresh writes to a screen. A refresh compares currentValue with the value seen
 * before, writes under the client name if a trigger allows it, and returns whether it wrote.
 * RecordingScreen stands in for the screen and keeps the writes in order. The parsed bits and the
 * history belong to a clone, not to the spec's entry, so the tests clone a variable before they
 * refresh it.
 */
#include "slots/dataModel/spec/SpinResponseVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "core/view/IContextValues.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

// A screen's data context that records each write: name, value, forced checks.
class RecordingScreen : public IContextValues {
public:
    using Write = std::tuple<std::string, double, bool>;
    // Reads the value as a number without a check, which holds because the variables under test
    // send numbers only.
    Value setContextValue(std::string_view name, const Value& value, bool forceChecks) override {
        writes.emplace_back(std::string(name), *value.asNumber(), forceChecks);
        return value;
    }
    std::vector<Write> writes;
};

// Returns a clone because cloning is what parses triggerFlags; the entry filled in here would
// still have no trigger bits.
std::shared_ptr<SpinResponseVariable> variable(const char* triggers, const char* clientVar = "meter") {
    SpinResponseVariable entry;
    entry.serverVar = "server.meter";
    entry.clientVar = clientVar;
    entry.triggerFlags = triggers;
    return entry.clone();
}

TEST(SpinResponseVariableTest, trigger_text_becomes_trigger_bits) {
    struct Row {
        const char* text;
        uint32_t bits;
    };
    // The bits are 2 for oninit, 4 for onchange and 8 for onsame, so "OnInit | ONSAME" is 2 + 8 =
    // 10. "default" is not one more bit: it gives 4 and discards the others, before or after it.
    // Case and blanks are ignored, even inside a word, and unknown or empty parts add nothing.
    // Empty text means the default, but a lone blank gives 0.
    const Row rows[] = {
        {"OnInit | ONSAME", 10},
        {"oninit|default", 4},
        {"", 4},
        {"bogus", 0},
        {"default|oninit", 4},
        {"DEFAULT", 4},
        {"onchange", 4},
        {"oninit|onchange|onsame", 14},
        {" onInit\t|\nonChange ", 6},
        {"oninit||onsame", 10},
        {"oninit|bogus", 2},
        {"on init", 2},
        {" ", 0},
    };
    for (const Row& row : rows) {
        SpinResponseVariable v;
        v.setTriggerBitflags("onsame");  // a parse starts from no bits
        v.setTriggerBitflags(row.text);
        EXPECT_EQ(v.triggerBits(), row.bits) << '"' << row.text << '"';
    }
    EXPECT_EQ(SpinResponseVariable::TRIGGER_DEFAULT, "default");
    EXPECT_EQ(SpinResponseVariable::TRIGGER_ONINIT, "oninit");
    EXPECT_EQ(SpinResponseVariable::TRIGGER_ONCHANGE, "onchange");
    EXPECT_EQ(SpinResponseVariable::TRIGGER_ONSAME, "onsame");
    EXPECT_EQ(SpinResponseVariable::REFRESHREASON_STATECHANGE, "onStateChange");
    EXPECT_EQ(SpinResponseVariable::REFRESHREASON_REELSSTOPPED, "onReelsStopped");
    EXPECT_EQ(SpinResponseVariable::REFRESHREASON_RESPONSERECEIVED, "onResponseReceived");
}

TEST(SpinResponseVariableTest, refreshes_write_when_their_triggers_allow) {
    using W = RecordingScreen::Write;
    struct Step {
        double value;
        bool written;
    };
    struct Row {
        const char* triggers;
        std::vector<Step> steps;
        std::vector<W> writes;
    };
    const Row rows[] = {
        // On change alone: the first refresh writes (nothing seen before), the same value does
        // not, a new value does; never forced.
        {"onchange", {{5, true}, {5, false}, {6, true}}, {W{"meter", 5, false}, W{"meter", 6, false}}},
        // On init and on same: the first write and every unchanged value are forced; a change
        // writes nothing.
        {"oninit|onsame", {{5, true}, {5, true}, {6, false}}, {W{"meter", 5, true}, W{"meter", 5, true}}},
        // On init alone: once.
        {"oninit", {{5, true}, {6, false}, {6, false}}, {W{"meter", 5, true}}},
        // On init and on change: the first write is forced, later changes are not.
        {"oninit|onchange", {{5, true}, {6, true}}, {W{"meter", 5, true}, W{"meter", 6, false}}},
        {"bogus", {{5, false}, {6, false}}, {}},
    };
    for (const Row& row : rows) {
        // A fresh clone for each row, since the history of earlier refreshes decides what oninit,
        // onchange and onsame do.
        const auto v = variable(row.triggers);
        RecordingScreen screen;
        for (const Step& step : row.steps) {
            // The caller stores the new value first; refresh() takes no value and reads this
            // field.
            v->currentValue = step.value;
            EXPECT_EQ(v->refresh(&screen), step.written) << row.triggers << " at " << step.value;
        }
        // Compares the order, the values and the forced flag together, so a write too many or
        // wrongly forced fails here.
        EXPECT_EQ(screen.writes, row.writes) << row.triggers;
    }
}

TEST(SpinResponseVariableTest, a_value_that_is_not_a_number_always_counts_as_changed) {
    const auto v = variable("onchange");
    RecordingScreen screen;
    v->currentValue = std::nan("");
    // NaN differs from itself, so the second refresh finds a change although the value is the
    // same. The reason passed in differs between the calls and does not stop either write.
    EXPECT_TRUE(v->refresh(&screen, SpinResponseVariable::REFRESHREASON_STATECHANGE));
    EXPECT_TRUE(v->refresh(&screen, SpinResponseVariable::REFRESHREASON_RESPONSERECEIVED));
    EXPECT_EQ(screen.writes.size(), 2u);
    EXPECT_TRUE(v->sentBefore());
}

TEST(SpinResponseVariableTest, without_a_screen_nothing_changes_and_without_a_client_name_nothing_is_written) {
    const auto v = variable("onchange");
    v->currentValue = 5;
    EXPECT_FALSE(v->refresh(nullptr));
    // Without a screen the value is not even remembered as seen. Otherwise the refresh below would
    // take 5 for unchanged, and onchange would not write it.
    EXPECT_TRUE(std::isnan(v->lastValue()));
    RecordingScreen screen;
    EXPECT_TRUE(v->refresh(&screen)) << "the value still counts as new";
    EXPECT_EQ(v->lastSentValue(), 5);

    const auto nameless = variable("onchange", "");
    nameless->currentValue = 5;
    EXPECT_FALSE(nameless->refresh(&screen));
    // A refresh that could not write must not count as sent, or a later oninit would be lost.
    EXPECT_FALSE(nameless->sentBefore());
    // The one write is from the first variable, which used the same screen.
    EXPECT_EQ(screen.writes.size(), 1u);
}

TEST(SpinResponseVariableTest, a_clone_keeps_the_names_values_and_triggers_and_starts_a_new_history) {
    const auto spec = testing::SlotsSpecMapping().spec(R"({"spinResponseVariables": [{"serverVar": "gems",
        "clientVar": "gemCount", "defaultValue": 3, "currentValue": 7, "triggerFlags": "oninit|onsame"}]})");
    ASSERT_EQ(spec->spinResponseVariables.size(), 1u);
    const auto& entry = spec->spinResponseVariables[0];
    // The spec's own entries are never refreshed: their bits stay unparsed.
    EXPECT_EQ(entry->triggerBits(), 0u);

    const auto first = entry->clone();
    RecordingScreen screen;
    // Gives the first clone a history, so that the checks below show the second clone does not
    // inherit it.
    ASSERT_TRUE(first->refresh(&screen));
    const auto second = first->clone();
    EXPECT_EQ(second->serverVar, "gems");
    EXPECT_EQ(second->clientVar, "gemCount");
    EXPECT_EQ(second->defaultValue, 3);
    EXPECT_EQ(second->currentValue, 7);
    EXPECT_EQ(second->triggerFlags, "oninit|onsame");
    // Parsed again from the copied text: oninit 2 plus onsame 8.
    EXPECT_EQ(second->triggerBits(), 10u);
    EXPECT_FALSE(second->sentBefore());
    EXPECT_TRUE(std::isnan(second->lastValue()));
    EXPECT_TRUE(std::isnan(second->lastSentValue()));
    // The value 7 was already sent by the first clone, but for this one it is the first write, so
    // oninit applies and the write is forced.
    EXPECT_TRUE(second->refresh(&screen));
    EXPECT_EQ(screen.writes.back(), (RecordingScreen::Write{"gemCount", 7, true}));
}

}  // namespace
}  // namespace lumi
