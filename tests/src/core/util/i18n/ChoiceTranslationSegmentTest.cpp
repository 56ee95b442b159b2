#include "core/util/i18n/ChoiceTranslationSegment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/util/i18n/I18NManager.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/trace/DebugTraceCapture.h"
#include "support/AllocationCounter.h"

namespace lumi {
namespace {

std::string fill(std::string_view message, const std::vector<Value>& arguments) {
    std::string out;
    for (const auto& segment : TranslationParser::parse(message)) out += segment->process(arguments);
    return out;
}

// n choices around `inner`, each the only branch of the one around it.
std::string nestedChoices(std::size_t n, std::string_view inner) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += "{0,choice,0#";
    out += inner;
    out.append(n, '}');
    return out;
}

class ChoiceTranslationSegmentTest : public ::testing::Test {
protected:
    void SetUp() override { I18NManager::reset(); }
    void TearDown() override { I18NManager::reset(); }
    DebugTraceCapture trace;
};

TEST_F(ChoiceTranslationSegmentTest, each_branch_covers_up_to_the_next_and_the_last_by_its_sign) {
    struct Row {
        const char* message;
        double argument;
        const char* expected;
    };
    const char* open = "{0,choice,0#none|1#one|2<many {0}}";
    const char* closed = "{0,choice,0#none|1#one|2#two}";
    const Row rows[] = {
        {open, 0, "none"},     {open, 0.5, "none"}, {open, 1, "one"},    {open, 1.9, "one"},
        {open, 2, "many 2"},   {open, 7, "many 7"}, {open, -1, "-1"},    {closed, 2, "two"},
        {closed, 3, "3"},      {closed, 2.5, "2.5"},
        // "<" and "#" mean the same but for the last branch.
        {"{0,choice,0<low|5#high}", 3, "low"},
        // Quotes and nested braces belong to the branch's own message.
        {"{0,choice,0#it''s {0}|1#'{1}' {1}}", 0, "it's 0"},
        {"{0,choice,0#it''s {0}|1#'{1}' {1}}", 1, "{1} b"},
        // A branch of another form is left out.
        {"{0,choice,junk|1#one|2<many}", 5, "many"},
        {"{0,choice,0#|1#one}", 0, "0"},
        // A number that does not read never applies, nor does the branch before it.
        {"{0,choice,0#zero|1.2.3#odd|5<many}", 0.5, "0.5"},
        {"{0,choice,0#zero|1.2.3#odd|5<many}", 6, "many"},
        {"{0,choice,x-1#neg|0#zero}", -1, "neg"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(fill(row.message, {Value(row.argument), Value("b")}), row.expected) << row.message << " " << row.argument;
    }
}

TEST_F(ChoiceTranslationSegmentTest, an_uncovered_number_stands_as_it_is_and_is_reported) {
    EXPECT_EQ(fill("{0,choice,0#none|1#one|2#two}", {Value(3)}), "3");
    EXPECT_EQ(trace.lines(), std::vector<std::string>{
                                 "No choice pattern applied for pattern 0#none|1#one|2#two, returning value unmodified!"});
    trace.clear();
    EXPECT_EQ(fill("{1,choice,0#none}", {Value(3)}), "NaN") << "a missing argument is not a number";
    EXPECT_EQ(trace.lines().size(), 1u);
    trace.clear();
    EXPECT_EQ(fill("{0,choice,0#none}", {}), "NaN");
    EXPECT_TRUE(trace.lines().empty()) << "without arguments nothing is reported";
}

TEST_F(ChoiceTranslationSegmentTest, branches_and_bounds) {
    const ChoiceTranslationSegment choice(0, "0#none|1#one|2<many {0}");
    ASSERT_EQ(choice.parts().size(), 3u);
    EXPECT_EQ(choice.parts()[0].from, 0);
    EXPECT_EQ(choice.parts()[0].to, 1);
    EXPECT_EQ(choice.parts()[1].to, 2);
    EXPECT_EQ(choice.parts()[2].from, 2);
    EXPECT_EQ(choice.parts()[2].to, std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isnan(ChoiceTranslationSegment(0, "3#three").parts()[0].to));
    // The end of a choice: nested braces count, "/" makes the next character not count.
    EXPECT_EQ(fill("{0,choice,0#a{0}b|1#c/}d} tail", {Value(1)}), "c/}d tail");
}

TEST_F(ChoiceTranslationSegmentTest, choices_nest_256_deep_and_a_deeper_one_stands_as_written_to_the_end_of_its_branch) {
    struct Row {
        std::string message;
        std::string expected;
        bool traced;
    };
    const Row rows[] = {
        {nestedChoices(256, "x{0}y"), "x0y", false},
        {nestedChoices(257, "x{0}y"), "{0,choice,0#x{0}y}", true},
        // The text before the deeper choice is read; after the choices around it close,
        // reading goes on.
        {nestedChoices(256, "a{1}{0,choice,0#x}b{1}") + " then {1}", "az{0,choice,0#x}b{1} then z", true},
        // The branch ends at its "|".
        {nestedChoices(255, "{0,choice,0#p{0,choice,0#q}r|0.5<s}"), "p{0,choice,0#q}r", true},
        // Two choices too deep in one message: one line says so.
        {nestedChoices(257, "x") + nestedChoices(257, "y"), "{0,choice,0#x}{0,choice,0#y}", true},
    };
    for (const Row& row : rows) {
        trace.clear();
        EXPECT_EQ(fill(row.message, {Value(0), Value("z")}), row.expected);
        ASSERT_EQ(trace.lines().size(), row.traced ? 1u : 0u) << row.expected;
        if (row.traced) {
            EXPECT_NE(trace.lines()[0].find("deeper than 256"), std::string::npos) << trace.lines()[0];
        }
    }
}

TEST_F(ChoiceTranslationSegmentTest, a_message_of_100000_nested_choices_is_read_without_a_copy_per_level) {
    const std::string message = nestedChoices(100000, "x");
    testing::startCountingAllocations();
    const std::string filled = fill(message, {Value(0)});
    testing::stopCountingAllocations();
    // The 99,744 levels past the 256th stand as written.
    EXPECT_EQ(filled, nestedChoices(100000 - 256, "x"));
    EXPECT_EQ(trace.lines().size(), 1u);
    // A few copies of the message in all, not one of the rest at every level.
    EXPECT_LT(testing::countedAllocationBytes(), 16 * message.size());
}

}  // namespace
}  // namespace lumi
