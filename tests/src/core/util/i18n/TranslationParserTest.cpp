/*
 * Checks how a message is split into literal text and placeholders, mostly by filling it and
 * comparing the finished text. One table covers well-formed quoting and braces, the other messages
 * that break off or hold odd indexes, for which the parser still has to give a result. The last
 * test looks at the segments themselves.
 */
#include "core/util/i18n/TranslationParser.h"

#include <gtest/gtest.h>

#include "core/util/i18n/I18NManager.h"
#include "platform/trace/DebugTraceCapture.h"

namespace lumi {
namespace {

std::string fill(std::string_view message, const std::vector<Value>& arguments = {}) {
    std::string out;
    for (const auto& segment : TranslationParser::parse(message)) out += segment->process(arguments);
    return out;
}

class TranslationParserTest : public ::testing::Test {
protected:
    void SetUp() override { I18NManager::reset(); }
    void TearDown() override { I18NManager::reset(); }
    DebugTraceCapture trace;
};

TEST_F(TranslationParserTest, quotes_braces_and_placeholders) {
    struct Row {
        const char* message;
        std::vector<Value> arguments;
        const char* expected;
    };
    // Outside quotes, two quotes in a row make one apostrophe. Inside a quoted part the first of
    // them closes it and the next opens another, so 'it''s' loses all its quotes and gives "its".
    // A quote left open lasts to the end of the message. Braces without an index stay as text, and
    // a placeholder without a matching argument gives nothing.
    const Row rows[] = {
        {"It''s {0}", {Value("Bob")}, "It's Bob"},
        {"'{0}' is {0}", {Value("x")}, "{0} is x"},
        {"'it''s'", {}, "its"},
        {"''", {}, "'"},
        {"''''", {}, "''"},
        {"a '' b", {}, "a ' b"},
        {"''{0}''", {Value("q")}, "'q'"},
        {"'open {0}", {Value("x")}, "open {0}"},
        {"a {b} c {0}", {Value("z")}, "a {b} c z"},
        {"cost {", {}, "cost {"},
        {"{", {}, "{"},
        {"You have {0} and {1}, see {x} and {1}", {Value("a"), Value("b")}, "You have a and b, see {x} and b"},
        // A quote after a literal brace, before the next placeholder, is kept as written.
        {"{x 'q' {0}", {Value("v")}, "{x 'q' v"},
        {"{0}{1}{0}", {Value(1), Value(2)}, "121"},
        {"{0}", {}, ""},
        {"{1}", {Value("a")}, ""},
        {"{0,string,any}", {Value("s")}, "s"},
        {"{0,word}", {Value(true)}, "true"},
    };
    for (const Row& row : rows) EXPECT_EQ(fill(row.message, row.arguments), row.expected) << row.message;
}

TEST_F(TranslationParserTest, malformed_messages_run_to_the_end_and_never_fail) {
    struct Row {
        const char* message;
        std::vector<Value> arguments;
        const char* expected;
    };
    // The end of the message closes whatever is still open, so "Hi {0" works like "Hi {0}". A
    // choice without branches writes its number. An index too large, such as 1e400, finds no
    // argument and gives nothing, while 0x1 is read only up to the x, as 0. Closing braces that
    // match nothing are plain text.
    const Row rows[] = {
        {"Hi {0", {Value("Bob")}, "Hi Bob"},
        {"Hi {0,", {Value("Bob")}, "Hi Bob"},
        {"Hi {0,word", {Value("Bob")}, "Hi Bob"},
        {"Hi {0,word,style and more", {Value("Bob")}, "Hi Bob"},
        {"{0,choice,1#one|2#two", {Value(2)}, "two"},
        {"{0,choice,", {Value(2)}, "2"},
        // A choice left open inside a branch ends with that branch, at its "|".
        {"{0,choice,0#{1,choice,0#x|1#y}", {Value(0), Value(1)}, "1"},
        // An index that is no number reads as 0; a fraction is dropped.
        {"{0a}", {Value("first"), Value("second")}, "first"},
        {"{1.9}", {Value("first"), Value("second")}, "second"},
        {"{1e400}", {Value("first")}, ""},
        {"{0x1}", {Value("first"), Value("second")}, "first"},
        {"{99999999999999999999}", {Value("first")}, ""},
        {"}{0}}", {Value("x")}, "}x}"},
    };
    for (const Row& row : rows) EXPECT_EQ(fill(row.message, row.arguments), row.expected) << row.message;
}

TEST_F(TranslationParserTest, the_segments_of_a_message) {
    const TranslationSegments segments = TranslationParser::parse("Pay {0,number,#.00} or {1}");
    // The text "Pay ", the number, the text " or " and the second placeholder; literal text needs
    // no arguments.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0]->process({}), "Pay ");
    EXPECT_EQ(segments[2]->process({}), " or ");
    // No segments at all, so filling an empty message gives an empty text.
    EXPECT_TRUE(TranslationParser::parse("").empty());
}

}  // namespace
}  // namespace lumi
