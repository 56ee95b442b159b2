/*
 * Checks how a class registry steers the AMF3 reader and writer. A plain alias only changes the
 * class name recorded on an object that is read, while an externalizable class supplies the
 * functions that make the object and read and write its body. The tests compare exact bytes, the
 * tagged JSON of the result, and the message and offset of errors.
 */
#include "platform/amf3/Amf3ClassRegistry.h"

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Reader.h"
#include "platform/amf3/Amf3TestSupport.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/json/JsonWriter.h"

using namespace lumi;
using lumi::test::Bytes;
using lumi::test::bytes;
using lumi::test::text;
using lumi::test::inlineString;

namespace {


// A class that writes its body as two doubles.
Amf3ExternalizableClass pointClass() {
    Amf3ExternalizableClass cls;
    cls.make = [] {
        auto o = Object::make("test.Point");
        o->externalizable = true;
        return Value(o);
    };
    // The body holds no property names, so x and y must be read in the order the writer puts them
    // out.
    cls.read = [](Amf3BodyReader& body, const Value& target) {
        auto o = target.asObject();
        const double x = body.readDouble();
        const double y = body.readDouble();
        o->append("x", x);
        o->append("y", y);
    };
    cls.write = [](Amf3BodyWriter& body, const Object& source) {
        // Both properties must be present as numbers, since the result is dereferenced unchecked.
        body.writeDouble(*source.get("x").asNumber());
        body.writeDouble(*source.get("y").asNumber());
    };
    return cls;
}

}  // namespace

TEST(Amf3ClassRegistry, the_standard_registry_knows_the_collection_and_the_bundle) {
    const auto& standard = Amf3ClassRegistry::standard();
    const Amf3ClassAlias* collection = standard.find("flex.messaging.io.ArrayCollection");
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->externalizable.has_value());
    const Amf3ClassAlias* bundle = standard.find("DataBundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->className, "DataBundle");
    EXPECT_FALSE(bundle->externalizable.has_value());
    EXPECT_EQ(standard.find("Unknown"), nullptr);
}

TEST(Amf3ClassRegistry, typed_objects_record_the_registered_class_name_or_keep_their_alias) {
    Amf3ClassRegistry registry;
    registry.registerClass("com.server.Spin", "Spin");
    // The two inputs differ in the class name alone, so any difference in the result comes from
    // the registry.
    const Bytes registered = bytes({{0x0A, 0x13}, inlineString("com.server.Spin"), inlineString("bet"), {0x04, 0x01}});
    const Bytes unregistered = bytes({{0x0A, 0x13}, inlineString("com.server.Other"), inlineString("bet"), {0x04, 0x01}});
    const auto a = Amf3Reader(registry).read(std::span<const uint8_t>(registered));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(json::write(a.value, {.tagged = true}), R"({"_type":"Spin","bet":1})");
    const auto b = Amf3Reader(registry).read(std::span<const uint8_t>(unregistered));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(json::write(b.value, {.tagged = true}), R"({"_type":"com.server.Other","bet":1})");
}

TEST(Amf3ClassRegistry, an_own_externalizable_class_reads_and_writes_its_body) {
    // A copy, so the test class is not added to the shared standard registry.
    Amf3ClassRegistry registry = Amf3ClassRegistry::standard();
    registry.registerExternalizable("test.Point", pointClass());
    auto p = Object::make("test.Point");
    p->externalizable = true;
    p->append("x", 1.5);
    p->append("y", -2.0);
    // Two points: the second one reuses the traits by reference.
    const Value list(Array::make({Value(p), Value(makeRef<Object>(*p))}));
    // The second point is a separate copy with equal values, so it is written as an object with a
    // body of its own. Its class name is not repeated: the expected bytes hold "test.Point" once
    // but the two doubles twice.
    const auto written = Amf3Writer(registry).write(list);
    ASSERT_TRUE(written.ok()) << written.error->describe();
    EXPECT_EQ(written.bytes, bytes({{0x09, 0x05, 0x01, 0x0A, 0x07}, inlineString("test.Point"),
                                    {0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0, 0, 0, 0, 0, 0},
                                    {0x0A, 0x01, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0, 0, 0, 0, 0, 0}}));
    const auto read = Amf3Reader(registry).read(std::span<const uint8_t>(written.bytes));
    ASSERT_TRUE(read.ok()) << read.error->describe();
    EXPECT_TRUE(lumi::test::sameGraph(list, read.value));
    EXPECT_TRUE(read.value[0].asObject()->externalizable);

    // Without the class the same bytes cannot be read: only the class knows its body.
    const auto unknown = Amf3Reader().read(std::span<const uint8_t>(written.bytes));
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error->message, "externalizable class \"test.Point\" is not registered");
    // The array's header takes bytes 0 to 2, so offset 3 is where the first point begins.
    EXPECT_EQ(unknown.error->offset, 3u);
}

TEST(Amf3ClassRegistry, a_failing_body_reader_ends_the_read_with_its_offset) {
    Amf3ClassRegistry registry;
    registry.registerExternalizable("test.Point", pointClass());
    // The body stops after four of the eight bytes of x.
    const Bytes truncated = bytes({{0x0A, 0x07}, inlineString("test.Point"), {0x3F, 0xF8, 0, 0}});
    const auto read = Amf3Reader(registry).read(std::span<const uint8_t>(truncated));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error->message, "truncated double");
    // Two leading bytes, one length byte and the ten characters of the name make 13: the error
    // points at the start of the double, not at the end of the input.
    EXPECT_EQ(read.error->offset, 13u);
}
