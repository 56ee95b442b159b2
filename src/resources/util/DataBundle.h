#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi {

// Why bytes could not be read as a data bundle. The decoder's failures carry the offset of
// the item that failed; a value that decodes but is no bundle has none.
struct DataBundleError {
    std::string message;
    std::optional<std::size_t> offset;

    // "<message> at offset <offset>", or the message alone.
    std::string describe() const {
        return offset ? message + " at offset " + std::to_string(*offset) : message;
    }
};

// The ".amf" archive in which the asset server delivers a screen's media and the static data:
// one AMF3 typed object of the class alias "DataBundle" whose member `index` maps entry names
// (the packed files' relative paths, and "__manifest") to their values: byte arrays for
// images, sounds and nested bundles, strings or objects for JSON, XML for descriptors, objects
// for static-data records. The members are taken by name, whichever order the traits list
// them in and whether they are sealed or dynamic.
class DataBundle {
public:
    // Inflating a compressed bundle stops at this many bytes, so a small hostile stream cannot
    // make us allocate without bound.
    static constexpr std::size_t MAX_INFLATED_BYTES = std::size_t{256} << 20;

    // The container as it was written: its record, its index and the size its producer wrote.
    struct Container {
        Ref<Object> record;
        Ref<Object> index;
        double size = 0;
        std::optional<DataBundleError> error;
        bool ok() const { return !error; }
    };

    struct ReadResult {
        std::shared_ptr<DataBundle> bundle;  // null when reading failed
        std::optional<DataBundleError> error;
        bool ok() const { return !error; }
    };

    // Reads the container from the start of the bytes (bytes after the value are left alone);
    // never throws.
    static Container readContainer(std::span<const uint8_t> bytes);

    // The bundle read from the start of the bytes, its `size` then 0. With compressed set the
    // bytes are first inflated as a zlib stream; bytes that do not inflate are read as they
    // are. Never throws.
    static ReadResult fromByteArray(std::span<const uint8_t> bytes, bool compressed = false);

    // Takes a record with an `index` object; one without gets an empty index.
    explicit DataBundle(Ref<Object> record);

    // The entry under exactly that name (letter case included); null when there is none or
    // it holds null.
    Value getEntry(std::string_view name) const;
    // Deletes the entry; true when there was one.
    bool removeEntry(std::string_view name);
    bool hasEntry(std::string_view name) const;

    const Ref<Object>& index() const { return index_; }
    double size() const { return size_; }
    // The container record, sharing the index with this bundle: readers that take the bundle
    // as a plain value (the static-data store) see and make the same changes.
    Value record() const { return Value(record_); }

private:
    Ref<Object> record_;
    Ref<Object> index_;
    double size_ = 0;
};

}  // namespace lumi
