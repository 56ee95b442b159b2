/*
 * Reads skeleton descriptions into SkeletonData and checks both what a good one yields and what a
 * faulty one is told. Text, bytes and an already parsed value are the three ways in, and each
 * returns a result with an ok flag, a value and an error. Good input comes from the lantern
 * fixture; faulty input is built in the tests, cut down to the fault in question. Errors are
 * matched by a fragment, so the wording around it is free to change.
 */
#include "platform/skeletal/SkeletonData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "support/FixtureFiles.h"

using namespace lumi;

namespace {

std::string lantern() { return lumi::testing::readFixtureText("platform/skeletal/fixtures/lantern.json"); }

}  // namespace

TEST(SkeletonDataTest, the_fixture_reads_with_its_names_skins_and_durations) {
    auto read = SkeletonData::readText(lantern());
    ASSERT_TRUE(read.ok()) << read.error;
    const SkeletonData& d = *read.value;
    EXPECT_EQ(d.animationNames(), (std::vector<std::string>{"wave", "blink", "hop"}));
    EXPECT_EQ(d.skinNames(), (std::vector<std::string>{"default", "cherry", "bell"}));
    EXPECT_DOUBLE_EQ(d.duration("wave"), 1);
    EXPECT_DOUBLE_EQ(d.duration("blink"), 0.5);
    EXPECT_DOUBLE_EQ(d.duration("hop"), 2);
    // An unknown name gives 0 and no error, so a caller cannot use the duration to tell whether an
    // animation exists.
    EXPECT_DOUBLE_EQ(d.duration("nothing"), 0);
    ASSERT_EQ(d.bones().size(), 4u);
    // "hand" comes first in the file but is placed after its parents.
    std::vector<std::string> order;
    // The update order holds indexes into bones(), not names. Parents come first so that one pass
    // over it finds each parent's world transform ready.
    for (int i : d.updateOrder()) order.push_back(d.bones()[i].name);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "body", "arm", "hand"}));
    // The alpha is the top byte, so 0x80 here means a white slot at about half opacity.
    EXPECT_EQ(d.slots()[3].color, 0x80FFFFFFu);
    // An attachment is found by slot index and name, and its path may differ from that name:
    // "gem_lit" draws the region "gem_1".
    EXPECT_EQ(d.findSkin("default")->find(d.findSlot("gem"), "gem_lit")->path, "gem_1");
    // A region without a path takes its attachment's name.
    EXPECT_EQ(d.findSkin("default")->find(d.findSlot("body"), "panel")->path, "panel");
}

TEST(SkeletonDataTest, bytes_and_a_parsed_value_read_the_same_as_text) {
    const std::string text = lantern();
    auto bytes = ByteArray::fromText(text);
    auto fromBytes = SkeletonData::readBytes(bytes->bytes);
    auto fromValue = SkeletonData::read(json::parse(text).value);
    // Both have to be ok before the lines below, since a failed read leaves its value null.
    ASSERT_TRUE(fromBytes.ok() && fromValue.ok());
    EXPECT_EQ(fromBytes.value->animationNames(), fromValue.value->animationNames());
    EXPECT_EQ(fromBytes.value->bones().size(), 4u);
}

TEST(SkeletonDataTest, a_faulty_file_gives_no_skeleton_and_says_what_and_where) {
    // Holds plain pointers, so the text has to outlive the case. String literals do, and so does
    // manyBones, which is declared before the list and not changed afterwards.
    struct Case {
        const char* text;
        const char* error;
    };
    const std::string bone = R"({"name":"b"})";
    std::string manyBones = R"({"bones":[)";
    // 513 bones, b0 to b512, are one more than the 512 allowed. The names all differ, so the check
    // for a second bone of the same name cannot be what refuses them, and the comma goes before
    // every entry but the first to keep the JSON valid.
    for (int i = 0; i < 513; ++i) manyBones += (i ? "," : "") + std::string(R"({"name":"b)") + std::to_string(i) + "\"}";
    manyBones += "]}";
    // The faults cover names that lead nowhere, parent cycles, bad numbers, key order and broken
    // JSON. In the three-bone cycle a hangs from c, c from b and b from a, so none could be placed
    // first. 1e300 is a finite double that parses well and is refused for its range alone.
    const std::vector<Case> cases{
        {R"({"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"wrist"}]})", R"(slots[0] "s": bone "wrist" not found)"},
        {R"({"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","attachment":"ghost"}]})",
         R"(slots "s": attachment "ghost" is in no skin)"},
        {R"({"bones":[{"name":"b"}],"skins":[{"name":"x","attachments":{"nope":{"a":{"width":1,"height":1}}}}]})",
         R"(skins[0] "x": slot "nope" not found)"},
        {R"({"bones":[{"name":"a","parent":"c"},{"name":"b","parent":"a"},{"name":"c","parent":"b"}]})", "form a cycle"},
        {R"({"bones":[{"name":"a","parent":"a"}]})", "form a cycle"},
        {R"({"bones":[{"name":"a","parent":"z"}]})", R"(bones[0] "a": parent "z" not found)"},
        {R"({"bones":[{"name":"a","x":1e300}]})", R"(bones[0] "a": x is out of range)"},
        {R"({"bones":[{"name":"a"},{"name":"a"}]})", "a second bone of that name"},
        {R"({"bones":[]})", "at least one bone"},
        {R"({"slots":[]})", "bones: missing"},
        {R"({"bones":[{"name":"a"}],"animations":{"w":{"bones":{"a":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "keys go back in time"},
        {R"({"bones":[{"name":"a"}],"animations":{"w":{"bones":{"a":{"rotate":[{"time":-1}]}}}}})", "time is negative"},
        {R"({"bones":[{"name":"a"}],"animations":{"w":{"bones":{"q":{"rotate":[]}}}}})", R"(animations "w": bone "q" not found)"},
        {R"({"bones":[{"name":"a"}],"animations":{"w":{"bones":{"a":{"rotate":[{"time":0,"curve":"bezier"}]}}}}})",
         R"(curve "bezier")"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"red"}]})", "hex digits"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"animations":{"w":{"slots":{"s":{"attachment":[{"name":"x"}]}}}}})",
         R"(attachment[0]: attachment "x" is in no skin)"},
        {R"({"bones":[{"name":"a"}], "slots":[{"name":"s","bone":)", "not JSON at line 1"},
        {R"([1,2])", "not an object"},
        {manyBones.c_str(), "513 entries, more than 512"},
    };
    for (const Case& c : cases) {
        auto read = SkeletonData::readText(c.text);
        // EXPECT and not ASSERT, so one failing case does not hide the ones after it; the printed
        // text tells which case it was.
        EXPECT_FALSE(read.ok()) << c.text;
        // A failed read hands out no half-filled skeleton.
        EXPECT_EQ(read.value, nullptr);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.text << "\n-> " << read.error;
    }
}

TEST(SkeletonDataTest, a_number_that_is_not_finite_is_refused) {
    // JSON cannot say NaN; a decoded bundle (AMF3) can.
    auto bone = Object::make();
    bone->set("name", "a");
    // NaN compares false with every number, so a range check that asks whether the value is too
    // small or too large would let it pass.
    bone->set("rotation", std::nan(""));
    auto root = Object::make();
    root->set("bones", Array::make({Value(bone)}));
    // Goes in as a value, past the JSON parser, which leaves the range check in the reader as the
    // one to catch it.
    auto read = SkeletonData::read(Value(root));
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error.find(R"(bones[0] "a": rotation is out of range)"), std::string::npos) << read.error;
}
