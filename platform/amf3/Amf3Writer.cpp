/*
 * Encodes one value tree as AMF3 bytes in a single depth-first pass. writeValue puts out the
 * simple kinds itself and hands the rest to container, which writes either a back reference or the
 * contents and recurses through writeValue. One Encoder keeps three index tables for the whole
 * pass: strings, container addresses and traits. A lookup that misses also registers the item, so
 * lookups must happen in the order in which a reader meets the items. A problem stops the pass by
 * throwing, and Amf3Writer::write turns that into an error result without bytes.
 */
#include "platform/amf3/Amf3Writer.h"

#include <bit>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/amf3/Amf3Marker.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi {
namespace {

// Thrown by Encoder::fail and caught in Amf3Writer::write. It does not derive from std::exception,
// so a class writer that catches std::exception lets it through.
struct Failure {
    std::string message;
    // Count of bytes already written at the failure, not a position in the input value.
    std::size_t offset;
};

// The reference tables of one write, as open-addressing tables: a write enters every
// container, string and traits once, and node-based maps would cost a heap block for each.

// Containers by address, to their index in the object table.
class AddressIndex {
public:
    // The index `address` was given before, or nothing after recording `next` for it.
    std::optional<uint32_t> find(const void* address, uint32_t next) {
        // Keeps at least half of the slots free, so the probe below ends at a free one. The first
        // call finds no slots and allocates 1024; the 513th address doubles that to 2048. Growing
        // replaces the slots, so it has to come before the mask and the slot reference are taken.
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t pos = hash(address) & mask;; pos = (pos + 1) & mask) {
            Slot& slot = slots_[pos];
            // A null address marks a free slot, so callers must not pass null.
            if (!slot.address) {
                slot = Slot{address, next};
                ++used_;
                return std::nullopt;
            }
            if (slot.address == address) return slot.index;
        }
    }

private:
    struct Slot {
        const void* address = nullptr;
        uint32_t index = 0;
    };
    static std::size_t hash(const void* p) {
        // The low bits of a product depend on the low bits of the address alone, so the result is
        // taken from bit 20 upwards, where more of the address has mixed in.
        return static_cast<std::size_t>((reinterpret_cast<uintptr_t>(p) >> 3) * 0x9E3779B97F4A7C15ull >> 20);
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        // Sizes stay powers of two, because `& mask` stands in for a modulo here and in find.
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.address) continue;
            // The old addresses are distinct, so reinsertion looks for a free slot without
            // comparing. Each slot keeps its index, and used_ does not change.
            std::size_t pos = hash(slot.address) & mask;
            while (slots_[pos].address) pos = (pos + 1) & mask;
            slots_[pos] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Strings by text, to their index in the string table. The table holds the texts it saw.
class StringIndex {
public:
    std::optional<uint32_t> find(const SharedString& text) {
        // Names and kinds repeat in every record, mostly as the same shared block: the blocks
        // seen last are found by address before the table is searched.
        const void* block = text.view().data();
        // Blocks that fall on the same cell overwrite each other. That costs a table search but
        // gives no wrong index, since address and size are both checked.
        Recent& recent = recent_[(reinterpret_cast<uintptr_t>(block) >> 4) & (kRecentSize - 1)];
        if (recent.block == block && recent.size == text.size()) return recent.index;
        bool held = false;
        auto found = find(text.view(), static_cast<uint32_t>(text.hash()), &text, &held);
        // After a miss the text has just been registered as used_ - 1: the first text leaves used_
        // at 1 and gets index 0. If the table holds an equal text in another block, held is false
        // and this block is not remembered.
        if (held) recent = Recent{block, text.size(), found ? *found : static_cast<uint32_t>(used_ - 1)};
        return found;
    }
    // A plain view has no shared block to remember, so it goes straight to the table.
    std::optional<uint32_t> find(std::string_view text) { return find(text, SharedString::hashOf(text), nullptr); }

private:
    // Only blocks the table holds are remembered: one of those holds the same text for the
    // whole write, where a block freed meanwhile could come back holding another.
    struct Recent {
        const void* block = nullptr;
        std::size_t size = 0;
        uint32_t index = 0;
    };
    static constexpr std::size_t kRecentSize = 1024;
    std::vector<Recent> recent_ = std::vector<Recent>(kRecentSize);

    struct Slot {
        uint32_t hash = 0;  // 0 for a free slot (no text hashes to 0)
        uint32_t index = 0;
        SharedString text;
    };

    // Both public overloads end here. `h` must be the text's own hash, or equal texts would get
    // two entries. `held` reports whether the table's entry keeps the caller's own block.
    std::optional<uint32_t> find(std::string_view text, uint32_t h, const SharedString* shared, bool* held = nullptr) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t pos = h & mask;; pos = (pos + 1) & mask) {
            Slot& slot = slots_[pos];
            if (slot.hash == 0) {
                slot.hash = h;
                // Numbers follow the order of first appearance (0, 1, 2), whatever slot the text
                // lands in.
                slot.index = static_cast<uint32_t>(used_++);
                slot.text = shared ? *shared : SharedString::withHash(text, h);
                if (held) *held = true;
                return std::nullopt;
            }
            if (slot.hash == h && (slot.text.view() == text)) {
                if (held) *held = shared && slot.text.sharesBlockWith(*shared);
                return slot.index;
            }
        }
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 1024 : old.size() * 2);
        const std::size_t mask = slots_.size() - 1;
        for (Slot& slot : old) {
            if (slot.hash == 0) continue;
            std::size_t pos = slot.hash & mask;
            while (slots_[pos].hash != 0) pos = (pos + 1) & mask;
            // The index moves along with the text, so numbers already written stay valid after
            // growth.
            slots_[pos] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Traits by what makes them: the class name, whether they are dynamic or externalizable, and
// the sealed member names in order.
class TraitsIndex {
public:
    // The remembered index is a hint here: the entry may hold an equal class name in another
    // block, or the address may have been reused, so matches decides.
    std::optional<uint32_t> find(const SharedString& className, bool dynamic, bool externalizable,
                                 const Object::Member* sealed, std::size_t sealedCount) {
        // Records of a few classes alternate: the traits last found for a class name's block
        // are tried first, and compared in full, before the table is searched.
        const void* block = className.view().data();
        Recent& recent = recent_[(reinterpret_cast<uintptr_t>(block) >> 4) & (kRecentSize - 1)];
        // A fresh Recent has a null block and index 0, so the bounds check is needed while
        // entries_ is still empty.
        if (recent.block == block && recent.index < entries_.size() &&
            matches(entries_[recent.index], className, dynamic, externalizable, sealed, sealedCount))
            return recent.index;
        const std::optional<uint32_t> found = search(className, dynamic, externalizable, sealed, sealedCount);
        // After a miss, search has appended the entry, so its index is the last position.
        recent = Recent{block, found ? *found : static_cast<uint32_t>(entries_.size() - 1)};
        return found;
    }

private:
    struct Entry {
        SharedString className;
        bool dynamic;
        bool externalizable;
        std::vector<SharedString> sealed;
    };
    struct Recent {
        const void* block = nullptr;
        uint32_t index = 0;
    };
    static constexpr std::size_t kRecentSize = 64;

    static bool matches(const Entry& e, const SharedString& className, bool dynamic, bool externalizable,
                        const Object::Member* sealed, std::size_t sealedCount) {
        if (e.dynamic != dynamic || e.externalizable != externalizable || e.sealed.size() != sealedCount ||
            e.className != className)
            return false;
        // Position counts: sealed members (a, b) and (b, a) are different traits, because the
        // values follow in that order without their names.
        for (std::size_t i = 0; i < sealedCount; ++i)
            if (e.sealed[i] != sealed[i].first) return false;
        return true;
    }

    std::optional<uint32_t> search(const SharedString& className, bool dynamic, bool externalizable,
                                   const Object::Member* sealed, std::size_t sealedCount) {
        // The flags add 1 and 2, so their four combinations start from different values. Each name
        // is mixed in before a multiplication, which makes the order matter. An equal hash only
        // selects candidates, and matches has the last word.
        uint64_t h = className.hash() * 0x9E3779B97F4A7C15ull + (dynamic ? 1 : 0) + (externalizable ? 2 : 0);
        for (std::size_t i = 0; i < sealedCount; ++i) h = (h ^ sealed[i].first.hash()) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        for (uint32_t index : byHash_[h])
            if (matches(entries_[index], className, dynamic, externalizable, sealed, sealedCount)) return index;
        Entry e{className, dynamic, externalizable, {}};
        e.sealed.reserve(sealedCount);
        for (std::size_t i = 0; i < sealedCount; ++i) e.sealed.push_back(sealed[i].first);
        // The index is read before the entry is appended, so the first traits get 0. Swapping this
        // line with the next would shift the indexes by one.
        byHash_[h].push_back(static_cast<uint32_t>(entries_.size()));
        entries_.push_back(std::move(e));
        return std::nullopt;
    }

    std::vector<Recent> recent_ = std::vector<Recent>(kRecentSize);
    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> byHash_;  // one node per distinct traits
};

// Serves one write, since its tables and numbering start empty. Externalizable class writers
// receive it as an Amf3BodyWriter, so what they write shares the same references, object numbers
// and depth.
class Encoder final : public Amf3BodyWriter {
public:
    Encoder(std::vector<uint8_t>& out, const Amf3ClassRegistry& registry) : out_(out), registry_(registry) {}

    // The accessors are dereferenced unchecked because the case has already settled the kind.
    void writeValue(const Value& v) override {
        switch (v.kind()) {
            case ValueKind::Undefined: marker(Amf3Marker::Undefined); return;
            case ValueKind::Null: marker(Amf3Marker::Null); return;
            case ValueKind::Boolean: marker(*v.asBool() ? Amf3Marker::True : Amf3Marker::False); return;
            case ValueKind::Integer: integer(*v.asInteger()); return;
            case ValueKind::Double:
                marker(Amf3Marker::Double);
                writeDouble(*v.asNumber());
                return;
            case ValueKind::String:
                marker(Amf3Marker::String);
                writeString(*v.sharedString());
                return;
            case ValueKind::Date:
                marker(Amf3Marker::Date);
                // A date is written in full each time, yet it takes an object number. Without this
                // count, references to containers that come later would be one too low. The 1
                // below means "contents follow" and carries no length.
                ++objectCount_;
                writeU29(1);
                writeDouble(v.asDate()->ms);
                return;
            case ValueKind::Xml: {
                marker(v.isLegacyXmlDocument() ? Amf3Marker::XmlDocument : Amf3Marker::Xml);
                ++objectCount_;
                const std::string_view text = *v.asXml();
                // The low bit says that the contents follow, and the bits above it hold the
                // length: 5 bytes of text give 5 << 1 | 1 = 11.
                writeU29(length(text.size(), "xml") << 1 | 1);
                append(text);
                return;
            }
            default: break;
        }
        container(v);
    }

    void writeU8(uint8_t byte) override { out_.push_back(byte); }

    // Writes 1 to 4 bytes, highest bits first; the top bit of each of the first three says that
    // another byte follows. For example 300 becomes 82 2C: 300 >> 7 is 2, with 0x80 set, and the
    // low seven bits are 0x2C.
    void writeU29(uint32_t v) override {
        if (v > 0x1FFFFFFF) fail("integer " + std::to_string(v) + " does not fit in 29 bits");
        if (v < 0x80) {
            out_.push_back(static_cast<uint8_t>(v));
        } else if (v < 0x4000) {
            out_.push_back(static_cast<uint8_t>(v >> 7 | 0x80));
            out_.push_back(static_cast<uint8_t>(v & 0x7F));
        } else if (v < 0x200000) {
            out_.push_back(static_cast<uint8_t>(v >> 14 | 0x80));
            out_.push_back(static_cast<uint8_t>((v >> 7 & 0x7F) | 0x80));
            out_.push_back(static_cast<uint8_t>(v & 0x7F));
        } else {
            out_.push_back(static_cast<uint8_t>(v >> 22 | 0x80));
            out_.push_back(static_cast<uint8_t>((v >> 15 & 0x7F) | 0x80));
            out_.push_back(static_cast<uint8_t>((v >> 8 & 0x7F) | 0x80));
            // The fourth byte needs no continuation bit and carries eight bits of value, which
            // makes 7 + 7 + 7 + 8 = 29.
            out_.push_back(static_cast<uint8_t>(v & 0xFF));
        }
    }

    void writeDouble(double d) override {
        const auto bits = std::bit_cast<uint64_t>(d);
        // Most significant byte first, whatever the machine's own order: 1.0 goes out as 3F F0 and
        // six zero bytes.
        for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(bits >> shift));
    }

    void writeUtf8(std::string_view text) override {
        // An empty text is written as 1, inline with length 0, and takes no index in the string
        // table.
        if (text.empty()) {
            writeU29(1);
            return;
        }
        const uint32_t n = length(text.size(), "string");
        // On a miss, find has already registered the text, so the inline form has to follow. The
        // low bit tells the two apart: index 3 is written as 6, an inline text of 3 bytes as 7.
        if (auto index = strings_.find(text)) {
            writeU29(*index << 1);
            return;
        }
        writeU29(n << 1 | 1);
        append(text);
    }

    // The same for a shared text, whose hash its block keeps.
    void writeString(const SharedString& text) {
        if (text.empty()) {
            writeU29(1);
            return;
        }
        const uint32_t n = length(text.size(), "string");
        if (auto index = strings_.find(text)) {
            writeU29(*index << 1);
            return;
        }
        writeU29(n << 1 | 1);
        append(text.view());
    }

    void writeBytes(std::span<const uint8_t> bytes) override { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    [[noreturn]] void fail(const std::string& message) override { throw Failure{message, out_.size()}; }

private:
    // Holds one level of depth for as long as it lives, also when an exception unwinds. If the
    // constructor throws, the destructor does not run, which fits because depth_ has not been
    // raised yet.
    class Nest {
    public:
        explicit Nest(Encoder& e) : e_(e) {
            if (e.depth_ >= kAmf3MaxDepth) e.fail("containers nest deeper than " + std::to_string(kAmf3MaxDepth));
            ++e.depth_;
        }
        ~Nest() { --e_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Encoder& e_;
    };

    void marker(Amf3Marker m) { out_.push_back(static_cast<uint8_t>(m)); }

    void append(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }

    // Checks a length before callers shift it left by one for the flag bit, so that the result
    // still fits writeU29.
    uint32_t length(std::size_t n, const char* what) {
        if (n > kAmf3LengthMax) fail(std::string(what) + " of " + std::to_string(n) + " is longer than AMF3 can express");
        return static_cast<uint32_t>(n);
    }

    void integer(int64_t i) {
        if (i < kAmf3IntegerMin || i > kAmf3IntegerMax) {
            marker(Amf3Marker::Double);
            writeDouble(static_cast<double>(i));
            return;
        }
        marker(Amf3Marker::Integer);
        // Negative numbers keep their low 29 bits in two's complement: -1 becomes 0x1FFFFFFF and
        // is written as four FF bytes.
        writeU29(static_cast<uint32_t>(i) & 0x1FFFFFFF);
    }

    // A container written before (shared, or closing a cycle) becomes a reference; otherwise
    // it enters the table before its contents, as the reader numbers it.
    bool reference(const void* id) {
        // objectCount_ is the number this container gets if it is new. After one date (number 0),
        // a first array is recorded as 1, and meeting it again writes 1 << 1 = 2.
        if (auto index = objects_.find(id, objectCount_)) {
            writeU29(*index << 1);
            return true;
        }
        ++objectCount_;
        return false;
    }

    // The same for an array or object, which can only be met again if something else holds
    // it: one held by its one place in the tree takes its number without entering the table.
    template <typename T>
    bool countedReference(const T* container) {
        const detail::RefCounts& counts = detail::countsOf(container);
        if (counts.strong == 1 && counts.weak == 0) {
            // The number is used up even though nothing is recorded; otherwise the containers
            // after this one would be numbered too low.
            ++objectCount_;
            return false;
        }
        return reference(container);
    }

    // The marker goes out before the reference check, because a back reference carries the marker
    // of its kind too.
    void container(const Value& v) {
        if (v.kind() == ValueKind::Object) {
            // The common case first, without asking for the other kinds.
            const Object* obj = v.borrowObject();
            marker(Amf3Marker::Object);
            if (countedReference(obj)) return;
            object(*obj);
        } else if (auto bytes = v.asByteArray()) {
            marker(Amf3Marker::ByteArray);
            if (reference(bytes.get())) return;
            writeU29(length(bytes->size(), "byte array") << 1 | 1);
            writeBytes(bytes->bytes);
        } else if (const Array* list = v.borrowArray()) {
            marker(Amf3Marker::Array);
            if (countedReference(list)) return;
            array(*list);
        } else if (const Object* obj = v.borrowObject()) {
            marker(Amf3Marker::Object);
            if (reference(obj)) return;
            object(*obj);
        } else if (auto vec = v.asVector()) {
            // The marker depends on the element type, so vector writes it.
            vector(*vec);
        } else if (auto dict = v.asDictionary()) {
            marker(Amf3Marker::Dictionary);
            if (reference(dict.get())) return;
            dictionary(*dict);
        } else {
            // A value that none of the accessors above recognises is written as null instead of
            // failing.
            marker(Amf3Marker::Null);
        }
    }

    // writeString would put an empty name out as 1, the very value that closes the part, and a
    // reader would take the member's value for something else.
    void memberName(const SharedString& name, const char* part) {
        if (name.empty()) fail(std::string("an empty member name cannot be written in the ") + part + " part");
        writeString(name);
    }

    void array(const Array& list) {
        Nest nest(*this);
        // The dense count comes first, but the dense values come last, after the named members and
        // the 1 that closes them. Two dense values and no names give 05 01 and then the values.
        writeU29(length(list.dense.size(), "array") << 1 | 1);
        for (const auto& [key, v] : list.associative) {
            memberName(key, "associative");
            writeValue(v);
        }
        writeU29(1);
        for (const Value& v : list.dense) writeValue(v);
    }

    // Writes a traits reference when the traits were written before, else registers them and
    // returns false so the caller writes them inline.
    bool traitsReference(const SharedString& className, bool dynamic, bool externalizable, const Object::Member* sealed,
                         std::size_t sealedCount) {
        auto index = traits_.find(className, dynamic, externalizable, sealed, sealedCount);
        if (!index) return false;
        // Low bits 01 mean an inline object with traits seen before; the index sits above them, so
        // traits 3 are written as 3 << 2 | 1 = 13.
        writeU29(*index << 2 | 1);
        return true;
    }

    void object(const Object& obj) {
        Nest nest(*this);
        if (obj.externalizable) {
            const Amf3ClassAlias* alias = registry_.find(obj.className);
            if (!alias || !alias->externalizable || !alias->externalizable->write)
                fail("externalizable class \"" + obj.className + "\" has no registered writer");
            // These traits list no member names, since the class writer alone decides what the
            // body holds.
            if (!traitsReference(obj.className, false, true, nullptr, 0)) {
                // Three flag bits: inline object, inline traits, externalizable.
                writeU29(0x07);
                writeString(obj.className);
            }
            alias->externalizable->write(*this, obj);
            return;
        }
        const auto& members = obj.members();
        // sealedCount may exceed the members present, so it is cut to what can be indexed.
        const std::size_t sealed = std::min(obj.sealedCount, members.size());
        // An anonymous object counts as dynamic even without members. An empty one is written,
        // after its marker, as 0B 01 01: traits, empty class name, end of the dynamic part.
        const bool dynamic = obj.className.empty() || members.size() > sealed;
        if (!traitsReference(obj.className, dynamic, false, members.data(), sealed)) {
            // The count is shifted left by four below, so 25 bits are all that fit beside the four
            // flag bits.
            if (sealed > (uint32_t{1} << 25) - 1) fail("an object of " + std::to_string(sealed) + " sealed members cannot be written");
            // Two sealed members give 2 << 4 | 3 = 0x23, or 0x2B when the object is dynamic as
            // well.
            writeU29(static_cast<uint32_t>(sealed) << 4 | (dynamic ? 0x08 : 0) | 0x03);
            writeString(obj.className);
            // Sealed names are counted rather than ended by a marker, so an empty one is allowed
            // here and memberName is not used.
            for (std::size_t i = 0; i < sealed; ++i) writeString(members[i].first);
        }
        // Values follow the order of the names in the traits, which is how a reader pairs them.
        for (std::size_t i = 0; i < sealed; ++i) writeValue(members[i].second);
        if (!dynamic) return;
        for (std::size_t i = sealed; i < members.size(); ++i) {
            memberName(members[i].first, "dynamic");
            writeValue(members[i].second);
        }
        writeU29(1);
    }

    void vector(const TypedVector& vec) {
        const auto count = vec.size();
        // Writes what the element types have in common. It returns false when a back reference was
        // written, and then no elements may follow.
        auto header = [&](Amf3Marker m) {
            marker(m);
            if (reference(&vec)) return false;
            writeU29(length(count, "vector") << 1 | 1);
            writeU8(vec.fixed ? 1 : 0);
            return true;
        };
        // Elements take four fixed bytes, most significant first, not the variable-length form: -1
        // is FF FF FF FF.
        auto u32 = [&](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(v >> shift));
        };
        switch (vec.elementType()) {
            case TypedVector::ElementType::Int:
                if (header(Amf3Marker::VectorInt))
                    for (int32_t i : vec.ints()) u32(static_cast<uint32_t>(i));
                return;
            case TypedVector::ElementType::Uint:
                if (header(Amf3Marker::VectorUint))
                    for (uint32_t i : vec.uints()) u32(i);
                return;
            case TypedVector::ElementType::Double:
                if (header(Amf3Marker::VectorDouble))
                    for (double d : vec.doubles()) writeDouble(d);
                return;
            case TypedVector::ElementType::Object:
                if (!header(Amf3Marker::VectorObject)) return;
                // Only this element type can contain further containers, so only it counts towards
                // the depth. A case added after this one would need braces here, since a jump past
                // the initialisation of `nest` does not compile.
                Nest nest(*this);
                writeUtf8(vec.objectTypeName);
                for (const Value& v : vec.objects()) writeValue(v);
                return;
        }
    }

    void dictionary(const Dictionary& dict) {
        Nest nest(*this);
        writeU29(length(dict.size(), "dictionary") << 1 | 1);
        writeU8(dict.weakKeys ? 1 : 0);
        // Keys are full values with markers, so a container used as a key takes an object number
        // before its value does.
        for (const auto& [key, v] : dict.entries()) {
            writeValue(key);
            writeValue(v);
        }
    }

    std::vector<uint8_t>& out_;
    const Amf3ClassRegistry& registry_;
    StringIndex strings_;
    AddressIndex objects_;
    // The next object number. It counts dates, XML and containers held in one place too, so it can
    // be larger than the number of addresses in objects_.
    uint32_t objectCount_ = 0;
    TraitsIndex traits_;
    std::size_t depth_ = 0;
};

}  // namespace

Amf3WriteResult Amf3Writer::write(const Value& value) const {
    Amf3WriteResult result;
    // A new encoder for each call, so references never reach into an earlier result.
    Encoder encoder(result.bytes, registry_);
    try {
        encoder.writeValue(value);
    } catch (const Failure& failure) {
        result.error = Amf3Error{failure.message, failure.offset};
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler has to stand before the
        // general one.
        result.error = Amf3Error{"out of memory", result.bytes.size()};
    } catch (const std::exception& e) {
        result.error = Amf3Error{std::string("class writer failed: ") + e.what(), result.bytes.size()};
    }
    // Done after the handlers, which still read the size for the error offset. A partial encoding
    // is not returned.
    if (result.error) result.bytes.clear();
    return result;
}

}  // namespace lumi
