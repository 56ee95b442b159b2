#include "tools/amfpack/AmfPack.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Writer.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "tools/amfpack/PackedBundle.h"

using namespace lumi;
using namespace lumi::tools;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test under the test's working folder.
fs::path freshFolder(const std::string& name) {
    const fs::path dir = fs::path("amfpack_files") / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void put(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::vector<uint8_t> slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int pack(const fs::path& dir, const fs::path& out, std::string* err = nullptr) {
    std::ostringstream o, e;
    const int code = amfpackMain({dir.string(), out.string()}, o, e);
    if (err) *err = e.str();
    return code;
}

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
    for (const auto& [name, value] : bundle.index->members()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Lobby.png", "__manifest", "data/__manifest.json", "data/levels.json",
                                               "sounds/win.ogg"}));
    EXPECT_EQ(bundle.index->get("Lobby.png").asByteArray()->view(), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(*bundle.index->get("data/levels.json").asString(), R"({"levels":[1,2]})");
    EXPECT_EQ(*bundle.index->get("__manifest").asString(), R"({"Lobby.png":{"name":"Lobby","type":"texture"}})");
    EXPECT_EQ(*bundle.index->get("data/__manifest.json").asString(), "{}");
    EXPECT_EQ(bundle.index->get("sounds/win.ogg").asByteArray()->view(), "OggS");
    EXPECT_EQ(bundle.size, 8 + 16 + 47 + 2 + 4);
}

TEST(AmfPack, the_container_is_a_sealed_data_bundle_of_index_and_size) {
    const PackResult packed = packDirectory(sampleFolder("container"));
    ASSERT_TRUE(packed.ok());
    auto bundle = packed.bundle.asObject();
    EXPECT_EQ(bundle->className, "DataBundle");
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
    ASSERT_EQ(pack(dir, out), 0);
    EXPECT_EQ(slurp(out), first);
    EXPECT_FALSE(PackedBundle::read(first).index->has("bundle.amf"));
    EXPECT_FALSE(fs::exists(dir / "bundle.amf.part"));
}

TEST(AmfPack, failures_are_reported_and_exit_non_zero) {
    const fs::path clash = freshFolder("clash");
    put(clash / "__manifest.json", "{}");
    put(clash / "__manifest", "x");
    std::string err;
    EXPECT_EQ(pack(clash, "amfpack_files/clash.amf", &err), 1);
    EXPECT_EQ(err, "amfpack: both __manifest.json and __manifest would be the entry __manifest\n");
    EXPECT_FALSE(fs::exists("amfpack_files/clash.amf"));

    EXPECT_EQ(pack("amfpack_files/no-such-folder", "amfpack_files/none.amf", &err), 1);
    EXPECT_EQ(err, "amfpack: not a folder: amfpack_files/no-such-folder\n");

    const fs::path empty = freshFolder("empty");
    EXPECT_EQ(pack(empty, "amfpack_files/no-such-folder/out.amf", &err), 1);
    EXPECT_EQ(err, "amfpack: cannot write amfpack_files/no-such-folder/out.amf\n");

    std::ostringstream o, e;
    EXPECT_EQ(amfpackMain({"only-one"}, o, e), 2);
    EXPECT_EQ(e.str(), "usage: amfpack DIR OUT.amf\n");
}

TEST(AmfPack, an_empty_folder_packs_to_an_empty_index) {
    const fs::path empty = freshFolder("nothing");
    ASSERT_EQ(pack(empty, "amfpack_files/nothing.amf"), 0);
    const PackedBundle bundle = PackedBundle::read(slurp("amfpack_files/nothing.amf"));
    ASSERT_TRUE(bundle.ok());
    EXPECT_TRUE(bundle.index->empty());
    EXPECT_EQ(bundle.size, 0);
}
