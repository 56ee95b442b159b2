/*
 * Turns the bytes of a packed layout file into a list of paths with start positions, and later
 * turns one such entry into a value. readIndex checks the header, then walks the entries with a
 * Cursor that ends at the index end; decode hands the bytes from the entry's start onwards to the
 * AMF3 reader. Neither keeps state, so the caller must give decode the same bytes the entry was
 * read from.
 */
#include "screen/model/PackedLayoutFile.h"

#include <string_view>

#include "platform/amf3/Amf3ClassRegistry.h"
#include "platform/amf3/Amf3Reader.h"

namespace lumi {
namespace {

constexpr std::size_t kHeaderBytes = 8;
// A path length and the two integers after the path.
constexpr std::size_t kSmallestEntryBytes = 2 + 4 + 4;

// Reads big-endian integers from a window of the file, refusing any read past the window.
class Cursor {
public:
    Cursor(std::span<const uint8_t> bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    std::size_t position() const { return pos_; }
    // The reads below do not check their bounds, so a caller asks this first. Subtracting, rather
    // than adding n to pos_, cannot wrap around as long as pos_ stays at or below end_.
    bool has(std::size_t n) const { return n <= end_ - pos_; }
    int32_t int32() {
        // Each byte is widened to unsigned before its shift, so a high first byte does not shift
        // into an int's sign bit. Bytes 00 00 01 2C give 300, and FF FF FF FF gives -1.
        const uint32_t v = (uint32_t{bytes_[pos_]} << 24) | (uint32_t{bytes_[pos_ + 1]} << 16) |
                           (uint32_t{bytes_[pos_ + 2]} << 8) | uint32_t{bytes_[pos_ + 3]};
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    uint16_t uint16() {
        const auto v = static_cast<uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    std::string text(std::size_t n) {
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }

private:
    std::span<const uint8_t> bytes_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

PackedLayoutFile::Index failed(std::string message) {
    // A fresh Index, so entries read before the failure are not handed out.
    PackedLayoutFile::Index index;
    index.error = "Packed layout file: " + std::move(message);
    return index;
}

std::string entryName(std::size_t number, std::size_t count) {
    return "entry " + std::to_string(number + 1) + " of " + std::to_string(count);
}

}  // namespace

PackedLayoutFile::Index PackedLayoutFile::readIndex(std::span<const uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size < kHeaderBytes) {
        return failed("truncated: the header needs 8 bytes, the file has " + std::to_string(size));
    }
    Cursor header(bytes, kHeaderBytes);
    // Held in 64 bits so that the comparisons with the file size and the later sum with an offset
    // cannot overflow.
    const int64_t indexEnd = header.int32();
    const int64_t count = header.int32();
    // An index end equal to the file size passes: such a file has no object area and can hold just
    // an empty index.
    if (indexEnd < static_cast<int64_t>(kHeaderBytes) || indexEnd > static_cast<int64_t>(size)) {
        return failed("the index end " + std::to_string(indexEnd) + " lies outside the file of " +
                      std::to_string(size) + " bytes");
    }
    if (count < 0) return failed("the entry count " + std::to_string(count) + " is negative");
    const auto indexBytes = static_cast<std::size_t>(indexEnd) - kHeaderBytes;
    // This also bounds the reserve below. An index end of 28 leaves 20 index bytes, room for at
    // most two entries, so a count of 3 is refused before memory is requested.
    if (static_cast<uint64_t>(count) > indexBytes / kSmallestEntryBytes) {
        return failed("the entry count " + std::to_string(count) + " does not fit in an index of " +
                      std::to_string(indexBytes) + " bytes");
    }

    const auto objectAreaEnd = static_cast<int64_t>(size);
    const auto entries = static_cast<std::size_t>(count);
    Index index;
    index.entries.reserve(entries);
    Cursor cursor(bytes, static_cast<std::size_t>(indexEnd));
    // Steps over the header's two integers to reach the first entry.
    cursor.int32();
    cursor.int32();
    for (std::size_t i = 0; i < entries; ++i) {
        if (!cursor.has(2)) return failed(entryName(i, entries) + ": the path length runs past the index end");
        const uint16_t pathLength = cursor.uint16();
        if (!cursor.has(pathLength)) {
            return failed(entryName(i, entries) + ": the path of " + std::to_string(pathLength) +
                          " bytes runs past the index end");
        }
        std::string path = cursor.text(pathLength);
        if (!cursor.has(8)) return failed("entry '" + path + "': its offset and length run past the index end");
        const int64_t offset = cursor.int32();
        cursor.int32();  // the object's length: objects are read until they end
        // With an index end of 100 and a file of 150 bytes, offset 20 starts at 120, while offset
        // 50 gives 150 and is refused.
        const int64_t start = indexEnd + offset;
        if (offset < 0 || start >= objectAreaEnd) {
            return failed("entry '" + path + "': the offset " + std::to_string(offset) +
                          " lies outside the object area of " + std::to_string(objectAreaEnd - indexEnd) + " bytes");
        }
        index.entries.push_back(Entry{std::move(path), static_cast<std::size_t>(start)});
    }
    return index;
}

PackedLayoutFile::Decoded PackedLayoutFile::decode(std::span<const uint8_t> bytes, const Entry& entry) {
    Decoded out;
    // An Entry can be built by hand, as LayoutDataModel::find does, and subspan is undefined for a
    // start beyond the bytes.
    if (entry.start >= bytes.size()) {
        out.error = "Layout Data '" + entry.path + "' starts at " + std::to_string(entry.start) +
                    ", past the end of its file of " + std::to_string(bytes.size()) + " bytes";
        return out;
    }
    const Amf3Result read = Amf3Reader(Amf3ClassRegistry::standard()).read(bytes.subspan(entry.start));
    if (!read.ok()) {
        // The reader counts from the subspan, so the entry's start is added to give a position in
        // the file: start 120 and error offset 5 report 125.
        out.error = "Layout Data '" + entry.path + "' could not be decoded: " + read.error->message +
                    " at offset " + std::to_string(entry.start + read.error->offset);
        return out;
    }
    out.value = read.value;
    return out;
}

}  // namespace lumi
