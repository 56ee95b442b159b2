/*
 * Maps AMF3 class aliases to the class name that typed objects record and, for externalizable
 * classes, to the functions that make, read and write their bodies. The decoder looks an alias up
 * once for each set of traits it reads, then calls make before read. The collection class reads as
 * a plain array, while makeArrayCollection builds the object form that its write function expects.
 */
#include "platform/amf3/Amf3ClassRegistry.h"

#include "platform/value/Array.h"
#include "platform/value/TypedVector.h"

namespace lumi {
namespace {

// The member of a collection object that holds the list it wraps.
constexpr std::string_view kCollectionList = "list";

// The collection's body is one value, a list; its entries are copied by index into a plain
// list, so the collection arrives as an ordinary array.
Amf3ExternalizableClass arrayCollectionClass() {
    Amf3ExternalizableClass cls;
    cls.make = [] { return Value(Array::make()); };
    cls.read = [](Amf3BodyReader& body, const Value& target) {
        const Value inner = body.readValue();
        std::vector<Value> entries;
        // Only the dense part is taken; named members of the inner array are dropped.
        if (auto list = inner.asArray()) {
            entries = list->dense;
        } else if (auto vector = inner.asVector()) {
            entries.reserve(vector->size());
            for (std::size_t i = 0; i < vector->size(); ++i) entries.push_back(vector->at(i));
        } else if (!inner.isNullish()) {
            body.fail(std::string("collection body is a ") + inner.kindName() + ", not a list");
        }
        // Filled in place, because the object table already holds this very array for back
        // references.
        target.asArray()->dense = std::move(entries);
    };
    cls.write = [](Amf3BodyWriter& body, const Object& source) { body.writeValue(source.get(kCollectionList)); };
    return cls;
}

}  // namespace

const Amf3ClassRegistry& Amf3ClassRegistry::standard() {
    static const Amf3ClassRegistry registry = [] {
        Amf3ClassRegistry r;
        r.registerExternalizable(std::string(kArrayCollection), arrayCollectionClass());
        r.registerClass(std::string(kDataBundle));
        return r;
    }();
    return registry;
}

void Amf3ClassRegistry::registerClass(std::string alias, std::string className) {
    Amf3ClassAlias entry;
    entry.className = className.empty() ? alias : std::move(className);
    // Registering an alias again replaces its whole entry, including any externalizable functions.
    aliases_[std::move(alias)] = std::move(entry);
}

void Amf3ClassRegistry::registerExternalizable(std::string alias, Amf3ExternalizableClass cls) {
    Amf3ClassAlias entry;
    entry.className = alias;
    entry.externalizable = std::move(cls);
    aliases_[std::move(alias)] = std::move(entry);
}

const Amf3ClassAlias* Amf3ClassRegistry::find(std::string_view alias) const {
    auto it = aliases_.find(alias);
    // The pointer stays valid while other aliases are added, since map nodes do not move.
    return it == aliases_.end() ? nullptr : &it->second;
}

Value makeArrayCollection(Value list) {
    auto collection = Object::make(std::string(Amf3ClassRegistry::kArrayCollection));
    collection->externalizable = true;
    collection->append(std::string(kCollectionList), std::move(list));
    return Value(collection);
}

}  // namespace lumi
