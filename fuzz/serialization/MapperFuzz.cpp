// Builds a decoded value from the input bytes (objects with the fixtures' keys and class
// names, lists, dictionaries, typed lists, back references that close cycles, deep nesting)
// and runs the mapper over it in every mode. Whatever the data, mapping ends with a result or
// an error, never a crash or a leak.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/error/IClientErrorReporter.h"
#include "core/error/ITraceSink.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "server/serialization/Serialization.h"
#include "src/server/serialization/MapperFixtures.h"

using namespace lumi;

namespace {

// Decodes the input bytes into one tree of values and passes that tree through several mappers,
// swallowing the errors they throw. Reader supplies the bytes, decode spends them on nodes, keys
// and texts from the two fixed tables, and the containers list remembers the lists, objects and
// dictionaries made so far so that later nodes can point back at them. The shared context must be
// set up before the first mapper is used, and the input is taken apart only after the last pass
// has read it.
const char* const kKeys[] = {"_type", "type", "count", "flags", "amount", "label", "note", "active", "openedAt",
                             "extra", "reward", "version", "rewards", "numbers", "names", "actions", "events",
                             "byId", "rewardsByKey", "settings", "anything", "session", "secret", "rewardClass",
                             "blob", "level", "alias", "next", "payload", "name", "id", "spins", "theme", "card",
                             "a.b", "0", "node", "first", "shape", "kind"};
// Used both as string values and as element type names of typed lists, so class names stand next
// to number spellings such as 0x1A and -1.5e3.
const char* const kTexts[] = {"dataModel.Machine", "dataModel.Node", "com.x.PrizeWheelPendingReward", "DealAction",
                              "HitAction", "x.y.IReward", "Outer$Inner", "a.b.Outer$Inner", "NaN", "!(1)", "false",
                              "0x1A", "50%", "", "dataModel.Fragile", "deal", "dataModel.slots.MachineExtraInfo",
                              "dataModel.Typed", "-1.5e3"};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    // Gives 0 past the end, so decode can read counts and indexes without checking for cut-off
    // input.
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <typename T>
    T raw() {
        // Zeroed first because fewer bytes may be left than T needs: with two left, an int32_t
        // gets those two and two zero bytes.
        T v{};
        const size_t n = std::min(sizeof v, size_ - std::min(pos_, size_));
        std::memcpy(&v, data_ + pos_, n);
        pos_ += n;
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Bytes 5, 1, 8, 0 build a list that contains itself: 5 makes an Array and stores it in
// containers, 1 gives it one child, 8 asks for a back reference, and 0 % 1 picks containers[0],
// the list still being filled.
Value decode(Reader& r, std::vector<Value>& containers, int depth) {
    // One more level can cost as little as two bytes, so the depth limit keeps a long input from
    // exhausting the stack here. Input that has run out becomes null, which ends the recursion.
    if (r.empty() || depth > 600) return Value::null();
    const uint8_t op = r.byte();
    switch (op % 11) {
        case 0: return Value::null();
        // The flag is a bit of op itself: 12 and 23 both leave 1 modulo 11, but only 23 has 0x10
        // set and gives true.
        case 1: return Value((op & 0x10) != 0);
        case 2: return Value(r.raw<int32_t>());
        case 3: return Value(r.raw<double>());
        case 4: return Value(kTexts[r.byte() % std::size(kTexts)]);
        case 5: {
            auto a = Array::make();
            // Stored before the children are read, so that a child can refer back to its own
            // parent.
            containers.push_back(Value(a));
            for (int n = r.byte() % 6; n > 0; --n) a->push(decode(r, containers, depth + 1));
            return Value(a);
        }
        case 6:
        case 7: {
            auto o = Object::make();
            containers.push_back(Value(o));
            for (int n = r.byte() % 6; n > 0; --n) {
                // Read in its own statement, so the key's byte is taken before the value's bytes.
                const char* key = kKeys[r.byte() % std::size(kKeys)];
                o->set(key, decode(r, containers, depth + 1));
            }
            return Value(o);
        }
        case 8: {
            if (containers.empty()) return Value::null();
            return Value::backReference(containers[r.byte() % containers.size()]);
        }
        case 9: {
            auto d = Dictionary::make();
            containers.push_back(Value(d));
            for (int n = r.byte() % 4; n > 0; --n) d->set(Value(kKeys[r.byte() % std::size(kKeys)]), decode(r, containers, depth + 1));
            return Value(d);
        }
        // Typed lists are not added to containers, so a back reference cannot pick one, though
        // their object elements may hold back references themselves.
        default: {
            auto v = TypedVector::make(static_cast<TypedVector::ElementType>(r.byte() % 4));
            if (v->elementType() == TypedVector::ElementType::Object) v->objectTypeName = kTexts[r.byte() % std::size(kTexts)];
            for (int n = r.byte() % 4; n > 0; --n) {
                switch (v->elementType()) {
                    case TypedVector::ElementType::Int: v->ints().push_back(r.raw<int32_t>()); break;
                    case TypedVector::ElementType::Uint: v->uints().push_back(r.raw<uint32_t>()); break;
                    case TypedVector::ElementType::Double: v->doubles().push_back(r.raw<double>()); break;
                    case TypedVector::ElementType::Object: v->objects().push_back(decode(r, containers, depth + 1)); break;
                }
            }
            return Value(v);
        }
    }
}

class Quiet : public ITraceSink, public IClientErrorReporter {
public:
    void trace(std::string_view) override {}
    void reportClientError(const std::string&, const std::string&, const std::string&, const std::optional<std::string>&,
                           const Value&) override {}
};

// The context is shared between runs, so it is set up on the first one only, and the registry and
// the sink are static to outlive this call.
void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    static ClassRegistry registry;
    static Quiet quiet;
    fixtures::registerAll(registry);
    auto& context = SerializationContext::shared();
    context.setRegistry(registry);
    context.setTraceSink(quiet);
    context.setErrorReporter(quiet);
}

// Gives a pass its own catch, so an error in one does not keep the next from running. Something
// thrown that is not a std::exception still gets out.
template <typename F>
void attempt(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    Reader reader(data, size);
    std::vector<Value> containers;
    const Value input = decode(reader, containers, 0);
    // Drops the extra handles, leaving input as this function's own hold on the tree.
    containers.clear();

    for (bool strict : {true, false}) {
        Serialization mapper(false, strict, true);
        mapper.addDefaultPackage("dataModel");
        mapper.convertStringToNumber = [](std::string_view s) { return Coercion::textToNumber(s); };
        // The input's length picks the merge mode, odd for replacing, so no data byte is spent on
        // it.
        if (size % 2) mapper.arrayMergeBehavior = Serialization::ARRAY_REPLACE;
        attempt([&] { mapper.toObject(mapper.fromObject(input, &fixtures::Machine::classInfo())); });
        attempt([&] { mapper.toObject(mapper.fromObject(input)); });
        attempt([&] { mapper.copyFields(input, Value(std::make_shared<fixtures::Node>())); });
        attempt([&] { mapper.copyFields(input, Value(Array::make())); });
        mapper.disposeStack();
    }
    Serialization copier(true);
    attempt([&] { copier.toObject(copier.fromObject(input)); });
    // Comes last because all the passes above read this same input, which may hold cycles.
    Serialization::disposeObject(input);
    return 0;
}
