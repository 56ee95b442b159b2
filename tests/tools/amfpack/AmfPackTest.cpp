/*
 * Packs small folders from disk and reads the results back to check entry names, value kinds,
 * sizes and error texts. A test empties its folder with freshFolder(), fills it with put(), and
 * packs it either through pack(), which runs the command line, or through packDirectory(), which
 * returns the bundle in memory. Without options the .json files come back as strings and the .png
 * and .ogg files as byte arrays; --objects and --json-objects turn JSON into objects instead.
 */
#include "tools/amfpack/AmfPack.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Writer.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "tools/amfdump/AmfDump.h"
#include "tools/amfpack/PackedBundle.h"

using namespace lumi;
using namespace lumi::tools;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test under the test's working folder.
fs::path freshFolder(const std::string& name) {
    // Whatever an earlier run left is removed first, since a leftover file would be packed too.
    // Two tests must not use the same name.
    const fs::path dir = fs::path("amfpack_files") / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Creates missing parent folders, so a nested path such as data/levels.json needs no preparation.
// The content is written by length and in binary mode, so line ends stay as given.
void put(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::vector<uint8_t> slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Iterators cannot convert to uint8_t, so the braces pick the range constructor, not a list of
    // two elements. A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the tool with the options first, then the folder and the output path, and returns its exit
// code. If err is given, it is overwritten on each call, also with an empty text on success.
int pack(const fs::path& dir, const fs::path& out, std::string* err = nullptr, std::vector<std::string> options = {}) {
    std::ostringstream o, e;
    options.push_back(dir.string());
    options.push_back(out.string());
    const int code = amfpackMain(options, o, e);
    if (err) *err = e.str();
    return code;
}

// Covers the cases that are stored differently: binary files, plain JSON, a manifest at the root
// and one in a subfolder.
fs::path sampleFolder(const std::string& name) {
    const fs::path dir = freshFolder(name);
    put(dir / "Lobby.png", std::string("\x89PNG\r\n\x1a\n", 8));
    put(dir / "data/levels.json", R"({"levels":[1,2]})");
    put(dir / "__manifest.json", R"({"Lobby.png":{"name":"Lobby","type":"texture"}})");
    put(dir / "data/__manifest.json", "{}");
    put(dir / "sounds/win.ogg", "OggS");
    return dir;
}

}  // namespace

TEST(AmfPack, packs_every_file_by_relative_path_in_name_order) {
    const fs::path dir = sampleFolder("sample");
    const fs::path out = fs::path("amfpack_files") / "sample.amf";
    std::string err;
    ASSERT_EQ(pack(dir, out, &err), 0) << err;

    const PackedBundle bundle = PackedBundle::read(slurp(out));
    ASSERT_TRUE(bundle.ok()) << *bundle.error;
    std::vector<std::string> names;
    for (const auto& [name, value] : bundle.index->members()) names.push_back(name.str());
    // The order is by byte value, not alphabetical: "L" (0x4C) comes before "_" (0x5F), and "_"
    // before "d" (0x64). The root manifest loses its .json extension, while the one in data keeps
    // it.
    EXPECT_EQ(names, (std::vector<std::string>{"Lobby.png", "__manifest", "data/__manifest.json", "data/levels.json",
                                               "sounds/win.ogg"}));
    EXPECT_EQ(bundle.index->get("Lobby.png").asByteArray()->view(), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(*bundle.index->get("data/levels.json").asString(), R"({"levels":[1,2]})");
    EXPECT_EQ(*bundle.index->get("__manifest").asString(), R"({"Lobby.png":{"name":"Lobby","type":"texture"}})");
    EXPECT_EQ(*bundle.index->get("data/__manifest.json").asString(), "{}");
    EXPECT_EQ(bundle.index->get("sounds/win.ogg").asByteArray()->view(), "OggS");
    // The sum of the file lengths in bytes: Lobby.png, data/levels.json, __manifest.json,
    // data/__manifest.json and sounds/win.ogg, 77 in all.
    EXPECT_EQ(bundle.size, 8 + 16 + 47 + 2 + 4);
}

TEST(AmfPack, the_container_is_a_sealed_data_bundle_of_index_and_size) {
    const PackResult packed = packDirectory(sampleFolder("container"));
    ASSERT_TRUE(packed.ok());
    auto bundle = packed.bundle.asObject();
    EXPECT_EQ(bundle->className, "DataBundle");
    // Two sealed members out of two in total means that none is dynamic.
    EXPECT_EQ(bundle->sealedCount, 2u);
    ASSERT_EQ(bundle->size(), 2u);
    EXPECT_EQ(bundle->members()[0].first, "index");
    EXPECT_EQ(bundle->members()[1].first, "size");
    EXPECT_TRUE(bundle->get("index").asObject()->className.empty());
}

TEST(AmfPack, the_same_folder_packs_to_the_same_bytes_and_skips_its_own_output) {
    const fs::path dir = sampleFolder("again");
    const fs::path out = dir / "bundle.amf";  // inside the packed folder
    ASSERT_EQ(pack(dir, out), 0);
    const auto first = slurp(out);
    // The second run finds the first bundle in the folder. Were it packed as an entry, the bytes
    // would differ from the first run's.
    ASSERT_EQ(pack(dir, out), 0);
    EXPECT_EQ(slurp(out), first);
    EXPECT_FALSE(PackedBundle::read(first).index->has("bundle.amf"));
    // No partial file may stay behind, or the next run would find it among the folder's files.
    EXPECT_FALSE(fs::exists(dir / "bundle.amf.part"));
}

TEST(AmfPack, failures_are_reported_and_exit_non_zero) {
    // The root __manifest.json is stored as __manifest, so a file that already has that name would
    // claim the same entry. Packing must stop without writing any output.
    const fs::path clash = freshFolder("clash");
    put(clash / "__manifest.json", "{}");
    put(clash / "__manifest", "x");
    std::string err;
    EXPECT_EQ(pack(clash, "amfpack_files/clash.amf", &err), 1);
    EXPECT_EQ(err, "amfpack: both __manifest.json and __manifest would be the entry __manifest\n");
    EXPECT_FALSE(fs::exists("amfpack_files/clash.amf"));

    EXPECT_EQ(pack("amfpack_files/no-such-folder", "amfpack_files/none.amf", &err), 1);
    EXPECT_EQ(err, "amfpack: not a folder: amfpack_files/no-such-folder\n");

    // The folder to pack is valid here; the output's parent is what does not exist, and the tool
    // does not create it.
    const fs::path empty = freshFolder("empty");
    EXPECT_EQ(pack(empty, "amfpack_files/no-such-folder/out.amf", &err), 1);
    EXPECT_EQ(err, "amfpack: cannot write amfpack_files/no-such-folder/out.amf\n");

    // Calls the main function directly, because pack() adds both paths and could not produce a
    // missing argument.
    std::ostringstream o, e;
    EXPECT_EQ(amfpackMain({"only-one"}, o, e), 2);
    EXPECT_EQ(e.str(), "usage: amfpack [--json-objects] [--objects FOLDER]... DIR OUT.amf\n");
    std::ostringstream o2, e2;
    // An unknown option gives the same code as a missing argument, 2.
    EXPECT_EQ(amfpackMain({"--compress", "dir", "out.amf"}, o2, e2), 2);
}

TEST(AmfPack, an_empty_folder_packs_to_an_empty_index) {
    const fs::path empty = freshFolder("nothing");
    ASSERT_EQ(pack(empty, "amfpack_files/nothing.amf"), 0);
    const PackedBundle bundle = PackedBundle::read(slurp("amfpack_files/nothing.amf"));
    ASSERT_TRUE(bundle.ok());
    EXPECT_TRUE(bundle.index->empty());
    EXPECT_EQ(bundle.size, 0);
}

namespace {

fs::path recordsFolder(const std::string& name) {
    const fs::path dir = freshFolder(name);
    // 5000000000 does not fit in the 29 bits of an AMF3 integer, so this record also exercises
    // numbers stored as doubles.
    put(dir / "specs/level.json", R"({"_type":"com.server.spec.LevelSpec","id":3,"xp":1500,"rewards":[{"chips":5000000000}]})");
    put(dir / "specs/nested/theme.json", R"({"_type":"com.server.spec.ThemeSpec","id":1,"icon":{"_bytes":"AQI="}})");
    put(dir / "layout.json", R"({"root":true})");
    put(dir / "__manifest.json", R"({"layout.json":{"name":"layout","type":"json"}})");
    return dir;
}

}  // namespace

TEST(AmfPack, json_files_of_a_chosen_folder_become_the_objects_they_hold) {
    const fs::path dir = recordsFolder("records");
    const fs::path out = fs::path("amfpack_files") / "records.amf";
    std::string err;
    // The folder is given with a trailing slash here and without one in later tests; both forms
    // must work. Files in subfolders, such as specs/nested/theme.json, are converted too.
    ASSERT_EQ(pack(dir, out, &err, {"--objects", "specs/"}), 0) << err;
    const PackedBundle bundle = PackedBundle::read(slurp(out));
    ASSERT_TRUE(bundle.ok()) << *bundle.error;

    auto level = bundle.index->get("specs/level.json").asObject();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->className, "com.server.spec.LevelSpec");
    // The sealed members are id, xp and rewards; _type becomes the class name and is not kept as a
    // member.
    EXPECT_EQ(level->sealedCount, 3u);
    EXPECT_FALSE(level->has("_type"));
    EXPECT_EQ(*level->get("xp").asInteger(), 1500);
    EXPECT_EQ(*level->get("rewards")[0]["chips"].asInteger(), 5000000000);  // beyond 29 bits: a double, exact
    auto theme = bundle.index->get("specs/nested/theme.json").asObject();
    ASSERT_TRUE(theme);
    // The tagged form is undone as well: "AQI=" is base64 for the bytes 1 and 2.
    EXPECT_EQ(theme->get("icon").asByteArray()->bytes, (std::vector<uint8_t>{1, 2}));

    EXPECT_EQ(*bundle.index->get("layout.json").asString(), R"({"root":true})");
    EXPECT_TRUE(bundle.index->get("__manifest").isString());
}

TEST(AmfPack, the_json_objects_option_converts_every_json_file) {
    const PackResult packed = packDirectory(recordsFolder("all"), {.jsonObjects = true});
    ASSERT_TRUE(packed.ok()) << *packed.error;
    auto index = packed.bundle["index"].asObject();
    EXPECT_EQ(index->get("layout.json")["root"].asBool(), true);
    // The manifest is converted under its shortened name, and having no _type it becomes an object
    // without a class name.
    EXPECT_EQ(*index->get("__manifest")["layout.json"]["type"].asString(), "json");
    EXPECT_TRUE(index->get("__manifest").asObject()->className.empty());
}

TEST(AmfPack, a_chosen_file_that_is_not_json_or_a_missing_folder_fails) {
    const fs::path dir = recordsFolder("broken");
    put(dir / "specs/bad.json", "{\"id\": 1,\n  oops}");
    std::string err;
    EXPECT_EQ(pack(dir, "amfpack_files/broken.amf", &err, {"--objects", "specs"}), 1);
    EXPECT_TRUE(err.starts_with("amfpack: cannot read specs/bad.json as JSON: ")) << err;
    EXPECT_TRUE(err.ends_with(" at line 2 column 3\n")) << err;

    EXPECT_EQ(pack(dir, "amfpack_files/broken.amf", &err, {"--objects", "nowhere"}), 1);
    EXPECT_EQ(err, "amfpack: no folder nowhere in " + dir.string() + "\n");
}

TEST(AmfPack, a_packed_bundle_dumps_as_the_tagged_json_of_its_files) {
    const fs::path dir = freshFolder("dump");
    put(dir / "a.bin", "hi");
    put(dir / "specs/level.json", R"({"_type":"LevelSpec","id":3,"when":{"_date":1500000000000}})");
    put(dir / "text.json", R"({"x":1})");
    ASSERT_EQ(pack(dir, "amfpack_files/dump.amf", nullptr, {"--objects", "specs"}), 0);
    const DumpResult dumped = dumpAmf3(slurp("amfpack_files/dump.amf"));
    ASSERT_TRUE(dumped.ok()) << *dumped.error;
    // The size counts the files as they are on disk, not as converted: 2 for a.bin, 59 for
    // specs/level.json and 7 for text.json make 68. The unconverted text.json stays a string, so
    // its quotes are escaped.
    EXPECT_EQ(dumped.json, R"({"_type":"DataBundle","index":{"a.bin":{"_bytes":"aGk="},)"
                           R"("specs/level.json":{"_type":"LevelSpec","id":3,"when":{"_date":1500000000000}},)"
                           R"("text.json":"{\"x\":1}"},"size":68})");
}
