/*
 * Checks json::parse from several sides: a public suite of texts, exact error positions, the
 * nesting bound, number kinds, duplicate members, and the sharing and lifetime of the values it
 * returns. Helpers at the top judge UTF-8 independently of the reader and unpack an expected
 * failure. Many tests write the result with json::write and compare texts, so reader and writer
 * are checked against each other. The last tests turn the tagged form back into typed values
 * through readTagged and decode base64.
 */
#include "platform/json/JsonReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends and odd bytes as they are, which matters because error offsets
    // are compared with the size of this text.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length of the sequence. A continuation byte such
        // as 0x80 in this place matches none of the patterns, gets 0 and is refused.
        std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        // Strips the length bits: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For C3 A9
        // this leaves 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by length, the smallest code point that needs that many bytes. C0 80 decodes to
        // 0, below 0x80, and so is refused as overlong; surrogates and values above 0x10FFFF are
        // refused as well.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Every string and key of an accepted document is UTF-8 that any consumer can rely on.
bool allTextValid(const Value& v) {
    if (auto s = v.asString()) return validUtf8(*s);
    if (auto a = v.asArray()) {
        for (const auto& e : a->dense)
            if (!allTextValid(e)) return false;
    }
    if (auto o = v.asObject()) {
        // Keys are checked along with the values, and the recursion ends at numbers, booleans and
        // null, which carry no text.
        for (const auto& [k, e] : o->members())
            if (!validUtf8(k) || !allTextValid(e)) return false;
    }
    return true;
}

// Expects a refusal and hands back its error. If the text was accepted after all, a default
// ParseError is returned, so the caller's comparisons can go on without reading an empty optional.
json::ParseError errorOf(std::string_view text, json::ParseOptions options = {}) {
    auto result = json::parse(text, options);
    EXPECT_FALSE(result.ok()) << "accepted: " << text;
    EXPECT_TRUE(result.value.isUndefined());
    return result.error.value_or(json::ParseError{});
}

}  // namespace

TEST(JsonReader, public_suite_accepts_valid_and_rejects_invalid_texts) {
    // Joined to the path as adjacent string literals, so the build has to define the macro as a
    // quoted string.
    const std::filesystem::path dir = LUMI_SHARED_DIR "/testdata/JSONTestSuite/test_parsing";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string text = readFile(entry.path());
        for (bool strict : {false, true}) {
            SCOPED_TRACE(name + (strict ? " (strict)" : ""));
            const auto result = json::parse(text, {.strict = strict});
            // The prefix of the file name gives the verdict: y_ must be accepted and n_ refused.
            // Other names may go either way, but what is accepted still has to pass the checks
            // below.
            if (name.starts_with("y_")) {
                ASSERT_TRUE(result.ok()) << result.error->message << " at " << result.error->offset;
            } else if (name.starts_with("n_")) {
                ASSERT_FALSE(result.ok());
                // Equality is allowed: a text that ends too early fails at its end, one past the
                // last byte.
                EXPECT_LE(result.error->offset, text.size());
                EXPECT_FALSE(result.error->message.empty());
            }
            if (result.ok()) {
                EXPECT_TRUE(allTextValid(result.value));
                // What was read writes out as JSON that reads back the same.
                const std::string written = json::write(result.value);
                // The two writings are compared with each other, not with the file, whose spacing
                // and number spelling may rightly differ from the writer's.
                const auto again = json::parse(written);
                ASSERT_TRUE(again.ok()) << written;
                EXPECT_EQ(json::write(again.value), written);
            }
        }
        ++files;
    }
    // Keeps an empty or half-filled directory from passing as a success.
    EXPECT_GT(files, 300);
}

TEST(JsonReader, errors_give_message_offset_line_and_column) {
    struct Row {
        std::string text;
        // The offset counts bytes from 0, line and column count from 1. Columns count characters:
        // in the row with two é, the second starts at byte 7, but the first took two bytes for one
        // column, so the column is 7 and not 8.
        std::size_t offset, line, column;
        std::string message;
    };
    // In the fifth row the third line starts at byte 12 and the stray 2 stands at 18, giving
    // column 18 - 12 + 1 = 7. A CR LF pair is one line break, a lone CR is one too. Escape and
    // number range errors point at the start of the escape or number, not at the place where the
    // reader noticed. Texts with a NUL are built with an explicit length, as a plain literal would
    // be cut there.
    const Row rows[] = {
        {"", 0, 1, 1, "expected a value, found the end of the text"},
        {"   ", 3, 1, 4, "expected a value"},
        {"[1,]", 3, 1, 4, "expected a value, found ']'"},
        {"[1 2]", 3, 1, 4, "expected ',' or ']'"},
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", 18, 3, 7, "expected ':'"},
        {"{\"a\":1 \"b\":2}", 7, 1, 8, "expected ',' or '}'"},
        {"{1:2}", 1, 1, 2, "member name"},
        {"[\r\n1,\r\n\r\n x]", 10, 4, 2, "found 'x'"},
        {"[\r\r@]", 3, 3, 1, "found '@'"},
        {"[\"\xC3\xA9\", \xC3\xA9]", 7, 1, 7, "found byte 0xc3"},
        {"{\"a\":", 5, 1, 6, "found the end of the text"},
        {"[\"abc", 5, 1, 6, "closing quote"},
        {"[\"a\tb\"]", 3, 1, 4, "control character"},
        {"[\"0123456789abcdefghij\x1F\"]", 22, 1, 23, "control character"},
        {"{\"0123456789abcdefghij\x1A\":1}", 22, 1, 23, "control character"},
        {"[\"0123456789\\nabcdefghij\x1E\"]", 24, 1, 25, "control character"},
        {"[\"a\xFF\"]", 3, 1, 4, "invalid UTF-8"},
        {"[\"\xED\xA0\x80\"]", 2, 1, 3, "invalid UTF-8"},
        {"[\"\\x\"]", 2, 1, 3, "invalid escape"},
        {"[\"\\u12G4\"]", 2, 1, 3, "hex digits"},
        {R"(["ab\udc00"])", 4, 1, 5, "unpaired UTF-16 surrogate"},
        {R"(["\"\\\ud800\udc00x\udfff"])", 19, 1, 20, "unpaired UTF-16 surrogate"},
        {R"({"\udc00":1})", 2, 1, 3, "unpaired UTF-16 surrogate"},
        {R"(["\ud800x"])", 2, 1, 3, "unpaired UTF-16 surrogate"},
        {"[1.]", 3, 1, 4, "after the decimal point"},
        {"[1e+]", 4, 1, 5, "exponent"},
        {"[-]", 2, 1, 3, "expected a value"},
        {"[1e400]", 1, 1, 2, "range of a double"},
        {"[-1" + std::string(400, '0') + "]", 1, 1, 2, "range of a double"},
        {"[1] x", 4, 1, 5, "expected the end of the text"},
        {std::string("[1]\0", 4), 3, 1, 4, "found byte 0x00"},
        {std::string("[1\0]", 4), 2, 1, 3, "found byte 0x00"},
        {std::string(json::maxDepth + 1, '['), json::maxDepth, 1, json::maxDepth + 1, "nested deeper than 512"},
    };
    for (const auto& row : rows) {
        // Shortened because some rows run to hundreds of characters.
        SCOPED_TRACE(row.text.substr(0, 40));
        const auto e = errorOf(row.text);
        EXPECT_EQ(e.offset, row.offset);
        EXPECT_EQ(e.line, row.line);
        EXPECT_EQ(e.column, row.column);
        EXPECT_NE(e.message.find(row.message), std::string::npos) << e.message;
    }
}

TEST(JsonReader, nesting_up_to_the_bound_is_read) {
    const std::size_t depth = json::maxDepth;
    const auto result = json::parse(std::string(depth, '[') + std::string(depth, ']'));
    ASSERT_TRUE(result.ok()) << result.error->message;
    Value v = result.value;
    std::size_t levels = 0;
    while (auto a = v.asArray()) {
        ++levels;
        // Steps into the first element; the innermost array is empty, so a plain Value takes its
        // place and ends the loop.
        v = a->empty() ? Value() : a->at(0);
    }
    EXPECT_EQ(levels, depth);
    // A huge opening run fails at the bound without exhausting anything.
    EXPECT_EQ(errorOf(std::string(100'000, '[')).offset, json::maxDepth);
}

TEST(JsonReader, strict_mode_reads_from_the_first_byte) {
    // The mark is three bytes long. The default mode skips it yet still counts it, so in the mark
    // followed by "[x]" the x is at 3 + 1 = 4.
    const std::string withBom = "\xEF\xBB\xBF{\"a\":1}";
    const auto lenient = json::parse(withBom);
    ASSERT_TRUE(lenient.ok());
    EXPECT_EQ(*lenient.value["a"].asInteger(), 1);

    const auto e = errorOf(withBom, {.strict = true});
    EXPECT_EQ(e.offset, 0u);
    EXPECT_EQ(e.line, 1u);
    EXPECT_EQ(e.column, 1u);
    EXPECT_NE(e.message.find("byte-order mark"), std::string::npos);

    // Offsets count from the first byte in both modes.
    EXPECT_EQ(errorOf("\xEF\xBB\xBF[x]").offset, 4u);
    EXPECT_EQ(errorOf("\xEF\xBB\xBF").offset, 3u);
}

// A whole number without fraction or exponent stays an integer while int64_t can hold it; one step
// beyond either end it becomes a double. 2^53 + 1 would be rounded if it passed through a double
// on the way. "1.0" and "1e2" are doubles because of their spelling. "1e-400" sinks to 0 without
// an error, whereas the errors test refuses "1e400".
TEST(JsonReader, integers_stay_exact_while_they_fit_64_bits) {
    struct Row {
        const char* text;
        ValueKind kind;
        int64_t integer;
        double number;
    };
    const Row rows[] = {
        {"9007199254740993", ValueKind::Integer, 9007199254740993LL, 0},  // 2^53 + 1
        {"-9007199254740993", ValueKind::Integer, -9007199254740993LL, 0},
        {"9223372036854775807", ValueKind::Integer, INT64_MAX, 0},
        {"-9223372036854775808", ValueKind::Integer, INT64_MIN, 0},
        {"9223372036854775808", ValueKind::Double, 0, 9223372036854775808.0},  // 2^63
        {"18446744073709551616", ValueKind::Double, 0, 18446744073709551616.0},
        {"-9223372036854775809", ValueKind::Double, 0, -9223372036854775808.0},
        {"0", ValueKind::Integer, 0, 0},
        {"1.0", ValueKind::Double, 0, 1.0},
        {"1e2", ValueKind::Double, 0, 100.0},
        {"0.1", ValueKind::Double, 0, 0.1},
        {"2.2250738585072014e-308", ValueKind::Double, 0, 2.2250738585072014e-308},
        {"1.7976931348623157e308", ValueKind::Double, 0, 1.7976931348623157e308},
        {"1e-400", ValueKind::Double, 0, 0.0},
        // Nearest doubles, whichever way the digits are read.
        {"0.3", ValueKind::Double, 0, 0.3},
        {"-12.75", ValueKind::Double, 0, -12.75},
        {"0.123456789012345", ValueKind::Double, 0, 0.123456789012345},
        {"123456789012345e-22", ValueKind::Double, 0, 123456789012345e-22},
        {"1e22", ValueKind::Double, 0, 1e22},
        {"1e23", ValueKind::Double, 0, 1e23},
        {"1.2345678901234567e-5", ValueKind::Double, 0, 1.2345678901234567e-5},
        // In range however large the exponent that writes them.
        {"0e400", ValueKind::Double, 0, 0.0},
        {"0.001e310", ValueKind::Double, 0, 1e307},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto result = json::parse(row.text);
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(result.value.kind(), row.kind);
        // Compared exactly, with no tolerance: a double one step off the nearest is a failure.
        if (row.kind == ValueKind::Integer) EXPECT_EQ(*result.value.asInteger(), row.integer);
        else EXPECT_EQ(*result.value.asNumber(), row.number);
    }
    const auto minusZero = json::parse("-0");
    // int64_t has no negative zero, so this one integer spelling has to become a double. The sign
    // bit is asked for because -0.0 == 0.0 holds.
    ASSERT_EQ(minusZero.value.kind(), ValueKind::Double);
    EXPECT_TRUE(std::signbit(*minusZero.value.asNumber()));
    EXPECT_EQ(json::write(minusZero.value), "-0");
}

TEST(JsonReader, objects_keep_member_order_and_the_last_duplicate_wins_in_place) {
    const auto small = json::parse(R"({"z":1,"a":2,"z":3})");
    ASSERT_TRUE(small.ok());
    // The first "z" fixes the place and the last one the value.
    EXPECT_EQ(json::write(small.value), R"({"z":3,"a":2})");

    // Large objects find duplicates through an index: the same rule holds.
    std::string text = "{";
    // Writes k0 to k39 with a comma after each, which the next piece of text continues. Two of its
    // three members repeat earlier names, so 40 + 1 = 41 members remain.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k0":"first","k39":"last","k40":40})";
    const auto large = json::parse(text);
    ASSERT_TRUE(large.ok());
    const auto& members = large.value.asObject()->members();
    ASSERT_EQ(members.size(), 41u);
    EXPECT_EQ(members[0].first, "k0");
    EXPECT_EQ(*members[0].second.asString(), "first");
    EXPECT_EQ(*members[39].second.asString(), "last");
    EXPECT_EQ(members[40].first, "k40");
    EXPECT_TRUE(large.value.asObject()->className.empty());
}

// Names and short strings that repeat across records are held once; a holder that changes
// its member changes only itself.
TEST(JsonReader, repeated_names_and_strings_are_shared_yet_each_holder_changes_alone) {
    const auto result = json::parse(R"([{"kind":"chips","amount":1},{"kind":"chips","amount":2}])");
    ASSERT_TRUE(result.ok());
    auto first = result.value[0].asObject();
    auto second = result.value[1].asObject();
    // Compares the storage behind the names and not their text, which would be equal in any case.
    EXPECT_TRUE(first->members()[0].first.sharesBlockWith(second->members()[0].first));
    EXPECT_TRUE(first->get("kind").sharedString()->sharesBlockWith(*second->get("kind").sharedString()));
    // A view into the second record's string, taken before the first record changes. It has to go
    // on reading "chips", so the change may not write into the shared block.
    const std::string_view kept = *second->get("kind").asString();

    first->set("kind", "xp");
    first->set("extra", true);
    EXPECT_EQ(kept, "chips");
    EXPECT_FALSE(second->has("extra"));
    EXPECT_EQ(json::write(result.value), R"([{"kind":"xp","amount":1,"extra":true},{"kind":"chips","amount":2}])");
}

TEST(JsonReader, values_taken_out_of_a_tree_outlive_it_and_keep_growing) {
    // Declared outside the block that holds the parse result, so from its end on they have to live
    // without the rest of the tree.
    Value reel;
    Value spec;
    Value name;
    {
        const auto result = json::parse(R"({"reels":[[1,2,3],[4,5]],"spec":{"name":"Gold Rush","lines":9}})");
        ASSERT_TRUE(result.ok());
        reel = result.value["reels"][1];
        spec = result.value["spec"];
        name = spec["name"];
    }
    auto list = reel.asArray();
    // Adds 6 to 40, which is 35 numbers, to the parsed [4,5]. That makes 37, with 40 at index 36,
    // and reel sees them because list is the same array.
    for (int i = 6; i <= 40; ++i) list->push(i);
    ASSERT_EQ(list->size(), 37u);
    EXPECT_EQ(*reel[0].asInteger(), 4);
    EXPECT_EQ(*reel[36].asInteger(), 40);
    // "lines" exists and keeps its place with a new value; "bet" is new and goes to the end.
    spec.asObject()->set("lines", 25);
    spec.asObject()->set("bet", 2.5);
    EXPECT_EQ(json::write(spec), R"({"name":"Gold Rush","lines":25,"bet":2.5})");
    EXPECT_EQ(*name.asString(), "Gold Rush");
}

TEST(JsonReader, reads_utf8_bytes_and_decodes_escapes) {
    // A raw literal, so the escapes reach the reader undecoded. The pair d83c dfb0 joins to
    // U+1F3B0, the four bytes F0 9F 8E B0 expected below.
    const std::string text = R"({"name":"\u00e9\ud83c\udfb0\n","list":[true,false,null]})";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const auto result = json::parse(std::span<const uint8_t>(bytes));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(*result.value["name"].asString(), "\xC3\xA9\xF0\x9F\x8E\xB0\n");
    EXPECT_TRUE(result.value["list"][2].isNull());
    EXPECT_EQ(*result.value["list"][0].asBool(), true);

    // A NUL escape is an ordinary character of the string.
    EXPECT_EQ(*json::parse(R"("a\u0000b")").value.asString(), std::string_view("a\0b", 3));
}

TEST(JsonReader, round_trips_through_the_writer) {
    // Spelled just as the writer spells them, without spaces and with "1e+300", so the comparison
    // can be made on the text itself.
    const char* documents[] = {
        R"({"_type":"com.x.SlotMachineSpec","id":9007199254740993,"reels":[[1,2,3],[]],"name":"Gold Rush"})",
        R"([1.5,-0.25,1e+300,"tab\tquote\"backslash\\","\u0001",{}])",
        R"({"nested":{"a":{"b":{"c":[null,true,false]}}},"empty":""})",
        "{\"caf\xC3\xA9\":\"\xF0\x9F\x8E\xB0\"}",
    };
    for (const char* doc : documents) {
        SCOPED_TRACE(doc);
        const auto result = json::parse(doc);
        ASSERT_TRUE(result.ok()) << result.error->message;
        EXPECT_EQ(json::write(result.value, {.escapeNonAscii = false}), doc);
        // Takes a second trip with the writer's default options; whatever form they give to
        // non-ASCII characters, reading must restore the same document.
        const auto escaped = json::parse(json::write(result.value));
        ASSERT_TRUE(escaped.ok());
        EXPECT_EQ(json::write(escaped.value, {.escapeNonAscii = false}), doc);
    }
}

TEST(JsonReader, tagged_form_reads_back_into_typed_values) {
    auto o = Object::make("DataBundle");
    o->set("bytes", ByteArray::fromText("hi!?"));
    o->set("when", Date{1500});
    auto inner = Object::make("com.x.Entry");
    inner->set("list", Array::make({ByteArray::fromText(""), 2}));
    o->set("inner", inner);
    const std::string tagged = json::write(Value(o), {.tagged = true});

    const auto parsed = json::parse(tagged);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed.value["_type"].asString(), "DataBundle");  // plain reading keeps the member

    // Works on the tree already parsed: the "_type" member becomes the class name and disappears
    // from the members, and tagged bytes and dates become their own kinds, also inside nested
    // objects and arrays.
    const Value typed = json::readTagged(parsed.value);
    EXPECT_EQ(typed.asObject()->className, "DataBundle");
    EXPECT_FALSE(typed.asObject()->has("_type"));
    EXPECT_EQ(typed["bytes"].asByteArray()->view(), "hi!?");
    EXPECT_EQ(typed["when"].asDate()->ms, 1500);
    EXPECT_EQ(typed["inner"].asObject()->className, "com.x.Entry");
    // Empty bytes must still come back as a ByteArray of size 0 and not as null or an empty
    // string.
    EXPECT_EQ(typed["inner"]["list"][0].asByteArray()->size(), 0u);
    EXPECT_EQ(json::write(typed, {.tagged = true}), tagged);

    // Look-alikes that are not the tagged form stay as they are.
    const auto other = json::readTagged(json::parse(R"([{"_bytes":"*"},{"_date":"x"},{"_type":3},{"_ref":true}])").value);
    // The member names fit but their values do not: "*" is not base64, "x" is not a time, and a
    // type name cannot be 3. Such objects pass through unchanged.
    EXPECT_EQ(json::write(other), R"([{"_bytes":"*"},{"_date":"x"},{"_type":3},{"_ref":true}])");
}

TEST(JsonReader, base64_decoding_rejects_malformed_text) {
    struct Row {
        const char* text;
        // nullopt stands for a refusal, which is different from the empty result of the empty
        // text.
        std::optional<std::string> bytes;
    };
    // The text comes in groups of four characters for three bytes. "aGkhPw==" holds 3 + 1 bytes
    // and so ends in two pads. Refused are a cut group, a digit after a pad, a group with one
    // digit (6 bits, less than a byte), a character outside the alphabet, and padding before the
    // last group.
    const Row rows[] = {
        {"", ""},
        {"aGkhPw==", "hi!?"},
        {"aGk=", "hi"},
        {"aGkh", "hi!"},
        {"+/+/", "\xFB\xFF\xBF"},
        {"aGk", std::nullopt},
        {"aG=k", std::nullopt},
        {"a===", std::nullopt},
        {"aGk*", std::nullopt},
        {"aG==aGkh", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto bytes = json::decodeBase64(row.text);
        ASSERT_EQ(bytes.has_value(), row.bytes.has_value());
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *row.bytes);
            // Encoding the bytes again must give the same text, padding included.
            EXPECT_EQ(json::base64(*row.bytes), row.text);
        }
    }
}
