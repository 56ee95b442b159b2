/*
 * Describes a few small record classes through RecordClass and checks what the resulting ClassInfo
 * and FieldInfo report and do. The builder chains run inside each record's classInfo(), and the
 * tests then look fields up by name to inspect their types and annotations or to read and write
 * real instances through Value. Classes are compared by address, so the tests depend on a class
 * being described by one lasting ClassInfo object.
 */
#include "core/record/RecordClass.h"

#include <gtest/gtest.h>

#include "core/record/BuiltinClasses.h"
#include "core/record/ClassValue.h"
#include "platform/error/Error.h"

using namespace lumi;

namespace {

class Spec : public Record {
    LUMI_RECORD(Spec)
    int32_t id = 0;
};
const ClassInfo& Spec::classInfo() {
    // A function-local static is built on the first call and keeps its address afterwards, which
    // the pointer comparisons in the tests need.
    static const ClassInfo info = RecordClass<Spec>("dataModel.spec.BaseSpec").field("id", &Spec::id).build();
    return info;
}

// Slice holds a pointer to Wheel before Wheel is defined, so the name has to be declared first.
class Wheel;

// Two classes with fields of each other's type: described lazily, so neither waits on the other.
class Slice : public Record {
    LUMI_RECORD(Slice)
    std::shared_ptr<Wheel> wheel;
};

class Wheel : public Spec {
    LUMI_RECORD(Wheel)
    std::vector<std::shared_ptr<Slice>> slices;
    std::map<std::string, double> weights;
    // Being const makes the described field read-only: the builder call looks like the others, yet
    // writable comes out false.
    const int32_t version = 3;
    // A Value member can hold values of different types, so its field reports no declared type
    // (null).
    Value extra;
    std::string title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; }

private:
    std::string title_;
};

// Defined after both classes, so Wheel is a complete type by the time its pointer field is
// described.
const ClassInfo& Slice::classInfo() {
    static const ClassInfo info = RecordClass<Slice>("dataModel.Slice").field("wheel", &Slice::wheel).build();
    return info;
}

const ClassInfo& Wheel::classInfo() {
    // pkg, typeField, elementTypeName and transient apply to the field named just before them, so
    // moving one along the chain would annotate a different field. The accessor reaches the
    // private title_ through its getter and setter.
    static const ClassInfo info = RecordClass<Wheel>("dataModel.spec.PrizeWheelSpec")
                                      .extends<Spec>()
                                      .field("slices", &Wheel::slices).pkg("dataModel").typeField("kind")
                                      .field("weights", &Wheel::weights)
                                      .field("version", &Wheel::version)
                                      .field("extra", &Wheel::extra).elementTypeName("Number").transient()
                                      .accessor("title", &Wheel::title, &Wheel::setTitle)
                                      .build();
    return info;
}

// There is no default constructor, so an instance can only be made from a raw value. A raw value
// that is not text leaves the key empty.
class Label : public Record, public JsonCreator {
    LUMI_RECORD(Label)
    explicit Label(const Value& raw) : key(raw.asString().value_or("")) {}
    std::string key;
};
const ClassInfo& Label::classInfo() {
    static const ClassInfo info = RecordClass<Label>("util.i18n.Label").build();
    return info;
}

// Searches only the fields the class itself declares, so the inherited id of a Wheel must be
// looked up on Spec. A missing name throws, because a reference has no way to say "not found".
const FieldInfo& fieldOf(const ClassInfo& cls, std::string_view name) {
    for (const auto& f : cls.ownFields())
        if (f.name == name) return f;
    throw std::runtime_error("no field " + std::string(name));
}

}  // namespace

TEST(RecordClass, declared_types_follow_from_the_cpp_types) {
    const ClassInfo& wheel = Wheel::classInfo();
    EXPECT_EQ(wheel.fullName(), "dataModel.spec.PrizeWheelSpec");
    EXPECT_EQ(wheel.shortName(), "PrizeWheelSpec");
    EXPECT_TRUE(wheel.isRecord());
    EXPECT_EQ(wheel.superclass(), &Spec::classInfo());
    EXPECT_TRUE(wheel.isSubtypeOf(Spec::classInfo()));
    EXPECT_FALSE(Spec::classInfo().isSubtypeOf(wheel));

    const ClassInfo* slices = fieldOf(wheel, "slices").declaredType();
    ASSERT_NE(slices, nullptr);
    EXPECT_EQ(slices->fullName(), "Vector.<dataModel.Slice>");
    EXPECT_EQ(slices->elementType(), &Slice::classInfo());
    EXPECT_EQ(fieldOf(Slice::classInfo(), "wheel").declaredType(), &wheel);
    EXPECT_EQ(fieldOf(wheel, "weights").declaredType(), &BuiltinClasses::dictionary());
    // A map is declared as the plain dictionary class, so its value type is kept separately as the
    // element type.
    EXPECT_EQ(fieldOf(wheel, "weights").declaredElementType(), &BuiltinClasses::number());
    EXPECT_EQ(fieldOf(wheel, "extra").declaredType(), nullptr);
    EXPECT_EQ(fieldOf(Spec::classInfo(), "id").declaredType(), &BuiltinClasses::int32());
}

TEST(RecordClass, access_and_annotations_are_recorded_per_field) {
    const ClassInfo& wheel = Wheel::classInfo();
    EXPECT_FALSE(fieldOf(wheel, "version").writable);
    EXPECT_TRUE(fieldOf(wheel, "title").readable && fieldOf(wheel, "title").writable);
    const Annotation* elementType = fieldOf(wheel, "slices").annotation("ElementType");
    ASSERT_NE(elementType, nullptr);
    EXPECT_EQ(*elementType->arg("pkg")->asString(), "dataModel");
    EXPECT_EQ(*elementType->arg("typeField")->asString(), "kind");
    EXPECT_EQ(elementType->arg(0), nullptr);  // keyed arguments are not positional
    const FieldInfo& extra = fieldOf(wheel, "extra");
    EXPECT_EQ(*extra.annotation("ElementType")->arg(0)->asString(), "Number");
    EXPECT_TRUE(extra.hasAnnotation("Transient"));
}

TEST(RecordClass, fields_read_and_write_through_values) {
    auto wheel = std::make_shared<Wheel>();
    const ClassInfo& cls = Wheel::classInfo();
    // The field found on Spec also writes to a Wheel, since Wheel derives from it. The int32
    // member takes 12.9 as 12.
    fieldOf(Spec::classInfo(), "id").set(*wheel, Value(12.9));
    fieldOf(cls, "title").set(*wheel, Value("Daily"));
    auto slice = std::make_shared<Slice>();
    // The list is created with Slice as its element type, matching the declared type of the slices
    // field.
    auto list = BuiltinClasses::vectorOf(&Slice::classInfo()).newInstance();
    list.asVector()->objects().push_back(Value(slice));
    fieldOf(cls, "slices").set(*wheel, list);
    EXPECT_EQ(wheel->id, 12);
    EXPECT_EQ(wheel->title(), "Daily");
    ASSERT_EQ(wheel->slices.size(), 1u);
    // The same Slice object arrives in the member and comes back from get below; neither direction
    // clones the record.
    EXPECT_EQ(wheel->slices[0], slice);
    EXPECT_EQ(*fieldOf(cls, "version").get(*wheel).asInteger(), 3);
    EXPECT_EQ(fieldOf(cls, "slices").get(*wheel).asVector()->at(0).asHost<Slice>(), slice);
}

TEST(RecordClass, a_value_the_field_cannot_hold_is_a_type_error) {
    auto slice = std::make_shared<Slice>();
    const FieldInfo& wheelField = fieldOf(Slice::classInfo(), "wheel");
    // Spec is the base of Wheel, so a plain Spec is not a Wheel and is refused. A generic Object
    // is refused as well, while null is accepted and clears the pointer.
    EXPECT_THROW(wheelField.set(*slice, Value(std::make_shared<Spec>())), Error);
    EXPECT_THROW(wheelField.set(*slice, Value(Object::make())), Error);
    wheelField.set(*slice, Value::null());
    EXPECT_EQ(slice->wheel, nullptr);
}

TEST(RecordClass, factories_make_instances_and_json_creators_take_their_raw_value) {
    EXPECT_NE(Wheel::classInfo().newInstance().asHost<Wheel>(), nullptr);
    const ClassInfo& label = Label::classInfo();
    // canCreate speaks of creation without arguments; newInstanceFrom still works because it hands
    // the raw value to the constructor.
    EXPECT_FALSE(label.canCreate());
    EXPECT_TRUE(label.isSubtypeOf(JsonCreator::classInfo()));
    EXPECT_EQ(label.newInstanceFrom(Value("{Lobby.title}")).asHost<Label>()->key, "{Lobby.title}");
    const ClassInfo iface("dataModel.IDataModel", ClassKind::Interface);
    EXPECT_THROW(iface.newInstance(), Error);
}

TEST(RecordClass, class_values_are_one_per_class) {
    EXPECT_TRUE(ClassValue::of(Wheel::classInfo()).sameAs(ClassValue::of(Wheel::classInfo())));
    EXPECT_FALSE(ClassValue::of(Wheel::classInfo()).sameAs(ClassValue::of(Spec::classInfo())));
    // A built-in element type is resolved by name alone, and to the very same object that vectorOf
    // returns.
    EXPECT_EQ(BuiltinClasses::byName("Vector.<int>"), &BuiltinClasses::vectorOf(&BuiltinClasses::int32()));
    EXPECT_EQ(BuiltinClasses::byName("Vector.<dataModel.Slice>"), nullptr);  // a record element needs the registry
}
