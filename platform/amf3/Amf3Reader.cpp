#include "platform/amf3/Amf3Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/amf3/Amf3Marker.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/MemberIndex.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi {
namespace {

// Thrown inside the decoder only; read() turns it into the result's error.
struct Failure {
    std::string message;
    std::size_t offset;
};

struct Traits {
    SharedString className;
    // What the objects of these traits are named: the registered class of the alias, or the
    // name as sent. One text that every object of the traits shares.
    SharedString objectClassName;
    const Amf3ClassAlias* alias = nullptr;
    std::vector<SharedString> sealed;
    std::size_t sealedNameBytes = 0;
    bool dynamic = false;
    bool externalizable = false;
    // Members of the last object read with these traits: the room the next one starts with.
    mutable std::size_t lastMemberCount = 0;
    // The texts of its dynamic member names, in order, when there were few (compared by
    // block only: the string table holds every name until the read ends).
    mutable std::vector<const detail::StringRep*> lastDynamicNames;
};

// Adds named members; a name that comes again replaces the earlier value in place, as setting
// the same property twice does. Short member lists are searched, long ones get a hash index.
template <typename Members>
class MemberSetter {
public:
    // A value that a later one of the same name replaces goes to `replaced`.
    MemberSetter(Members& members, std::vector<Value>& replaced) : members_(members), replaced_(replaced) {}

    void set(SharedString name, Value value) {
        if (!index_ && members_.size() < kSearchLimit) {
            for (auto& member : members_) {
                if (member.first == name) {
                    replaced_.push_back(std::move(member.second));
                    member.second = std::move(value);
                    return;
                }
            }
            members_.emplace_back(std::move(name), std::move(value));
            return;
        }
        if (!index_) {
            index_.emplace();
            for (std::size_t i = 0; i < members_.size(); ++i) index_->try_emplace(members_[i].first, i);
        }
        auto [it, added] = index_->try_emplace(name.view(), members_.size());
        if (added) members_.emplace_back(std::move(name), std::move(value));
        else {
            replaced_.push_back(std::move(members_[it->second].second));
            members_[it->second].second = std::move(value);
        }
    }

private:
    static constexpr std::size_t kSearchLimit = 16;
    Members& members_;
    std::vector<Value>& replaced_;
    // Keyed by views of the names the members hold, which keep their blocks in place.
    std::optional<std::unordered_map<std::string_view, std::size_t>> index_;
};

std::string hexByte(uint8_t b) {
    static const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

class Decoder final : public Amf3BodyReader {
public:
    Decoder(std::span<const uint8_t> data, const Amf3ClassRegistry& registry)
        : data_(data), registry_(registry) {
        const std::size_t perByte = Amf3Reader::kNameBudgetPerInputByte;
        nameBudget_ = Amf3Reader::kNameBudgetBase + (data.size() > SIZE_MAX / perByte ? SIZE_MAX / 2 : data.size() * perByte);
        derivedBudget_ = Amf3Reader::derivedBudget(data.size());
        // Room for the tables as a document of records fills them (a container every few
        // dozen bytes, a new string every few dozen more), so they rarely grow.
        objects_.reserve(data.size() / 16);
        strings_.reserve(data.size() / 64);
        members_.reserve(64);
        roomBudget_ = data.size();
        deferCounts_ = data.size() < kDeferredBias / 2;
    }

    ~Decoder() override {
        // Before anything the decoder still holds lets go of its copies. The texts lie all
        // over the tree by now: each is fetched a few entries ahead.
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < strings_.size(); ++i) {
            if (i + kAhead < strings_.size() && strings_[i + kAhead].rep) __builtin_prefetch(strings_[i + kAhead].rep, 1);
            TableString& entry = strings_[i];
            if (!entry.rep) continue;
            if (deferCounts_) entry.rep->count = entry.rep->count - kDeferredBias + entry.handedOut;
            detail::StringRep::release(entry.rep);
        }
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    Value top() {
        uint32_t height = 0;
        Value v = value(height);
        derive(0, pos_);  // an input larger than the cap of the budget derives its own size
        return v;
    }

    std::size_t position() const { return pos_; }
    std::size_t derived() const { return static_cast<std::size_t>(pos_ + extra_); }

    // One value inside a container, its height gathered into the container's.
    Value element() {
        // The small integers and constants that fill most lists and records, without the
        // general dispatch.
        if (pos_ + 1 < data_.size()) {
            const uint8_t marker = data_[pos_];
            if (marker == static_cast<uint8_t>(Amf3Marker::Integer) && data_[pos_ + 1] < 0x80) {
                pos_ += 2;
                return Value(static_cast<int>(data_[pos_ - 1]));
            }
            if (marker == static_cast<uint8_t>(Amf3Marker::True) || marker == static_cast<uint8_t>(Amf3Marker::False)) {
                ++pos_;
                return Value(marker == static_cast<uint8_t>(Amf3Marker::True));
            }
        }
        uint32_t height = 0;
        Value v = value(height);
        childHeight_ = std::max(childHeight_, height);
        return v;
    }

    Value readValue() override {
        Value v = element();
        keep(v);  // the class may let go of it
        return v;
    }

    uint8_t readU8() override { return byte("byte"); }
    uint32_t readU29() override { return u29("integer"); }
    double readDouble() override { return float64("double"); }
    std::string readUtf8() override { return repeatedText("string").str(); }

    std::span<const uint8_t> readBytes(std::size_t count) override {
        if (count > remaining()) throw Failure{lengthPastEnd("body of " + std::to_string(count) + " bytes"), pos_};
        auto bytes = data_.subspan(pos_, count);
        pos_ += count;
        return bytes;
    }

    [[noreturn]] void fail(const std::string& message) override { throw Failure{message, pos_}; }

private:
    // An entry of the object table. Arrays and objects are not counted by the table: letting
    // go of a count on every container of a large tree, spread all over memory by the end of
    // the read, would cost more than reading most of it. They stay alive nonetheless, as the
    // decoder lets go of nothing it read until it ends: a container is held by the container
    // it was read into, and a value that a later member of the same name replaces, or that a
    // class's body reader was given, is moved to kept_. Other kinds, and an object made early
    // for a back reference while its members are read, are held for the entry in held_.
    // Entries are small, as a document of records has one for every few dozen bytes.
    enum class EntryKind : uint8_t { Held, Array, Object };
    // Once complete, an entry also keeps the bytes a reference to it repeats (see derive), at
    // most UINT32_MAX, which is past any budget: an array or object in `held`, which it does
    // not use, others beside their value in heldDerived_.
    struct Entry {
        void* container = nullptr;  // the Array or Object, by kind
        uint32_t held = 0;          // Held: the position of the value in held_
        uint16_t height = 0;
        EntryKind kind = EntryKind::Held;
        bool complete = false;
    };
    static_assert(kAmf3MaxDepth < UINT16_MAX, "heights fit an entry");
    static_assert(Amf3Reader::kDerivedBudgetCap < UINT32_MAX, "a derived size past the budget fits an entry");

    Value entryValue(const Entry& entry) const {
        switch (entry.kind) {
            case EntryKind::Array: return Value(Ref<Array>::share(static_cast<Array*>(entry.container)));
            case EntryKind::Object: return Value(Ref<Object>::share(static_cast<Object*>(entry.container)));
            case EntryKind::Held: break;
        }
        return held_[entry.held];
    }
    // An object whose members are still being read: it is made once they are all there, in
    // one block of the right size, unless a back reference needs it sooner.
    struct Pending {
        std::size_t index;
        const Traits* traits;
    };

    // One open container: bounds the nesting and gathers the height of what it holds, and
    // the bytes a reference to it repeats: its own bytes and what they repeat in turn.
    class Nest {
    public:
        Nest(Decoder& d, std::size_t markerOffset)
            : d_(d), savedChildHeight_(d.childHeight_), start_(markerOffset), repeatedAtStart_(d.repeated()) {
            if (d.depth_ >= kAmf3MaxDepth)
                throw Failure{"containers nest deeper than " + std::to_string(kAmf3MaxDepth), markerOffset};
            ++d.depth_;
            d.childHeight_ = 0;
        }
        ~Nest() {
            --d_.depth_;
            d_.childHeight_ = savedChildHeight_;
        }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
        uint32_t height() const { return d_.childHeight_ + 1; }
        uint64_t derived() const { return (d_.pos_ - start_) + (d_.repeated() - repeatedAtStart_); }

    private:
        Decoder& d_;
        uint32_t savedChildHeight_;
        std::size_t start_;
        uint64_t repeatedAtStart_;
    };

    std::size_t remaining() const { return data_.size() - pos_; }

    std::string lengthPastEnd(const std::string& what) const {
        const std::size_t left = remaining();
        return what + " runs past the end of the data (" + std::to_string(left) + (left == 1 ? " byte left)" : " bytes left)");
    }

    [[noreturn]] void truncated(const char* what, std::size_t at) const {
        throw Failure{std::string("truncated ") + what, at};
    }

    uint8_t byte(const char* what) {
        if (pos_ >= data_.size()) truncated(what, pos_);
        return data_[pos_++];
    }

    uint32_t u29(const char* what) {
        const std::size_t at = pos_;
        uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            if (pos_ >= data_.size()) truncated(what, at);
            const uint8_t b = data_[pos_++];
            if (!(b & 0x80)) return (v << 7) | b;
            v = (v << 7) | (b & 0x7F);
        }
        if (pos_ >= data_.size()) truncated(what, at);
        return (v << 8) | data_[pos_++];
    }

    double float64(const char* what) {
        if (remaining() < 8) truncated(what, pos_);
        uint64_t bits;
        std::memcpy(&bits, data_.data() + pos_, 8);
        pos_ += 8;
        if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
        return std::bit_cast<double>(bits);
    }

    uint32_t uint32BigEndian() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | data_[pos_++];
        return v;
    }

    Value string(const char* what) { return Value(repeatedText(what)); }

    // A text that a reference repeats is derived again where it stands: it takes fewer bytes
    // than it holds.
    SharedString repeatedText(const char* what) {
        const std::size_t at = pos_;
        SharedString s = text(what);
        if (pos_ - at <= s.size()) derive(s.size(), at);
        return s;
    }

    // A string in the string-table encoding. The empty string is never entered in the table.
    // A string sent again by reference is the same shared text.
    SharedString text(const char* what) {
        const std::size_t at = pos_;
        const uint32_t u = u29(what);
        if (!(u & 1)) {
            const uint32_t index = u >> 1;
            if (index >= strings_.size())
                throw Failure{std::string(what) + " reference " + std::to_string(index) + " is past the end of the string table (" +
                                  std::to_string(strings_.size()) + " entries)",
                              at};
            TableString& entry = strings_[index];
            if (deferCounts_) ++entry.handedOut;
            else detail::StringRep::retain(entry.rep);
            return detail::StringHandle::adopt(entry.rep);
        }
        const uint32_t length = u >> 1;
        if (length == 0) return SharedString();
        if (length > remaining())
            throw Failure{lengthPastEnd(std::string(what) + " of " + std::to_string(length) + " bytes"), at};
        TableString& entry = strings_.emplace_back();
        entry.rep = detail::StringRep::make(std::string_view(reinterpret_cast<const char*>(data_.data() + pos_), length));
        pos_ += length;
        if (deferCounts_) {
            entry.rep->count += kDeferredBias;
            entry.handedOut = 1;
        } else {
            detail::StringRep::retain(entry.rep);
        }
        return detail::StringHandle::adopt(entry.rep);
    }

    SharedString name(const char* what) {
        const std::size_t at = pos_;
        SharedString name = text(what);
        charge(name.size(), at);
        if (pos_ - at <= name.size()) repeatedNames_ += name.size();
        return name;
    }

    void charge(std::size_t bytes, std::size_t at) {
        nameBytes_ += bytes;
        if (nameBytes_ > nameBudget_)
            throw Failure{"member names repeated by reference exceed " + std::to_string(nameBudget_) + " bytes", at};
    }

    // What the read derives: the bytes it reads, as they stand, and once more every stretch
    // that stands for more than its own bytes: a complete value that a reference repeats (all
    // it derived, its member names included), a text sent by reference, the class name of
    // every object, and a dictionary key that is no text (the text that a printer or a map by
    // name makes of it repeats the key whole). Counted before what it stands for is made, so
    // a small input that multiplies itself level by level is refused while the work done is
    // still within the budget. Member names are bounded where they arrive by their own budget
    // and derived here only when a reference repeats the object that holds them.
    void derive(uint64_t bytes, std::size_t at) {
        if (pos_ + extra_ + bytes > derivedBudget_)
            throw Failure{"the decoded value exceeds " + std::to_string(derivedBudget_) +
                              " bytes, counting shared parts wherever they stand and keys that are no text as texts too",
                          at};
        extra_ += bytes;
    }
    uint64_t repeated() const { return extra_ + repeatedNames_; }

    // For a value kept in the object table: a reference header resolves to the entry. A
    // complete entry is shared as it is; one still being read is linked without ownership.
    bool reference(uint32_t u, std::size_t at, const char* what, Value& out, uint32_t& height) {
        if (u & 1) return false;
        const uint32_t index = u >> 1;
        if (index >= objects_.size())
            throw Failure{std::string(what) + " reference " + std::to_string(index) + " is past the end of the object table (" +
                              std::to_string(objects_.size()) + " entries)",
                          at};
        Entry& entry = objects_[index];
        if (entry.complete) {
            if (depth_ + entry.height > kAmf3MaxDepth)
                throw Failure{"containers nest deeper than " + std::to_string(kAmf3MaxDepth) + " through a reference", at};
            derive(entry.kind == EntryKind::Held ? heldDerived_[entry.held] : entry.held, at);
            out = entryValue(entry);
            height = entry.height;
        } else {
            if (entry.kind == EntryKind::Held && held_[entry.held].isUndefined()) {
                for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
                    if (it->index == index) {
                        held_[entry.held] = Value(Object::make(it->traits->objectClassName));
                        break;
                    }
                }
            }
            out = Value::backReference(entryValue(entry));
            height = 0;
        }
        return true;
    }

    std::size_t enter(Value v) {
        if (held_.size() >= UINT32_MAX) throw Failure{"the object table holds too many values", pos_};
        held_.push_back(std::move(v));
        heldDerived_.push_back(0);
        objects_.push_back(Entry{nullptr, static_cast<uint32_t>(held_.size() - 1), 0, EntryKind::Held, false});
        return objects_.size() - 1;
    }

    // A value read whole (a date, an XML text, bytes, a vector of numbers) from its marker at
    // `start`: a reference repeats its bytes.
    void enterWhole(Value v, std::size_t start) { complete(enter(std::move(v)), 0, pos_ - start); }

    // An array or object that its container will hold: the entry only points at it.
    std::size_t enter(EntryKind kind, void* container) {
        objects_.push_back(Entry{container, 0, 0, kind, false});
        return objects_.size() - 1;
    }

    // An array or object that the read lets go of while it runs may be in the object table
    // (with what it holds): it is kept until the read ends.
    void keep(Value v) {
        if (v.borrowArray() || v.borrowObject()) kept_.push_back(std::move(v));
    }

    void complete(std::size_t index, uint32_t height, uint64_t derived) {
        objects_[index].complete = true;
        objects_[index].height = static_cast<uint16_t>(height);
        const auto bytes = static_cast<uint32_t>(std::min<uint64_t>(derived, UINT32_MAX));
        if (objects_[index].kind == EntryKind::Held) heldDerived_[objects_[index].held] = bytes;
        else objects_[index].held = bytes;
    }

    Value value(uint32_t& height) {
        const std::size_t start = pos_;
        const uint8_t marker = byte("value marker");
        height = 0;
        switch (static_cast<Amf3Marker>(marker)) {
            case Amf3Marker::Undefined: return Value();
            case Amf3Marker::Null: return Value(nullptr);
            case Amf3Marker::False: return Value(false);
            case Amf3Marker::True: return Value(true);
            case Amf3Marker::Integer: {
                const uint32_t u = u29("integer");
                return Value(static_cast<int>(u & 0x10000000 ? static_cast<int32_t>(u) - 0x20000000 : static_cast<int32_t>(u)));
            }
            case Amf3Marker::Double: return Value(float64("double"));
            case Amf3Marker::String: return string("string");
            case Amf3Marker::XmlDocument:
            case Amf3Marker::Xml: return xml(marker == static_cast<uint8_t>(Amf3Marker::XmlDocument), height);
            case Amf3Marker::Date: return date(height);
            case Amf3Marker::Array: return array(start, height);
            case Amf3Marker::Object: return object(start, height);
            case Amf3Marker::ByteArray: return byteArray(height);
            case Amf3Marker::VectorInt:
            case Amf3Marker::VectorUint:
            case Amf3Marker::VectorDouble:
            case Amf3Marker::VectorObject: return vector(static_cast<Amf3Marker>(marker), start, height);
            case Amf3Marker::Dictionary: return dictionary(start, height);
        }
        throw Failure{"unknown marker " + hexByte(marker), start};
    }

    [[gnu::noinline]] Value xml(bool legacyDocument, uint32_t& height) {
        const std::size_t at = pos_;
        const uint32_t u = u29("xml");
        Value out;
        if (reference(u, at, "xml", out, height)) return out;
        const uint32_t length = u >> 1;
        if (length > remaining()) throw Failure{lengthPastEnd("xml of " + std::to_string(length) + " bytes"), at};
        Value x = Value::xml(std::string_view(reinterpret_cast<const char*>(data_.data() + pos_), length), legacyDocument);
        pos_ += length;
        enterWhole(x, at - 1);
        return x;
    }

    [[gnu::noinline]] Value date(uint32_t& height) {
        const std::size_t at = pos_;
        const uint32_t u = u29("date");
        Value out;
        if (reference(u, at, "date", out, height)) return out;
        Value d(Date{float64("date")});
        enterWhole(d, at - 1);
        return d;
    }

    [[gnu::noinline]] Value byteArray(uint32_t& height) {
        const std::size_t at = pos_;
        const uint32_t u = u29("byte array");
        Value out;
        if (reference(u, at, "byte array", out, height)) return out;
        const uint32_t length = u >> 1;
        if (length > remaining()) throw Failure{lengthPastEnd("byte array of " + std::to_string(length) + " bytes"), at};
        auto bytes = ByteArray::make(std::vector<uint8_t>(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                                          data_.begin() + static_cast<std::ptrdiff_t>(pos_ + length)));
        pos_ += length;
        Value b(bytes);
        enterWhole(b, at - 1);
        return b;
    }

    [[gnu::noinline]] Value array(std::size_t start, uint32_t& height) {
        const std::size_t at = pos_;
        const uint32_t u = u29("array");
        Value out;
        if (reference(u, at, "array", out, height)) return out;
        const uint32_t count = u >> 1;
        if (count > remaining())
            throw Failure{lengthPastEnd("array of " + std::to_string(count) + " elements"), at};
        Nest nest(*this, start);
        auto list = Array::withCapacity(count);
        const std::size_t index = enter(EntryKind::Array, list.get());
        MemberSetter associative(list->associative, kept_);
        for (;;) {
            SharedString key = name("array member name");
            if (key.empty()) break;
            Value v = element();
            associative.set(std::move(key), std::move(v));
        }
        for (uint32_t i = 0; i < count; ++i) list->dense.push_back(element());
        height = nest.height();
        complete(index, height, nest.derived());
        return Value(list);
    }

    // Traits live as long as the decoder, in traits_; objects use them by pointer.
    const Traits* traits(uint32_t u, std::size_t at) {
        if (!(u & 2)) {
            const uint32_t index = u >> 2;
            if (index >= traits_.size())
                throw Failure{"traits reference " + std::to_string(index) + " is past the end of the traits table (" +
                                  std::to_string(traits_.size()) + " entries)",
                              at};
            return traits_[index].get();
        }
        auto t = std::make_unique<Traits>();
        t->externalizable = (u & 4) != 0;
        t->className = text("class name");
        if (!t->externalizable) {
            t->dynamic = (u & 8) != 0;
            const uint32_t sealedCount = u >> 4;
            if (sealedCount > remaining())
                throw Failure{lengthPastEnd("traits of " + std::to_string(sealedCount) + " sealed members"), at};
            t->sealed.reserve(sealedCount);
            std::unordered_set<std::string_view> seen;
            for (uint32_t i = 0; i < sealedCount; ++i) {
                const std::size_t nameAt = pos_;
                t->sealed.push_back(text("sealed member name"));
                t->sealedNameBytes += t->sealed.back().size();
                if (pos_ - nameAt <= t->sealed.back().size()) repeatedNames_ += t->sealed.back().size();
            }
            for (std::size_t i = 0; i < t->sealed.size(); ++i) {
                if (!seen.insert(t->sealed[i]).second)
                    throw Failure{"traits of class \"" + t->className + "\" list the sealed member \"" + t->sealed[i] + "\" twice", at};
            }
        }
        t->alias = t->className.empty() ? nullptr : registry_.find(t->className);
        t->objectClassName = t->alias ? SharedString(t->alias->className) : t->className;
        traits_.push_back(std::move(t));
        return traits_.back().get();
    }

    [[gnu::noinline]] Value object(std::size_t start, uint32_t& height) {
        const std::size_t at = pos_;
        const uint32_t u = u29("object");
        Value out;
        if (reference(u, at, "object", out, height)) return out;
        const Traits* t = traits(u, at);
        if (t->externalizable) {
            if (!t->alias || !t->alias->externalizable)
                throw Failure{"externalizable class \"" + t->className + "\" is not registered", start};
            const Amf3ExternalizableClass& cls = *t->alias->externalizable;
            Nest nest(*this, start);
            derive(t->objectClassName.size(), start);
            Value target = cls.make();
            const std::size_t index = enter(target);
            cls.read(*this, target);
            height = nest.height();
            complete(index, height, nest.derived());
            return target;
        }
        if (t->sealed.size() > remaining())
            throw Failure{lengthPastEnd("object of " + std::to_string(t->sealed.size()) + " sealed members"), at};
        charge(t->sealedNameBytes, at);
        Nest nest(*this, start);
        derive(t->objectClassName.size(), start);
        if (!(u & 2)) repeatedNames_ += t->sealedNameBytes;  // the names of traits sent by reference
        std::size_t index = 0;
        // Records of one class mostly have the same members: an object is read straight into
        // a block with the room the last one of its traits took. Room left unused is charged
        // to a budget that grows with the input, so that objects sent small after a large one
        // of their traits cannot make the tree much larger than the data.
        const std::size_t room = t->dynamic ? std::max(t->sealed.size(), t->lastMemberCount) : t->sealed.size();
        Ref<Object> obj;
        if (room > 0 && room <= (roomBudget_ - roomCharged_) / sizeof(Object::Member)) {
            roomCharged_ += room * sizeof(Object::Member);
            obj = Object::withCapacity(room, t->objectClassName);
            index = enter(EntryKind::Object, obj.get());
            readMembers(*t, obj->members(), 0);
            const std::size_t count = obj->members().size();
            if (count <= room) roomCharged_ -= count * sizeof(Object::Member);  // else the room was left for a buffer
        } else {
            index = enter(Value());
            pending_.push_back(Pending{index, t});
            // The members wait on a stack that every open object shares until the object closes.
            const std::size_t first = members_.size();
            readMembers(*t, members_, first);
            const std::size_t count = members_.size() - first;
            Value& held = held_[objects_[index].held];
            if (Object* early = held.borrowObject()) {  // made early for a back reference
                obj = Ref<Object>::share(early);
                held = Value();
                obj->members().reserve(count);
            } else {
                obj = Object::withCapacity(count, t->objectClassName);
            }
            for (std::size_t i = first; i < members_.size(); ++i) obj->members().emplace_back(std::move(members_[i]));
            members_.resize(first);
            objects_[index].container = obj.get();
            objects_[index].kind = EntryKind::Object;
            pending_.pop_back();
        }
        obj->sealedCount = t->sealed.size();
        t->lastMemberCount = obj->members().size();
        Value result(std::move(obj));
        height = nest.height();
        complete(index, height, nest.derived());
        return result;
    }

    // The sealed members, then the dynamic ones, appended to `members` after its first `first`.
    template <typename Members>
    void readMembers(const Traits& t, Members& members, std::size_t first) {
        for (const SharedString& member : t.sealed) {
            Value v = element();
            members.emplace_back(member, std::move(v));
        }
        if (!t.dynamic) return;
        std::unique_ptr<MemberIndex> byName;
        // While the names arrive as the last object of the traits ended, they are known to
        // differ from those before them, and need no search.
        const std::size_t sealedEnd = first + t.sealed.size();
        std::size_t known = 0;
        for (;;) {
            SharedString key = name("dynamic member name");
            if (key.empty()) break;
            if (byName) byName->prefetch(key);
            Value v = element();
            if (known < t.lastDynamicNames.size() && members.size() == sealedEnd + known &&
                detail::StringHandle::rep(key) == t.lastDynamicNames[known]) {
                members.emplace_back(std::move(key), std::move(v));
                ++known;
                continue;
            }
            known = SIZE_MAX;
            setMember(members, first, byName, std::move(key), std::move(v));
        }
        t.lastDynamicNames.clear();
        if (members.size() - sealedEnd < kIndexFrom) {
            for (std::size_t i = sealedEnd; i < members.size(); ++i)
                t.lastDynamicNames.push_back(detail::StringHandle::rep(members[i].first));
        }
    }

    // A name that comes again replaces the earlier value in place, as setting the same
    // property twice does. Long member lists get an index of their names.
    template <typename Members>
    void setMember(Members& members, std::size_t first, std::unique_ptr<MemberIndex>& byName, SharedString key, Value v) {
        if (!byName) {
            for (std::size_t i = first; i < members.size(); ++i) {
                if (members[i].first == key) {
                    keep(std::move(members[i].second));
                    members[i].second = std::move(v);
                    return;
                }
            }
            members.emplace_back(std::move(key), std::move(v));
            if (members.size() - first >= kIndexFrom) {
                byName = std::make_unique<MemberIndex>();
                for (std::size_t i = first; i < members.size(); ++i) byName->insert(members, i);
            }
            return;
        }
        members.emplace_back(std::move(key), std::move(v));
        const std::size_t earlier = byName->insert(members, members.size() - 1);
        if (earlier != MemberIndex::none) {
            keep(std::move(members[earlier].second));
            members[earlier].second = std::move(members.back().second);
            members.pop_back();
        }
    }

    [[gnu::noinline]] Value vector(Amf3Marker marker, std::size_t start, uint32_t& height) {
        const std::size_t at = pos_;
        const uint32_t u = u29("vector");
        Value out;
        if (reference(u, at, "vector", out, height)) return out;
        const uint32_t count = u >> 1;
        const bool fixed = byte("vector") != 0;
        auto check = [&](std::size_t itemBytes) {
            if (uint64_t{count} * itemBytes > remaining())
                throw Failure{lengthPastEnd("vector of " + std::to_string(count) + " elements"), at};
        };
        switch (marker) {
            case Amf3Marker::VectorInt: {
                check(4);
                auto vec = TypedVector::make(TypedVector::ElementType::Int);
                vec->fixed = fixed;
                vec->ints().reserve(count);
                for (uint32_t i = 0; i < count; ++i) vec->ints().push_back(static_cast<int32_t>(uint32BigEndian()));
                enterWhole(Value(vec), start);
                return Value(vec);
            }
            case Amf3Marker::VectorUint: {
                check(4);
                auto vec = TypedVector::make(TypedVector::ElementType::Uint);
                vec->fixed = fixed;
                vec->uints().reserve(count);
                for (uint32_t i = 0; i < count; ++i) vec->uints().push_back(uint32BigEndian());
                enterWhole(Value(vec), start);
                return Value(vec);
            }
            case Amf3Marker::VectorDouble: {
                check(8);
                auto vec = TypedVector::make(TypedVector::ElementType::Double);
                vec->fixed = fixed;
                vec->doubles().reserve(count);
                for (uint32_t i = 0; i < count; ++i) vec->doubles().push_back(float64("double"));
                enterWhole(Value(vec), start);
                return Value(vec);
            }
            default: break;
        }
        Nest nest(*this, start);
        auto vec = TypedVector::make(TypedVector::ElementType::Object);
        vec->fixed = fixed;
        const std::size_t index = enter(Value(vec));
        vec->objectTypeName = text("vector type name").str();
        check(1);
        vec->objects().reserve(count);
        for (uint32_t i = 0; i < count; ++i) vec->objects().push_back(element());
        height = nest.height();
        complete(index, height, nest.derived());
        return Value(vec);
    }

    [[gnu::noinline]] Value dictionary(std::size_t start, uint32_t& height) {
        const std::size_t at = pos_;
        const uint32_t u = u29("dictionary");
        Value out;
        if (reference(u, at, "dictionary", out, height)) return out;
        const uint32_t count = u >> 1;
        const bool weakKeys = byte("dictionary") != 0;
        if (uint64_t{count} * 2 > remaining())
            throw Failure{lengthPastEnd("dictionary of " + std::to_string(count) + " entries"), at};
        Nest nest(*this, start);
        auto dict = Dictionary::make(weakKeys);
        const std::size_t index = enter(Value(dict));
        // Entries are kept as they arrive: keys compare by identity, and a repeated key is the
        // encoder's fault that no reader of a dictionary relies on.
        dict->entries().reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const std::size_t keyAt = pos_;
            const uint64_t repeatedBefore = repeated();
            Value key = element();
            if (!key.isString()) derive((pos_ - keyAt) + (repeated() - repeatedBefore), keyAt);
            Value v = element();
            dict->entries().emplace_back(std::move(key), std::move(v));
        }
        height = nest.height();
        complete(index, height, nest.derived());
        return Value(dict);
    }

    std::span<const uint8_t> data_;
    std::size_t pos_ = 0;
    const Amf3ClassRegistry& registry_;
    // An entry of the string table holds one count of its text. While the decoder runs, the
    // copies it hands out of a text are only tallied in handedOut, and the block's count
    // carries kDeferredBias so that the copies let go of meanwhile cannot bring it to zero;
    // the decoder adds the tally to each block once, when it ends. Incrementing the count of
    // a text at every reference would touch a block all over the tree each time.
    struct TableString {
        detail::StringRep* rep = nullptr;
        uint32_t handedOut = 0;
    };
    static constexpr uint32_t kDeferredBias = uint32_t{1} << 31;
    std::vector<TableString> strings_;
    // Off for inputs large enough to hold kDeferredBias references to one text.
    bool deferCounts_ = false;
    std::vector<Entry> objects_;
    std::vector<Value> held_;
    std::vector<uint32_t> heldDerived_;
    std::vector<Value> kept_;
    std::vector<Object::Member> members_;
    std::vector<Pending> pending_;
    static constexpr std::size_t kIndexFrom = 16;
    std::vector<std::unique_ptr<Traits>> traits_;
    std::size_t depth_ = 0;
    uint32_t childHeight_ = 0;
    // Bytes derived beyond those read (see derive), and the member names that references to
    // their objects repeat, which derive counts only then.
    uint64_t extra_ = 0;
    uint64_t repeatedNames_ = 0;
    std::size_t derivedBudget_ = 0;
    std::size_t nameBytes_ = 0;
    std::size_t nameBudget_ = 0;
    // Bytes of member room that objects read in place may leave unused, and those charged.
    std::size_t roomBudget_ = 0;
    std::size_t roomCharged_ = 0;
};

}  // namespace

Amf3Result Amf3Reader::read(std::span<const uint8_t> bytes) const {
    Amf3Result result;
    Decoder decoder(bytes, registry_);
    try {
        result.value = decoder.top();
    } catch (const Failure& failure) {
        result.error = Amf3Error{failure.message, failure.offset};
    } catch (const std::bad_alloc&) {
        result.error = Amf3Error{"out of memory", decoder.position()};
    } catch (const std::exception& e) {
        result.error = Amf3Error{std::string("class reader failed: ") + e.what(), decoder.position()};
    }
    if (result.error) result.value = Value();
    result.consumed = decoder.position();
    result.derived = std::min(decoder.derived(), Amf3Reader::derivedBudget(bytes.size()));
    return result;
}

std::size_t Amf3Reader::derivedBudget(std::size_t inputSize) {
    return inputSize > kDerivedBudgetCap / kDerivedBudgetPerInputByte ? kDerivedBudgetCap
                                                                       : inputSize * kDerivedBudgetPerInputByte;
}

}  // namespace lumi
