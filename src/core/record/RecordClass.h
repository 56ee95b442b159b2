#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/record/ClassInfo.h"
#include "core/record/JsonCreator.h"
#include "core/record/JsonWriter.h"
#include "core/record/Record.h"
#include "core/record/ValueCodec.h"
#include "platform/error/Error.h"

namespace lumi {

// Describes a record class T, one line per field, next to the class:
//
//   const ClassInfo& SlotsWin::classInfo() {
//       static const ClassInfo info = RecordClass<SlotsWin>("dataModel.SlotsWin")
//           .extends<BaseWin>()
//           .field("amount", &SlotsWin::amount)
//           .field("outcomes", &SlotsWin::outcomes).pkg("dataModel.slots")
//           .field("session", &SlotsWin::session).transient()
//           .build();
//       return info;
//   }
//
// The declared type of each field follows from its C++ type (see ValueCodec); options after a
// field apply to that field. A default-constructible, non-abstract class gets a factory; a
// JsonCreator is built from its raw value through its constructor taking a const Value&.
template <typename T>
class RecordClass {
public:
    explicit RecordClass(std::string fullName) : info_(std::move(fullName), ClassKind::Record) {
        static_assert(std::is_base_of_v<Record, T>, "a record class derives from Record");
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_.setFactory([] { return Value(std::make_shared<T>()); });
        if constexpr (std::is_base_of_v<JsonCreator, T>) {
            static_assert(std::is_constructible_v<T, const Value&>, "a JsonCreator has a constructor from const Value&");
            info_.addInterface(JsonCreator::classInfo());
            if constexpr (!std::is_abstract_v<T>)
                info_.setValueFactory([](const Value& raw) { return Value(std::make_shared<T>(raw)); });
        }
        if constexpr (std::is_base_of_v<JsonWriter, T>) info_.addInterface(JsonWriter::classInfo());
    }

    template <typename Base>
    RecordClass& extends() {
        static_assert(std::is_base_of_v<Base, T>, "the superclass is a C++ base of the class");
        info_.setSuperclass(&Base::classInfo());
        return *this;
    }
    RecordClass& implements(const ClassInfo& iface) {
        info_.addInterface(iface);
        return *this;
    }
    // The class is never copied from a typed source nor written back wherever a field holds it.
    RecordClass& transientClass() {
        info_.addAnnotation({"Transient", {}});
        return *this;
    }
    RecordClass& classAnnotation(Annotation a) {
        info_.addAnnotation(std::move(a));
        return *this;
    }

    // A variable of the class or of one of its bases.
    template <typename M, typename C>
    RecordClass& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to the class or a base of it");
        using Plain = std::remove_const_t<M>;
        FieldInfo f = describe<Plain>(std::move(name));
        f.get = [member](const Record& r) { return ValueCodec<Plain>::toValue(self(r).*member); };
        if constexpr (std::is_const_v<M>) {
            f.writable = false;
        } else {
            f.set = [member](Record& r, const Value& v) { self(r).*member = ValueCodec<Plain>::fromValue(v); };
        }
        info_.addField(std::move(f));
        return *this;
    }

    // A class-wide variable; a const one is a constant.
    template <typename M>
    RecordClass& staticField(std::string name, M* variable) {
        using Plain = std::remove_const_t<M>;
        FieldInfo f = describe<Plain>(std::move(name));
        f.isStatic = true;
        f.get = [variable](const Record&) { return ValueCodec<Plain>::toValue(*variable); };
        if constexpr (std::is_const_v<M>) {
            f.writable = false;
        } else {
            f.set = [variable](Record&, const Value& v) { *variable = ValueCodec<Plain>::fromValue(v); };
        }
        info_.addField(std::move(f));
        return *this;
    }

    // A readable and writable accessor: a const getter and a setter member function.
    template <typename G, typename S>
    RecordClass& accessor(std::string name, G getter, S setter) {
        using Plain = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f = describe<Plain>(std::move(name));
        f.get = [getter](const Record& r) { return ValueCodec<Plain>::toValue(std::invoke(getter, self(r))); };
        f.set = [setter](Record& r, const Value& v) { std::invoke(setter, self(r), ValueCodec<Plain>::fromValue(v)); };
        info_.addField(std::move(f));
        return *this;
    }
    template <typename G>
    RecordClass& readOnly(std::string name, G getter) {
        using Plain = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f = describe<Plain>(std::move(name));
        f.writable = false;
        f.get = [getter](const Record& r) { return ValueCodec<Plain>::toValue(std::invoke(getter, self(r))); };
        info_.addField(std::move(f));
        return *this;
    }
    // A write-only accessor; Value is the type that the setter takes (it cannot be deduced).
    template <typename Plain, typename S>
    RecordClass& writeOnly(std::string name, S setter) {
        FieldInfo f = describe<Plain>(std::move(name));
        f.readable = false;
        f.set = [setter](Record& r, const Value& v) { std::invoke(setter, self(r), ValueCodec<Plain>::fromValue(v)); };
        info_.addField(std::move(f));
        return *this;
    }

    // Options of the last field.
    // Classes that data names for this field are looked up in this package first.
    RecordClass& pkg(std::string packageName) { return elementTypeArg("pkg", Value(std::move(packageName))); }
    // The key that names the class of the field's objects, instead of "_type".
    RecordClass& typeField(std::string key) { return elementTypeArg("typeField", Value(std::move(key))); }
    // The element type of a collection field that its C++ type does not tell (a Value or a
    // Ref<Array>, say).
    template <typename E>
    RecordClass& elementType() {
        info_.lastField().elementType = &ValueCodec<E>::type;
        return *this;
    }
    // The same, by class name as data would give it ("Number", "dataModel.SlotsWin").
    RecordClass& elementTypeName(std::string name) {
        auto& list = info_.lastField().annotations;
        Annotation& a = elementTypeAnnotation(list);
        a.args.insert(a.args.begin(), {std::string(), Value(std::move(name))});
        return *this;
    }
    RecordClass& transient() { return annotate({"Transient", {}}); }
    RecordClass& inject() { return annotate({"Inject", {}}); }
    RecordClass& typeProvider(FieldInfo::TypeProvider provider) {
        info_.lastField().typeProvider = std::move(provider);
        return *this;
    }
    RecordClass& elementTypeProvider(FieldInfo::ElementTypeProvider provider) {
        info_.lastField().elementTypeProvider = std::move(provider);
        return *this;
    }
    RecordClass& annotate(Annotation a) {
        info_.lastField().annotations.push_back(std::move(a));
        return *this;
    }

    ClassInfo build() { return std::move(info_); }

private:
    static const T& self(const Record& r) {
        auto* t = dynamic_cast<const T*>(&r);
        if (!t) throw Error("a field of " + T::classInfo().fullName() + " was read from " + r.describe(), 0, "TypeError");
        return *t;
    }
    static T& self(Record& r) { return const_cast<T&>(self(static_cast<const Record&>(r))); }

    template <typename Plain>
    static FieldInfo describe(std::string name) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &ValueCodec<Plain>::type;
        if constexpr (requires { ValueCodec<Plain>::element(); }) f.elementType = &ValueCodec<Plain>::element;
        return f;
    }

    static Annotation& elementTypeAnnotation(std::vector<Annotation>& list) {
        for (auto& a : list)
            if (a.name == "ElementType") return a;
        list.push_back({"ElementType", {}});
        return list.back();
    }
    RecordClass& elementTypeArg(std::string key, Value v) {
        elementTypeAnnotation(info_.lastField().annotations).args.emplace_back(std::move(key), std::move(v));
        return *this;
    }

    ClassInfo info_;
};

}  // namespace lumi
