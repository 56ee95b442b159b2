/*
 * Writes values of many kinds into the properties of one registered Probe and reads them back, to
 * fix what each property kind accepts and what it turns the value into. Fixture registers the
 * geometry classes and Probe and creates the probe through the registry, as only such a holder can
 * be a target. A table drives the main test: each row names a property, the value given and the
 * value read back, or a refusal that must leave the property unchanged. A second test covers the
 * texts used in messages.
 */
#include "platform/reflect/ReflectConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

enum class Mode { Off, Slow, Fast };
// The numbers repeat the enumerators' values, Off = 0 to Fast = 2, so the list and the enum have
// to change together.
constexpr ReflectChoice kModes[] = {{"off", 0}, {"slow", 1}, {"fast", 2}};
// The pointer only selects the overload for Mode and is not read. The returned span stays valid
// because kModes has static storage.
std::span<const ReflectChoice> reflectChoices(const Mode*) { return kModes; }

// One property of every kind.
struct Probe {
    double number = 0;
    int32_t int32 = 0;
    uint8_t byte = 0;
    int64_t big = 0;
    bool flag = false;
    std::string text;
    // A plain uint32_t here; the RgbColor tag at registration is what makes it take colour texts
    // and read as a colour.
    uint32_t color = 0;
    Mode mode = Mode::Off;
    Point point;
    Rectangle rect;
    std::optional<Rectangle> grid;
    // Four fields of one C++ type. The tags at registration narrow the first three to lists, plain
    // objects and XML, while any is registered without a tag and takes values as they are.
    Value list, object, xml, any;
    std::shared_ptr<Probe> other;
    // Starts with an object, so that a refused null has something to leave in place. It is built
    // with the int constructor, which leaves its own required null; with the default constructor
    // here each Probe would build another without end.
    std::shared_ptr<Probe> required = std::make_shared<Probe>(0);

    Probe() = default;
    explicit Probe(int) : required(nullptr) {}
};

struct Fixture {
    ReflectRegistry registry;
    Value probe;
    Fixture() {
        registerGeometryClasses(registry);
        registry.add(ReflectClassBuilder<Probe>("test.Probe")
                         .group(kLayoutElements)
                         .constructor<>()
                         .field("number", &Probe::number)
                         .field("int32", &Probe::int32)
                         .field("byte", &Probe::byte)
                         .field("big", &Probe::big)
                         .field("flag", &Probe::flag)
                         .field("text", &Probe::text)
                         .field<RgbColor>("color", &Probe::color)
                         .field("mode", &Probe::mode)
                         .field("point", &Probe::point)
                         .field("rect", &Probe::rect)
                         .field("grid", &Probe::grid)
                         .field<ListValue>("list", &Probe::list)
                         .field<PlainObjectValue>("object", &Probe::object)
                         .field<XmlValue>("xml", &Probe::xml)
                         .field("any", &Probe::any)
                         .field("other", &Probe::other)
                         .field("required", &Probe::required)
                         .notNull());
        probe = registry.create(kLayoutElements, "test.Probe").value();
    }
};

Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return Value(o);
}

// Equal scalars (NaN equal to NaN), texts, equal members of plain objects, holders of the same
// object, or the same value.
bool same(const Value& a, const Value& b) {
    // Whole numbers are compared before the step through double, where 9007199254740993 and
    // 9007199254740992 are equal and a rounded result would pass.
    if (a.kind() == ValueKind::Integer && b.kind() == ValueKind::Integer) return *a.asInteger() == *b.asInteger();
    if (a.isNumber() && b.isNumber()) {
        const double x = *a.asNumber(), y = *b.asNumber();
        // NaN differs from itself under ==. After the row that stores NaN, the refused rows that
        // follow find NaN both before and after, which must count as unchanged.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    const auto ha = a.asHost<ReflectedObject>(), hb = b.asHost<ReflectedObject>();
    if (ha && hb) return ha->identity() == hb->identity();
    const auto oa = a.asObject(), ob = b.asObject();
    // Only objects without a class name are compared by content.
    if (oa && ob && oa != ob && oa->className.empty()) {
        // The loop below walks the members of the first object only, so without this check an
        // extra member in the second would go unnoticed.
        if (oa->size() != ob->size()) return false;
        for (const auto& [k, v] : oa->members())
            if (!same(v, ob->get(k))) return false;
        return true;
    }
    return a.sameAs(b);
}

}  // namespace

// The conversion rules, property kind by property kind: what is taken (and what it reads back
// as) and what is refused (leaving the property as it was).
TEST(ReflectConversionTest, values_from_data_become_each_kind_or_are_refused) {
    Fixture f;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An empty optional, kept apart from Value() and Value::null(), which are proper results of
    // some rows.
    const std::optional<Value> refused;
    auto list = Value(Array::make({1, 2}));
    auto plain = object({{"a", 1}});
    auto xml = Value::xml("<a/>");
    // Holders made by the registry, beside the plain objects: a point or rect property takes
    // either form, stores the numbers by value and reads back as a plain object.
    const Value createdPoint = f.registry.create(kLayoutElements, "scene.geom.Point", {3, 4}).value();
    const Value createdRect = f.registry.create(kLayoutElements, "scene.geom.Rectangle", {1, 2, 3, 4}).value();
    const Value otherProbe = f.registry.create(kLayoutElements, "test.Probe").value();
    struct Row {
        const char* property;
        Value in;
        std::optional<Value> out;  // none: the set is refused
    };
    // Fractions are cut toward zero before the range is judged, so byte takes -0.5 as 0 but
    // refuses -1, and 2147483648 is refused for int32 instead of wrapping. An empty text counts as
    // the number 0. A colour text needs # with six digits or 0x with one to eight, so "16711680"
    // is refused although a number of that size would be taken. Null is accepted where the
    // property can be empty, such as grid, and refused for rect.
    const std::vector<Row> rows{
        {"number", 5, 5},
        {"number", 2.5, 2.5},
        {"number", "12", 12},
        {"number", " 1.5", 1.5},
        {"number", "0x1A", 26},
        {"number", "", 0},
        {"number", "-Infinity", -inf},
        {"number", nan, nan},  // a number as it is: some classes read NaN as unset
        {"number", "abc", refused},
        {"number", "NaN", refused},
        {"number", true, refused},
        {"number", Value::null(), refused},
        {"number", Value(), refused},
        {"number", plain, refused},

        {"int32", 12.9, 12},
        {"int32", -12.9, -12},
        {"int32", "0x1A", 26},
        {"int32", "1e3", 1000},
        {"int32", 2147483647, 2147483647},
        {"int32", -2147483648LL, -2147483648LL},
        {"int32", 2147483648LL, refused},
        {"int32", -2147483649.0, refused},
        {"int32", 1e300, refused},
        {"int32", nan, refused},
        {"int32", inf, refused},
        {"int32", "seven", refused},
        {"byte", 255, 255},
        {"byte", -0.5, 0},
        {"byte", 256, refused},
        {"byte", -1, refused},
        {"big", 9007199254740993LL, 9007199254740993LL},  // whole numbers beyond 2^53 stay exact
        {"big", 9.3e18, refused},

        {"flag", true, true},
        {"flag", 0, false},
        {"flag", -2.5, true},
        {"flag", "true", true},
        {"flag", "false", false},
        {"flag", "True", refused},
        {"flag", "1", refused},
        {"flag", nan, refused},
        {"flag", Value::null(), refused},

        {"text", "abc", "abc"},
        {"text", 12, "12"},
        {"text", 1.5, "1.5"},
        {"text", 1e21, "1e+21"},
        {"text", 0.1 + 0.2, "0.30000000000000004"},
        {"text", true, refused},
        {"text", Value::null(), refused},
        {"text", list, refused},

        {"color", 0xFF0000, 0xFF0000},
        {"color", "0x00ff00", 0x00FF00},
        {"color", "#0000FF", 0x0000FF},
        {"color", "0xFF", 0xFF},
        {"color", 4294967295.0, 4294967295LL},
        {"color", "#0F0", refused},
        {"color", "0x", refused},
        {"color", "0xGG0000", refused},
        {"color", "0x123456789", refused},
        {"color", "16711680", refused},
        {"color", -1, refused},
        {"color", 1.5, refused},
        {"color", 4294967296LL, refused},

        {"mode", "slow", "slow"},
        {"mode", "Slow", refused},
        {"mode", 1, refused},

        {"point", object({{"x", 1}, {"y", "2"}}), object({{"x", 1}, {"y", 2}})},
        {"point", createdPoint, object({{"x", 3}, {"y", 4}})},
        {"point", object({{"x", 1}}), refused},
        {"point", object({{"x", 1}, {"y", "two"}}), refused},
        {"point", list, refused},
        {"rect", createdRect, object({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}})},
        {"rect", object({{"x", 0}, {"y", 0}, {"width", 5}, {"height", 6}}),
         object({{"x", 0}, {"y", 0}, {"width", 5}, {"height", 6}})},
        {"rect", object({{"x", 0}, {"y", 0}, {"width", 5}}), refused},
        {"rect", createdPoint, refused},
        {"rect", Value::null(), refused},
        {"grid", createdRect, object({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}})},
        {"grid", Value::null(), Value::null()},

        {"list", list, list},
        {"list", Value::null(), Value::null()},
        {"list", plain, refused},
        {"list", "1,2", refused},
        {"object", plain, plain},
        {"object", list, refused},
        {"xml", xml, xml},
        {"xml", "<a/>", refused},
        {"any", list, list},
        {"any", Value(), Value()},

        {"other", otherProbe, otherProbe},
        {"other", Value::null(), Value::null()},
        {"other", 7, refused},
        {"other", createdPoint, refused},
        {"other", plain, refused},
        {"required", Value::null(), refused},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.property) + " <- " + ReflectConversion::describeValue(row.in));
        // The rows share one probe, so each starts from what the row before has left. A refused
        // set is therefore compared with a fresh reading and not with the default.
        const Value before = f.registry.getProperty(f.probe, row.property).value();
        const ReflectResult r = f.registry.setProperty(f.probe, row.property, row.in);
        const Value after = f.registry.getProperty(f.probe, row.property).value();
        if (!row.out) {
            EXPECT_EQ(r.status(), ReflectStatus::CannotConvert);
            EXPECT_TRUE(same(after, before)) << after.kindName();
        } else {
            ASSERT_TRUE(r.ok()) << r.message();
            EXPECT_TRUE(same(after, *row.out)) << ReflectConversion::describeValue(after);
        }
    }
}

TEST(ReflectConversionTest, messages_show_names_and_values_clipped_and_escaped) {
    EXPECT_EQ(ReflectConversion::quote("abc"), "\"abc\"");
    // Quotes and backslashes get a backslash and control characters become hex, so a newline in
    // data cannot break up a message.
    EXPECT_EQ(ReflectConversion::quote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\x0A\\x01\"");
    // The two bytes of the umlaut form valid UTF-8 and pass unchanged; the single FF can never be
    // part of UTF-8 and is written as hex.
    EXPECT_EQ(ReflectConversion::quote("Gew\xC3\xBCnscht \xFF"), "\"Gew\xC3\xBCnscht \\xFF\"");
    const std::string longName = ReflectConversion::quote(std::string(5000, 'n'));
    EXPECT_LT(longName.size(), 80u);
    // The dots stand inside the closing quote, so a clipped text still reads as one quoted piece.
    EXPECT_EQ(longName.substr(longName.size() - 4), "...\"");
    EXPECT_EQ(ReflectConversion::describeValue(7), "number 7");
    EXPECT_EQ(ReflectConversion::describeValue(Value::null()), "null");
    EXPECT_EQ(ReflectConversion::describeValue(Value(Array::make())), "list");
}
