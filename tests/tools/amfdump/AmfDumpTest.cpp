/*
 * Feeds AMF3 bytes to the dump tool and checks the JSON, the messages and the exit codes. The
 * command-line tests go through run(), which calls the tool's main function in the same process
 * with string streams in place of the standard ones; their input is a file from writeFile() or a
 * string. The last test calls dumpAmf3() directly, so that it can set a low bound on printed
 * values.
 */
#include "tools/amfdump/AmfDump.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/amf3/Amf3TestSupport.h"

#include "platform/amf3/Amf3Writer.h"
#include "platform/value/Array.h"

using namespace lumi;
using namespace lumi::tools;

namespace {

using lumi::test::Bytes;
using lumi::test::bytes;
// Gives the length header and the characters without a type marker, as class and member names
// need. A string used as a value has 0x06 put before it.
constexpr auto str = lumi::test::inlineString;

std::string writeFile(const std::string& name, const Bytes& content) {
    std::filesystem::create_directories("amfdump_files");
    const std::string path = "amfdump_files/" + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                static_cast<std::streamsize>(content.size()));
    return path;
}

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = amfdumpMain(args, in, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

// Files as other encoders write them, byte by byte.
TEST(AmfDump, prints_hand_made_files_in_the_tagged_form) {
    // The byte after 0x0A holds flags, with the number of sealed members from bit 4 up: 0x33 has 3
    // of them, 0x0B has none but allows dynamic members, which an empty name (0x01) ends, and 0x07
    // marks an externalizable class. In an array header the low bit means inline, so 0x07 after
    // 0x09 is 3 elements. Integers carry 7 bits per byte: 0x81 0x00 is 1 * 128 + 0 = 128.
    struct Row { const char* name; Bytes content; std::string json; };
    // An even header is a reference, twice the index. In shared.amf the array is object 0 and the
    // inner object 1, so 0x02 repeats the inner one, which prints in full twice. In cycle.amf 0x00
    // names the object still being printed, so a _ref stands there. In associative.amf 0x06 0x00
    // is string 0, "name"; a named key next to 2 dense elements makes the array print as an
    // object.
    const Row rows[] = {
        {"typed.amf",
         bytes({{0x0A, 0x33}, str("com.server.Spin"), str("id"), str("stops"), str("when"),
                {0x04, 0x81, 0x00}, {0x09, 0x07, 0x01, 0x04, 0x01, 0x04, 0x02, 0x04, 0x03},
                {0x08, 0x01, 0x42, 0x75, 0xD3, 0xEF, 0x79, 0x80, 0x00, 0x00}}),
         R"({"_type":"com.server.Spin","id":128,"stops":[1,2,3],"when":{"_date":1500000000000}})"},
        {"bytes-and-undefined.amf", bytes({{0x0A, 0x0B, 0x01}, str("png"), {0x0C, 0x09, 0x89, 0x50, 0x4E, 0x47},
                                           str("gone"), {0x00}, {0x01}}),
         R"({"png":{"_bytes":"iVBORw=="},"gone":null})"},
        {"shared.amf",
         bytes({{0x09, 0x05, 0x01}, {0x0A, 0x0B, 0x01}, str("n"), {0x04, 0x07, 0x01}, {0x0A, 0x02}}),
         R"([{"n":7},{"n":7}])"},
        {"cycle.amf", bytes({{0x0A, 0x0B, 0x01}, str("me"), {0x0A, 0x00}, {0x01}}), R"({"me":{"_ref":true}})"},
        {"associative.amf", bytes({{0x09, 0x05}, str("name"), {0x06}, str("reel"), {0x01, 0x04, 0x01, 0x06, 0x00}}),
         R"({"0":1,"1":"name","name":"reel"})"},
        {"collection.amf",
         bytes({{0x0A, 0x07}, str("flex.messaging.io.ArrayCollection"), {0x09, 0x05, 0x01}, {0x06}, str("a"), {0x03}}),
         R"(["a",true])"},
    };
    for (const auto& row : rows) {
        const Outcome r = run({writeFile(row.name, row.content)});
        EXPECT_EQ(r.code, 0) << row.name << ": " << r.err;
        EXPECT_EQ(r.out, row.json + "\n") << row.name;
        EXPECT_EQ(r.err, "") << row.name;
    }
}

TEST(AmfDump, a_dash_reads_standard_input) {
    const Outcome r = run({"-"}, std::string("\x04\x05", 2));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "5\n");
}

TEST(AmfDump, failures_print_the_reason_and_exit_non_zero) {
    // The bytes are 0A 0B 01 03 61, so the marker of the value for "a" is missed at offset 5.
    const std::string truncated = writeFile("truncated.amf", bytes({{0x0A, 0x0B, 0x01}, str("a")}));
    // The header 0x03 announces one element, whose marker would be the 0x20 at offset 3.
    const std::string unknown = writeFile("unknown.amf", {0x09, 0x03, 0x01, 0x20});
    // Exit code 1 is for input that cannot be dumped, 2 for a wrong number of arguments.
    struct Row { std::vector<std::string> args; int code; std::string err; };
    const Row rows[] = {
        {{truncated}, 1, "amfdump: truncated value marker at offset 5\n"},
        {{unknown}, 1, "amfdump: unknown marker 0x20 at offset 3\n"},
        {{"amfdump_files/missing.amf"}, 1, "amfdump: cannot open amfdump_files/missing.amf\n"},
        {{}, 2, "usage: amfdump FILE   (or - for standard input)\n"},
        {{"a", "b"}, 2, "usage: amfdump FILE   (or - for standard input)\n"},
    };
    for (const auto& row : rows) {
        const Outcome r = run(row.args);
        EXPECT_EQ(r.code, row.code) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, row.err);
    }
}

TEST(AmfDump, bytes_after_the_value_are_reported_but_do_not_fail) {
    // The explicit length keeps the two zero bytes, which would otherwise end the string. 0x03
    // alone is the whole value, true.
    const Outcome r = run({"-"}, std::string("\x03\x00\x00", 3));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "true\n");
    EXPECT_EQ(r.err, "amfdump: 2 bytes after the value were not shown\n");
}

TEST(AmfDump, a_small_file_that_would_print_beyond_the_bound_fails) {
    // 40 levels of [x, x]: 2^40 leaves in the printed form, a few hundred bytes encoded. The
    // reader already refuses what the file would derive.
    Value v(Array::make({nullptr, nullptr}));
    for (int i = 0; i < 40; ++i) v = Value(Array::make({v, v}));
    // Counting gives up one past the limit, so 1001 means "more than 1000" and the full tree is
    // not walked.
    EXPECT_EQ(printedValueCount(v, 1000), 1001u);
    const auto encoded = Amf3Writer().write(v);
    ASSERT_TRUE(encoded.ok());
    // It stays small because the second element of each pair is written as a reference to the
    // first.
    EXPECT_LT(encoded.bytes.size(), 256u);
    const DumpResult result = dumpAmf3(encoded.bytes, {.maxPrintedValues = 1000});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->rfind("the decoded value exceeds ", 0), 0u) << *result.error;

    // What the reader takes still prints within the dump's own bound.
    const auto wide = Amf3Writer().write(Value(Array::make(std::vector<Value>(2000))));
    ASSERT_TRUE(wide.ok());
    // The array and its 2000 elements make 2001 values: the reader accepts them, and the printing
    // bound refuses them.
    const DumpResult tooWide = dumpAmf3(wide.bytes, {.maxPrintedValues = 1000});
    ASSERT_FALSE(tooWide.ok());
    EXPECT_EQ(*tooWide.error, "the value prints more than 1000 values (shared objects print in full at every place)");

    // The array counts as a value itself: 1 + 2 = 3.
    EXPECT_EQ(printedValueCount(Value(Array::make({1, 2})), 1000), 3u);
}
