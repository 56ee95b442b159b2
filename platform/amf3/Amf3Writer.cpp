#include "platform/amf3/Amf3Writer.h"

#include <bit>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/amf3/Amf3Marker.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi {
namespace {

struct Failure {
    std::string message;
    std::size_t offset;
};

// The traits table key of an object: every part length-prefixed, so no two differ only in
// where one name ends.
void appendKeyPart(std::string& key, std::string_view part) {
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

class Encoder final : public Amf3BodyWriter {
public:
    Encoder(std::vector<uint8_t>& out, const Amf3ClassRegistry& registry) : out_(out), registry_(registry) {}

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
                writeUtf8(*v.asString());
                return;
            case ValueKind::Date:
                marker(Amf3Marker::Date);
                ++objectCount_;
                writeU29(1);
                writeDouble(v.asDate()->ms);
                return;
            case ValueKind::Xml: {
                marker(v.isLegacyXmlDocument() ? Amf3Marker::XmlDocument : Amf3Marker::Xml);
                ++objectCount_;
                const std::string_view text = *v.asXml();
                writeU29(length(text.size(), "xml") << 1 | 1);
                append(text);
                return;
            }
            default: break;
        }
        container(v);
    }

    void writeU8(uint8_t byte) override { out_.push_back(byte); }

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
            out_.push_back(static_cast<uint8_t>(v & 0xFF));
        }
    }

    void writeDouble(double d) override {
        const auto bits = std::bit_cast<uint64_t>(d);
        for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(bits >> shift));
    }

    void writeUtf8(std::string_view text) override {
        if (text.empty()) {
            writeU29(1);
            return;
        }
        auto it = strings_.find(std::string(text));
        if (it != strings_.end()) {
            writeU29(it->second << 1);
            return;
        }
        const uint32_t n = length(text.size(), "string");
        strings_.emplace(std::string(text), static_cast<uint32_t>(strings_.size()));
        writeU29(n << 1 | 1);
        append(text);
    }

    void writeBytes(std::span<const uint8_t> bytes) override { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    [[noreturn]] void fail(const std::string& message) override { throw Failure{message, out_.size()}; }

private:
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
        writeU29(static_cast<uint32_t>(i) & 0x1FFFFFFF);
    }

    // A container written before (shared, or closing a cycle) becomes a reference; otherwise
    // it enters the table before its contents, as the reader numbers it.
    bool reference(const void* id) {
        auto [it, added] = objects_.try_emplace(id, objectCount_);
        if (added) {
            ++objectCount_;
            return false;
        }
        writeU29(it->second << 1);
        return true;
    }

    void container(const Value& v) {
        if (auto bytes = v.asByteArray()) {
            marker(Amf3Marker::ByteArray);
            if (reference(bytes.get())) return;
            writeU29(length(bytes->size(), "byte array") << 1 | 1);
            writeBytes(bytes->bytes);
        } else if (auto list = v.asArray()) {
            marker(Amf3Marker::Array);
            if (reference(list.get())) return;
            array(*list);
        } else if (auto obj = v.asObject()) {
            marker(Amf3Marker::Object);
            if (reference(obj.get())) return;
            object(*obj);
        } else if (auto vec = v.asVector()) {
            vector(*vec);
        } else if (auto dict = v.asDictionary()) {
            marker(Amf3Marker::Dictionary);
            if (reference(dict.get())) return;
            dictionary(*dict);
        } else {
            marker(Amf3Marker::Null);
        }
    }

    void memberName(std::string_view name, const char* part) {
        if (name.empty()) fail(std::string("an empty member name cannot be written in the ") + part + " part");
        writeUtf8(name);
    }

    void array(const Array& list) {
        Nest nest(*this);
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
    bool traitsReference(const std::string& key) {
        auto [it, added] = traits_.try_emplace(key, static_cast<uint32_t>(traits_.size()));
        if (added) return false;
        writeU29(it->second << 2 | 1);
        return true;
    }

    void object(const Object& obj) {
        Nest nest(*this);
        if (obj.externalizable) {
            const Amf3ClassAlias* alias = registry_.find(obj.className);
            if (!alias || !alias->externalizable || !alias->externalizable->write)
                fail("externalizable class \"" + obj.className + "\" has no registered writer");
            std::string key = "externalizable ";
            appendKeyPart(key, obj.className);
            if (!traitsReference(key)) {
                writeU29(0x07);
                writeUtf8(obj.className);
            }
            alias->externalizable->write(*this, obj);
            return;
        }
        const auto& members = obj.members();
        const std::size_t sealed = std::min(obj.sealedCount, members.size());
        const bool dynamic = obj.className.empty() || members.size() > sealed;
        std::string key = dynamic ? "dynamic " : "sealed ";
        appendKeyPart(key, obj.className);
        for (std::size_t i = 0; i < sealed; ++i) appendKeyPart(key, members[i].first);
        if (!traitsReference(key)) {
            if (sealed > (uint32_t{1} << 25) - 1) fail("an object of " + std::to_string(sealed) + " sealed members cannot be written");
            writeU29(static_cast<uint32_t>(sealed) << 4 | (dynamic ? 0x08 : 0) | 0x03);
            writeUtf8(obj.className);
            for (std::size_t i = 0; i < sealed; ++i) writeUtf8(members[i].first);
        }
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
        auto header = [&](Amf3Marker m) {
            marker(m);
            if (reference(&vec)) return false;
            writeU29(length(count, "vector") << 1 | 1);
            writeU8(vec.fixed ? 1 : 0);
            return true;
        };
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
        for (const auto& [key, v] : dict.entries()) {
            writeValue(key);
            writeValue(v);
        }
    }

    std::vector<uint8_t>& out_;
    const Amf3ClassRegistry& registry_;
    std::unordered_map<std::string, uint32_t> strings_;
    std::unordered_map<const void*, uint32_t> objects_;
    uint32_t objectCount_ = 0;
    std::unordered_map<std::string, uint32_t> traits_;
    std::size_t depth_ = 0;
};

}  // namespace

Amf3WriteResult Amf3Writer::write(const Value& value) const {
    Amf3WriteResult result;
    Encoder encoder(result.bytes, registry_);
    try {
        encoder.writeValue(value);
    } catch (const Failure& failure) {
        result.error = Amf3Error{failure.message, failure.offset};
    } catch (const std::bad_alloc&) {
        result.error = Amf3Error{"out of memory", result.bytes.size()};
    } catch (const std::exception& e) {
        result.error = Amf3Error{std::string("class writer failed: ") + e.what(), result.bytes.size()};
    }
    if (result.error) result.bytes.clear();
    return result;
}

}  // namespace lumi
