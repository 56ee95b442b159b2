#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/amf3/Amf3BodyReader.h"
#include "platform/amf3/Amf3BodyWriter.h"
#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi {

// How an externalizable class travels: its body is whatever the class wrote.
struct Amf3ExternalizableClass {
    // Makes the value that stands for the object. It enters the object table before the body
    // is read, so a reference from inside the body back to the object reaches it.
    std::function<Value()> make;
    // Reads the body into the value make() returned.
    std::function<void(Amf3BodyReader& body, const Value& target)> read;
    // Writes the body of an object of this class (className set, externalizable true); empty
    // when the class cannot be written.
    std::function<void(Amf3BodyWriter& body, const Object& source)> write;
};

// What a registered alias stands for.
struct Amf3ClassAlias {
    // The class name a typed object of this alias records.
    std::string className;
    // Set for an externalizable class.
    std::optional<Amf3ExternalizableClass> externalizable;
};

// The class aliases the AMF3 reader and writer know. A typed object of an unregistered alias
// keeps its alias as class name and its members; an externalizable object of an unregistered
// alias cannot be read, as only its class knows the layout of its body.
class Amf3ClassRegistry {
public:
    static constexpr std::string_view kArrayCollection = "flex.messaging.io.ArrayCollection";
    static constexpr std::string_view kDataBundle = "DataBundle";

    // An empty registry.
    Amf3ClassRegistry() = default;

    // The aliases every reader of server answers and bundles needs: the collection class
    // (read as its one inner value, copied into a plain list) and the bundle container. Copy
    // it to add more.
    static const Amf3ClassRegistry& standard();

    // Typed objects sent under alias record className (the alias itself when left empty).
    void registerClass(std::string alias, std::string className = {});
    void registerExternalizable(std::string alias, Amf3ExternalizableClass cls);

    // The alias's entry, or null when the alias is not registered.
    const Amf3ClassAlias* find(std::string_view alias) const;

private:
    std::map<std::string, Amf3ClassAlias, std::less<>> aliases_;
};

// An object the writer writes as a collection of the collection class wrapping list (an array):
// the form a server sends lists in. Reading it back gives the plain list.
Value makeArrayCollection(Value list);

}  // namespace lumi
