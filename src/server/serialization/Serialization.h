#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/ClassInfo.h"
#include "core/record/FieldInfo.h"
#include "server/serialization/FieldTable.h"
#include "server/serialization/SerializationContext.h"
#include "server/serialization/SerializationStackEntry.h"
#include "platform/value/Value.h"

namespace lumi {

// The object mapper: builds typed records from decoded data (server answers, static data, a
// screen's data) by the class names the data carries, merges data into records that already
// exist, writes records back into plain data, and empties decoded values once mapped.
//
// Each holder makes its own instance with its own settings; every instance shares the
// context's class table and caches. Records are described by their ClassInfo (see
// RecordClass). An object names its class under "_type" with the server's full class name
// (a typed object without one, in its class name), of which the client keeps the short name
// and looks it up in the field's package or in the default packages; a "_type" that is the
// client's own full name is used as it is.
//
// Strict, an error while building a record reaches the caller; lenient, it goes to the
// developer trace and the partly filled record is returned. Mapping follows the data as far
// as 256 levels deep; a value that nests deeper, or that contains itself, is an error of that
// value instead of an endless walk.
class Serialization {
public:
    static constexpr std::string_view TYPE_FIELD = "_type";
    static constexpr std::string_view ARRAY_MERGE = "MERGE";
    static constexpr std::string_view ARRAY_REPLACE = "REPLACE";
    static constexpr std::size_t kMaxDepth = 256;

    using Filter = std::function<Value(const Value&)>;
    using StringFilter = std::function<std::string(std::string_view)>;
    using StringToNumber = std::function<double(std::string_view)>;

    explicit Serialization(bool forceObject = false, bool strict = true, bool maintainStack = false);
    Serialization(SerializationContext& context, bool forceObject, bool strict, bool maintainStack);

    // Settings, which holders change between calls.
    // Plain-copy mode: no class is looked up; objects become plain objects, lists plain arrays.
    bool forceObject;
    bool strict;
    // Applied to primitive values (see the value hooks of copyFields).
    Filter filter;
    // Applied to texts. A mapper given one also needs convertStringToNumber, which Boolean
    // targets receiving a text then use.
    StringFilter stringFilter;
    StringToNumber convertStringToNumber;
    // ARRAY_MERGE: lists are written position by position and never shortened;
    // ARRAY_REPLACE: a list ends up exactly as long as what was written.
    std::string arrayMergeBehavior{ARRAY_MERGE};

    // Appends the package (a "." is added) to those searched, front to back, for classes that
    // data names where no class was asked for.
    void addDefaultPackage(std::string_view packageName);
    const std::vector<std::string>& defaultPackages() const { return defaultPackages_; }

    // A new value built from `from`: `type` is the class asked for (none: the data decides),
    // `field` the field it is built for (its annotations apply), `parent` the source object
    // that holds that field. A plain value without "_type" and no type asked is returned as
    // it is; a typed record without a type asked is copied deeply.
    Value fromObject(const Value& from, const ClassInfo* type = nullptr, const FieldInfo* field = nullptr,
                     const Value& parent = {});
    // The same, as a record of class T (null when the result is none).
    template <typename T>
    std::shared_ptr<T> fromObjectAs(const Value& from) {
        return fromObject(from, &T::classInfo()).template asHost<T>();
    }
    // Merges `from` into the existing `to`. `type` defaults to the class of `to` (to the plain
    // object in plain-copy mode); `elementType` is the element type of a collection target.
    // Errors reach the caller whether strict or not.
    void copyFields(const Value& from, const Value& to, const ClassInfo* type = nullptr,
                    const ClassInfo* elementType = nullptr, const FieldInfo* field = nullptr, const Value& parent = {});
    // The plain form of `from` (a record, list or dictionary), written into `to` when given.
    // Records become plain objects without "_type"; a record held in a dictionary or plain
    // object is written with "_type" set to its short class name; dates become milliseconds,
    // class values their full names, function values their text. A value that contains
    // itself or nests too deeply raises an Error.
    Value toObject(const Value& from, const Value& to = {});

    // The class of that full name, through the caches; only a name with a "." after its first
    // character is looked up, and a name not found is remembered as such.
    const ClassInfo* decodeType(std::string_view fullName);
    // The class `object` is to be built as (see fromObject); none when none applies. Strict,
    // a "_type" that names no class (or only an interface) raises the not-found error.
    const ClassInfo* getObjectType(const Value& object, const ClassInfo* type = nullptr, const FieldInfo* field = nullptr,
                                   const Value& parent = {});

    // The kept stack: every level entry made so far, the number of active levels, the
    // innermost active level (null when none).
    const std::vector<std::shared_ptr<SerializationStackEntry>>& stack() const { return stack_; }
    std::size_t stackDepth() const { return stackDepth_; }
    std::shared_ptr<SerializationStackEntry> current() const;
    // Disposes every entry; the list and the depth stay.
    void disposeStack();

    // Empties the shared class, package, name and field caches (not the short names of
    // "_type" texts nor the percentages).
    static void clearAllCaches();
    // True when the value has no enumerable key.
    static bool objectIsEmpty(const Value& object);
    // An argument of the first annotation of that name on the field or class: by key, or by
    // position when the argument at that position has no key.
    static std::optional<Value> getMetadataValue(const FieldInfo& field, std::string_view annotation,
                                                 std::size_t position = 0);
    static std::optional<Value> getMetadataValue(const FieldInfo& field, std::string_view annotation, std::string_view key);
    static std::optional<Value> getMetadataValue(const ClassInfo& cls, std::string_view annotation,
                                                 std::size_t position = 0);
    static std::optional<Value> getMetadataValue(const ClassInfo& cls, std::string_view annotation, std::string_view key);
    // Empties a decoded value in place, depth first: every element, member and field becomes
    // null (a dictionary also loses its keys); texts and byte arrays are left as they are. A
    // value reached twice is emptied once. An error stops only the value it happened in and
    // is reported as "Serialization::disposeObject error".
    static void disposeObject(const Value& obj);
    // A text ending in its first "%": the number before it divided by 100 ("%" alone: 0);
    // anything else: NaN.
    static double getAsPercent(const Value& data);
    // True for Boolean, int, Number, String and uint.
    static bool isPrimitive(const ClassInfo* type);
    // True for a Boolean, number or text (null is none).
    static bool isPrimitiveValue(const Value& value);
    // Classes whose values are always assigned by reference, never copied.
    static std::vector<const ClassInfo*>& singletonTypes();

    // The 32-bit sum of the CRC-32 of every key name of the object: the key under which a
    // renaming of its keys is registered. More than 99 keys raise an Error.
    static uint32_t keySetSignature(const Value& object);
    static constexpr std::size_t kMaxSignatureKeys = 99;

private:
    class Level;
    class PathGuard;
    class PackageFront;
    class Disposer;

    // Resolution.
    const ClassInfo* classOf(const Value& v);
    bool isInstanceOf(const Value& v, const ClassInfo& type);
    const ClassInfo* resolveTypeName(std::string_view name);
    const ClassInfo* listElementType(const Value& list);
    const ClassInfo* fieldElementType(const FieldInfo& field);
    std::string shortTypeName(const std::string& typeValue);
    std::string packagePrefix(const std::string& pkg);
    std::string fullNameOf(const ClassInfo& cls);
    std::optional<std::string> fieldPackage(const FieldInfo* field);
    std::shared_ptr<const FieldTable> fieldTable(const ClassInfo& cls);
    static std::shared_ptr<const FieldTable> fieldTableIn(SerializationContext& context, const ClassInfo& cls);

    // Building and merging.
    Value build(const Value& from, const ClassInfo& type, const FieldInfo* field, const Value& parent);
    void mergeIntoRecord(const Value& from, const Value& to, const ClassInfo& type, Level& level);
    void mergeIntoList(const Value& from, const Value& to, const ClassInfo* elementType, const FieldInfo* field,
                       Level& level);
    void mergeIntoOpen(const Value& from, const Value& to, const ClassInfo* elementType, const FieldInfo* field,
                       Level& level);
    void copyTypedField(const FieldInfo& field, const Value& value, Record& target, const Value& parent);
    static bool transientField(const FieldInfo& field);
    std::shared_ptr<const FieldRenaming> getObjectFieldMap(const Value& object);

    // Value hooks and conversions.
    Value primitiveElement(const Value& v, const ClassInfo& elementType);
    Value untypedElement(const Value& v);
    bool booleanFromText(std::string_view text);
    bool replaceLists() const { return arrayMergeBehavior == ARRAY_REPLACE; }
    void trace(const std::string& line);

    // Writing back.
    Value writeEntry(const Value& v, bool typed);
    Value writeFieldValue(const FieldInfo& field, const Value& v);

    SerializationContext& context_;
    bool maintainStack_;
    std::vector<std::string> defaultPackages_;
    std::vector<std::shared_ptr<SerializationStackEntry>> stack_;
    std::size_t stackDepth_ = 0;
    // Identities of the containers and records on the path being walked now.
    std::vector<const void*> path_;
};

}  // namespace lumi
