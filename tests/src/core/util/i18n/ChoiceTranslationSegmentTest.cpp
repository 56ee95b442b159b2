#include "core/util/i18n/ChoiceTranslationSegment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/util/i18n/I18NManager.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/trace/DebugTraceCapture.h"

namespace lumi {
namespace {

std::string fill(std::string_view message, const std::vector<Value>& arguments) {
    std::string out;
    for (const auto& segment : TranslationParser::parse(message)) out += segment->process(arguments);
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

}  // namespace
}  // namespace lumi
