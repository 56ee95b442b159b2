/*
 * Turns AMF3 bytes into a bundle whose entries are looked up by name. Bytes are inflated first if
 * asked, then decoded and checked in readContainer, and the resulting record is handed to a
 * DataBundle. Failures travel back as an error in the result. The bundle keeps both the record and
 * its index object, so removing an entry also changes what holders of the record see.
 */
#include "resources/util/DataBundle.h"

#include "platform/amf3/Amf3ClassRegistry.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/compress/Inflate.h"

namespace lumi {
namespace {

constexpr std::string_view kIndex = "index";
constexpr std::string_view kSize = "size";

}  // namespace

DataBundle::Container DataBundle::readContainer(std::span<const uint8_t> bytes) {
    Container out;
    // The standard registry knows the "DataBundle" alias, so the container decodes as the
    // record and not as an anonymous object.
    const Amf3Result decoded = Amf3Reader(Amf3ClassRegistry::standard()).read(bytes);
    if (!decoded.ok()) {
        out.error = DataBundleError{decoded.error->message, decoded.error->offset};
        return out;
    }
    auto record = decoded.value.asObject();
    // Bytes can decode well and still hold something else, so the value must be an object and
    // carry the bundle's class name; the message says which of the two failed.
    if (!record || record->className != Amf3ClassRegistry::kDataBundle) {
        out.error = DataBundleError{std::string("not a data bundle: the value is ") +
                                    (record ? "an object of class \"" + record->className + "\""
                                            : std::string("a ") + decoded.value.kindName()),
                                    std::nullopt};
        return out;
    }
    auto index = record->get(kIndex).asObject();
    if (!index) {
        out.error = DataBundleError{"the bundle's index is not an object", std::nullopt};
        return out;
    }
    // The record and index are handed over only after every check has passed, so a result with an
    // error has both null.
    out.record = std::move(record);
    out.index = std::move(index);
    // Read through out.record because the local pointer has just been moved from. A missing or
    // non-numeric size counts as 0 and is no error.
    out.size = out.record->get(kSize).asNumber().value_or(0);
    return out;
}

DataBundle::ReadResult DataBundle::fromByteArray(std::span<const uint8_t> bytes, bool compressed) {
    // Declared outside the condition because plain may view its bytes, which must live until
    // readContainer returns.
    compress::InflateResult inflated;
    if (compressed) inflated = compress::inflate(bytes, MAX_INFLATED_BYTES);
    const std::span<const uint8_t> plain = compressed && inflated.ok() ? std::span<const uint8_t>(inflated.bytes) : bytes;

    Container container = readContainer(plain);
    ReadResult out;
    if (!container.ok()) {
        out.error = std::move(container.error);
        return out;
    }
    // The producer's size is of no use to a reader.
    container.record->set(kSize, 0);
    // The constructor reads the size from the record, so it must run after the reset above for
    // size() to give 0.
    out.bundle = std::make_shared<DataBundle>(std::move(container.record));
    return out;
}

// A null record is replaced by a new, empty "DataBundle" object, so record_ is set before the body
// uses it.
DataBundle::DataBundle(Ref<Object> record) : record_(record ? std::move(record) : Object::make("DataBundle")) {
    index_ = record_->get(kIndex).asObject();
    // The new index is also stored in the record; otherwise entries put in it would not show
    // through record().
    if (!index_) {
        index_ = Object::make();
        record_->set(kIndex, index_);
    }
    size_ = record_->get(kSize).asNumber().value_or(0);
}

Value DataBundle::getEntry(std::string_view name) const {
    const Value* entry = index_->find(name);
    // An absent name, an undefined value and a null one all come back as null, so the result alone
    // cannot tell them apart.
    if (!entry || entry->isNullish()) return Value::null();
    return *entry;
}

bool DataBundle::removeEntry(std::string_view name) { return index_->remove(name); }

bool DataBundle::hasEntry(std::string_view name) const { return index_->has(name); }

}  // namespace lumi
