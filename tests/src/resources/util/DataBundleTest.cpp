/*
 * Exercises reading a data bundle from AMF3 bytes, partly from hand-written input, where the exact
 * layout matters, and partly from values passed through the writer or the packer. In each case the
 * bytes go through DataBundle::fromByteArray, whose result holds either a bundle or an error, and
 * the entries are then looked up by name. The last test hands a bundle's record on to the spec
 * store and shows that both work on the same data.
 */
#include "resources/util/DataBundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/amf3/Amf3TestSupport.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/compress/Inflate.h"
#include "platform/value/ByteArray.h"
#include "server/dataModel/spec/GameSettings.h"
#include "src/server/support/SpecStoreFixture.h"
#include "support/TempFolder.h"
#include "tools/amfpack/AmfPack.h"

namespace lumi {
namespace {

using test::Bytes;
using test::bytes;
constexpr auto str = test::inlineString;

// The index {"a.png": <bytes 1 2>, "b.json": "{}"} as an anonymous object.
const Bytes kIndex = bytes({{0x0A, 0x0B, 0x01}, str("a.png"), {0x0C, 0x05, 0x01, 0x02}, str("b.json"), {0x06}, str("{}"), {0x01}});
const Bytes kSize = {0x04, 0x03};
// Built from the two constants above, so it must stay below them: namespace-scope objects in one
// source file are initialised in the order they are written.
const Bytes kSealedIndexSize = bytes({{0x0A, 0x23}, str("DataBundle"), str("index"), str("size"), kIndex, kSize});

Bytes encode(const Value& value) {
    // EXPECT is used because ASSERT cannot return from a function with a result. If writing fails,
    // the bytes are still returned and the caller's own check on the read follows.
    const Amf3WriteResult written = Amf3Writer().write(value);
    EXPECT_TRUE(written.ok());
    return written.bytes;
}

// A container written the way the packer writes it.
Value container(Ref<Object> index) {
    auto record = Object::make("DataBundle");
    record->set("index", std::move(index));
    record->set("size", 99);
    // Must agree with the two members set just above, index and size, which the packer's layout
    // has as sealed members.
    record->sealedCount = 2;
    return Value(record);
}

// Members are matched by name, so sealed or dynamic and either order give the same bundle, and
// bytes left over after the value are ignored.
TEST(DataBundle, reads_the_container_whatever_order_and_kind_of_members_the_traits_use) {
    struct Row {
        const char* what;
        Bytes input;
    };
    const Row rows[] = {
        {"sealed index, size", kSealedIndexSize},
        {"sealed size, index", bytes({{0x0A, 0x23}, str("DataBundle"), str("size"), str("index"), kSize, kIndex})},
        {"dynamic index, size", bytes({{0x0A, 0x0B}, str("DataBundle"), str("index"), kIndex, str("size"), kSize, {0x01}})},
        {"dynamic size, index", bytes({{0x0A, 0x0B}, str("DataBundle"), str("size"), kSize, str("index"), kIndex, {0x01}})},
        {"sealed size, dynamic index",
         bytes({{0x0A, 0x1B}, str("DataBundle"), str("size"), kSize, str("index"), kIndex, {0x01}})},
        {"bytes after the value", bytes({kSealedIndexSize, {0xFF, 0xFF}})},
    };
    for (const auto& row : rows) {
        const DataBundle::ReadResult read = DataBundle::fromByteArray(row.input);
        // The error is dereferenced only when the assertion fails, since gtest evaluates the
        // streamed message only then; a successful read need not have one.
        ASSERT_TRUE(read.ok()) << row.what << ": " << read.error->describe();
        const DataBundle& bundle = *read.bundle;
        // The size is 0 after reading, both through the accessor and in the record, although the
        // input carries a size member of its own. Callers cannot learn the stored size from a
        // bundle that was read.
        EXPECT_EQ(bundle.size(), 0) << row.what;
        EXPECT_EQ(bundle.record()["size"].asNumber(), 0) << row.what;
        EXPECT_EQ(bundle.getEntry("a.png").asByteArray()->bytes, (Bytes{1, 2})) << row.what;
        EXPECT_EQ(bundle.getEntry("b.json").asString(), "{}") << row.what;
    }
}

TEST(DataBundle, entries_are_found_by_exact_name_and_null_otherwise) {
    auto index = Object::make();
    index->set("Images/Reel.png", ByteArray::make({7}));
    index->set("atlas.xml", Value::xml("<TextureAtlas/>"));
    auto record = Object::make("GameSettings");
    record->set("id", 1);
    index->set("settings", record);
    // An entry stored as null looks the same to getEntry() as one that does not exist; only the
    // index itself can tell them apart.
    index->set("gone", Value::null());
    const DataBundle::ReadResult read = DataBundle::fromByteArray(encode(container(index)));
    ASSERT_TRUE(read.ok()) << read.error->describe();
    DataBundle& bundle = *read.bundle;

    EXPECT_EQ(bundle.getEntry("Images/Reel.png").asByteArray()->bytes, (Bytes{7}));
    EXPECT_EQ(bundle.getEntry("atlas.xml").asXml(), "<TextureAtlas/>");
    EXPECT_EQ(bundle.getEntry("settings").asObject()->className, "GameSettings");
    // A name has to match in full and in case: "Images/Reel.png" is found, while "images/reel.png"
    // and the bare "Reel.png" give null.
    for (const char* missing : {"images/reel.png", "Images/Reel.PNG", "Reel.png", "gone", ""}) {
        EXPECT_TRUE(bundle.getEntry(missing).isNull()) << missing;
    }

    // The first removal reports true and the second false, because the key has left the index by
    // then.
    EXPECT_TRUE(bundle.removeEntry("Images/Reel.png"));
    EXPECT_FALSE(bundle.removeEntry("Images/Reel.png"));
    EXPECT_TRUE(bundle.getEntry("Images/Reel.png").isNull());
    EXPECT_FALSE(bundle.index()->has("Images/Reel.png")) << "the entry is deleted, not nulled";
}

TEST(DataBundle, a_bundle_packed_by_the_packer_reads_back) {
    testing::TempFolder dir;
    // The folder has to exist first, as ofstream creates files but not directories. The stream
    // objects below are temporaries, closed at the end of their statements, so the contents are on
    // disk before the packer reads them.
    std::filesystem::create_directories(dir / "Images");
    std::ofstream(dir / "Images/Reel.png", std::ios::binary) << "PNG!";
    std::ofstream(dir / "Lobby_layout.json") << R"({"x": 1})";
    std::ofstream(dir / "__manifest.json") << R"({"Images/Reel.png": {"name": "Reel", "type": "texture"}})";
    const tools::PackResult packed = tools::packDirectory(dir.path());
    ASSERT_TRUE(packed.ok()) << *packed.error;

    const DataBundle::ReadResult read = DataBundle::fromByteArray(encode(packed.bundle));
    ASSERT_TRUE(read.ok()) << read.error->describe();
    EXPECT_EQ(read.bundle->getEntry("Images/Reel.png").asByteArray()->view(), "PNG!");
    EXPECT_EQ(read.bundle->getEntry("Lobby_layout.json").asString(), R"({"x": 1})");
    // The manifest is stored under its name without the extension, unlike Lobby_layout.json, which
    // keeps it. Both arrive as strings, while the image arrives as bytes.
    EXPECT_TRUE(read.bundle->getEntry("__manifest").isString());
    EXPECT_EQ(read.bundle->size(), 0);
}

// The compressed flag permits compression rather than demanding it: with it set, plain bytes are
// read too. Without it nothing is inflated, so a zlib stream fails as AMF3.
TEST(DataBundle, compressed_bytes_are_inflated_and_plain_ones_read_as_they_are) {
    const Bytes deflated = compress::deflate(kSealedIndexSize);
    struct Row {
        const char* what;
        const Bytes& input;
        bool compressed;
        bool reads;
    } rows[] = {
        {"a zlib stream, compressed", deflated, true, true},
        {"plain bytes, compressed", kSealedIndexSize, true, true},
        {"plain bytes", kSealedIndexSize, false, true},
        {"a zlib stream read as plain", deflated, false, false},
    };
    for (const auto& row : rows) {
        const DataBundle::ReadResult read = DataBundle::fromByteArray(row.input, row.compressed);
        EXPECT_EQ(read.ok(), row.reads) << row.what;
        if (read.ok()) {
            EXPECT_EQ(read.bundle->getEntry("b.json").asString(), "{}") << row.what;
        }
    }
}

// The rows follow the stages of reading. Malformed AMF3 is reported first, with the offset where
// it broke off: the two-byte input has its class name missing at offset 2. A well-formed value is
// then refused for its kind or class, and last for an index that is not an object.
TEST(DataBundle, bytes_that_are_no_bundle_fail_with_the_reason) {
    struct Row {
        const char* what;
        Bytes input;
        std::string error;
    } rows[] = {
        {"nothing", {}, "truncated value marker at offset 0"},
        {"not AMF3", {0x7F, 0x01}, "unknown marker 0x7f at offset 0"},
        {"truncated", {0x0A, 0x23}, "truncated class name at offset 2"},
        {"other class", bytes({{0x0A, 0x03}, str("Other")}), "not a data bundle: the value is an object of class \"Other\""},
        {"anonymous object", {0x0A, 0x0B, 0x01, 0x01}, "not a data bundle: the value is an object of class \"\""},
        {"a string", bytes({{0x06}, str("x")}), "not a data bundle: the value is a string"},
        {"index no object", bytes({{0x0A, 0x13}, str("DataBundle"), str("index"), {0x04, 0x01}}),
         "the bundle's index is not an object"},
    };
    for (const auto& row : rows) {
        const DataBundle::ReadResult read = DataBundle::fromByteArray(row.input);
        ASSERT_FALSE(read.ok()) << row.what;
        EXPECT_FALSE(read.bundle) << row.what;
        EXPECT_EQ(read.error->describe(), row.error) << row.what;
    }
}

TEST(DataBundle, the_spec_store_indexes_the_static_data_and_drops_its_manifest) {
    auto index = Object::make();
    auto manifest = Object::make();
    // The manifest is dressed up as a valid GameSettings with id 9, so it would turn up in the
    // store if it were indexed like the other entries.
    manifest->set("_type", "com.server.spec.GameSettings");
    manifest->set("id", 9);
    index->set("__manifest", manifest);
    auto settings = Object::make();
    settings->set("_type", "com.server.spec.GameSettings");
    settings->set("id", 1);
    settings->set("tournamentLockedLevel", 8);
    // The entry's key plays no part in the lookup below, which goes by the type's short name and
    // the id.
    index->set("any name", settings);
    const DataBundle::ReadResult read = DataBundle::fromByteArray(encode(container(index)));
    ASSERT_TRUE(read.ok());

    testing::SpecStoreFixture fixture;
    // Works on the bundle's own record, so the manifest is gone from the bundle afterwards as well
    // as absent from the store.
    fixture.specs.initializeFromBundle(read.bundle->record());
    EXPECT_TRUE(read.bundle->getEntry("__manifest").isNull());
    auto spec = fixture.specs.getSpecAs<GameSettings>("GameSettings", 1);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->tournamentLockedLevel, 8);
    EXPECT_FALSE(fixture.specs.getSpec("GameSettings", 9));
}

}  // namespace
}  // namespace lumi
