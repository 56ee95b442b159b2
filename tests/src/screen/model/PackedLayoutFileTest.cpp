/*
 * Tests reading the index of a packed layout file and decoding single objects from it. The file
 * starts with two big-endian 32-bit numbers, the index end and the entry count; the entries
 * follow, and the objects come after the index end. Bad files are made by altering a good one, and
 * the exact error text is compared, so the expected numbers depend on the good file's layout.
 */
#include "screen/model/PackedLayoutFile.h"

#include <gtest/gtest.h>

#include "src/screen/model/PackedLayoutFixture.h"

namespace lumi::test {
namespace {

std::span<const uint8_t> view(const std::vector<uint8_t>& bytes) { return {bytes.data(), bytes.size()}; }

TEST(PackedLayoutFile, the_index_gives_each_path_the_start_of_its_object_after_the_index_end) {
    const std::vector<uint8_t> file = packedBytes({{"a", layout("A")}, {"dialogs/é", layout("B")}});
    const PackedLayoutFile::Index index = PackedLayoutFile::readIndex(view(file));
    ASSERT_TRUE(index.ok()) << *index.error;
    ASSERT_EQ(index.entries.size(), 2u);
    // 8 header bytes, then (2 + 1 + 8) and (2 + 10 + 8) bytes of entries.
    EXPECT_EQ(index.entries[0].path, "a");
    EXPECT_EQ(index.entries[0].start, 39u);
    EXPECT_EQ(index.entries[1].path, "dialogs/é");
    EXPECT_EQ(nameOf(PackedLayoutFile::decode(view(file), index.entries[1]).value), "B");
    // The entries are decoded last to first, which shows that decoding one does not depend on
    // having read the one before it.
    EXPECT_EQ(nameOf(PackedLayoutFile::decode(view(file), index.entries[0]).value), "A");
}

// Rewrites a good two-entry file into a bad one; the error must say what is wrong and where.
struct BadFile {
    const char* what;
    std::vector<uint8_t> (*make)();
    const char* error;
};

// Its 55 bytes are the header at 0, entry "a" at 8, entry "bb" at 19 and the objects from 31 on,
// 24 bytes in all. In the entries, the offset of "a" sits at 11 and that of "bb" at 23, the
// positions the table below overwrites.
std::vector<uint8_t> good() { return packedBytes({{"a", layout("A")}, {"bb", layout("B")}}); }

// Works on its own copy and returns it. All four bytes from the given position must lie inside the
// file, as the copy does not check.
std::vector<uint8_t> setInt32(std::vector<uint8_t> file, std::size_t at, int64_t v) {
    std::vector<uint8_t> four;
    putInt32(four, v);
    std::copy(four.begin(), four.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
}

const BadFile kBadFiles[] = {
    {"a header cut short", [] { return std::vector<uint8_t>{0, 0, 0, 8, 0}; },
     "Packed layout file: truncated: the header needs 8 bytes, the file has 5"},
    {"the index end past the file", [] { return setInt32(good(), 0, 4000); },
     "Packed layout file: the index end 4000 lies outside the file of 55 bytes"},
    {"the index end inside the header", [] { return setInt32(good(), 0, 3); },
     "Packed layout file: the index end 3 lies outside the file of 55 bytes"},
    {"a negative count", [] { return setInt32(good(), 4, -1); },
     "Packed layout file: the entry count -1 is negative"},
    {"a count beyond the index", [] { return setInt32(good(), 4, 0x7fffffff); },
     "Packed layout file: the entry count 2147483647 does not fit in an index of 23 bytes"},
    {"a path length beyond the index",
     [] {
         std::vector<uint8_t> f = good();
         // The length is two bytes, high byte first, so 0x00 0x02 becomes 0x01 0x02, which is 256
         // + 2.
         f[19] = 0x01;  // the second path's length becomes 258
         return f;
     },
     "Packed layout file: entry 2 of 2: the path of 258 bytes runs past the index end"},
    {"an offset past the object area", [] { return setInt32(good(), 11, 24); },
     "Packed layout file: entry 'a': the offset 24 lies outside the object area of 24 bytes"},
    {"a negative offset", [] { return setInt32(good(), 23, -1); },
     "Packed layout file: entry 'bb': the offset -1 lies outside the object area of 24 bytes"},
    {"entries cut off by the index end", [] { return setInt32(good(), 0, 30); },
     "Packed layout file: entry 'bb': its offset and length run past the index end"},
};

TEST(PackedLayoutFile, a_bad_index_is_refused_whole_with_an_error_naming_the_entry) {
    // Guards the positions and sizes written into the table; if the encoding changed the length of
    // the good file, this fails first and explains the rest.
    ASSERT_EQ(good().size(), 55u);
    for (const BadFile& row : kBadFiles) {
        const std::vector<uint8_t> file = row.make();
        const PackedLayoutFile::Index index = PackedLayoutFile::readIndex(view(file));
        EXPECT_EQ(index.error.value_or("no error"), row.error) << row.what;
        // Holds even where the first entry is sound and the second is bad: no partial index is
        // handed out.
        EXPECT_TRUE(index.entries.empty()) << row.what;
    }
}

TEST(PackedLayoutFile, an_object_that_does_not_decode_names_its_entry_and_the_file_offset) {
    std::vector<uint8_t> file = good();
    file.resize(file.size() - 3);  // the last object loses its end
    const PackedLayoutFile::Index index = PackedLayoutFile::readIndex(view(file));
    ASSERT_TRUE(index.ok()) << *index.error;
    const PackedLayoutFile::Decoded decoded = PackedLayoutFile::decode(view(file), index.entries[1]);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error->rfind("Layout Data 'bb' could not be decoded: ", 0), 0u) << *decoded.error;
    EXPECT_TRUE(PackedLayoutFile::decode(view(file), index.entries[0]).ok());
    // An entry made by hand, since readIndex would refuse such a start. Decoding checks it again
    // against the 52 bytes that are left.
    EXPECT_EQ(*PackedLayoutFile::decode(view(file), {"gone", 500}).error,
              "Layout Data 'gone' starts at 500, past the end of its file of 52 bytes");
}

}  // namespace
}  // namespace lumi::test
