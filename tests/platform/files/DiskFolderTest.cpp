/*
 * Runs the folder classes against real files in a temporary folder that each test creates for
 * itself, so no state passes from one test to the next. Calls hand back a result with either a
 * value or an error of some kind, and both sides are checked, including that a failure leaves
 * earlier files as they were. Set-up writes mostly use ASSERT, because the reads after them mean
 * nothing without the file. One test sends the same outside name to the disk, memory and
 * application folders and holds them to one rule.
 */
#include "platform/files/DiskFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/ApplicationFolder.h"
#include "platform/files/MemoryFolder.h"
#include "support/TempFolder.h"

using namespace lumi;
using lumi::testing::TempFolder;

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

// Walks the whole tree and adds 1 for a regular file and 0 for a directory, so a count of 1 also
// rules out a temporary file left in some subfolder.
int filesIn(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) n += entry.is_regular_file();
    return n;
}

}  // namespace

TEST(DiskFolderTest, write_replaces_the_whole_file_and_leaves_no_temporary_behind) {
    TempFolder temp;
    DiskFolder storage(temp.path());
    // The first text is longer than the second on purpose: a write that failed to cut the old file
    // would leave its tail behind the "{}".
    ASSERT_TRUE(storage.writeText("Amf/Phone/Manifest.json", "{\"Lobby\":\"old digest, longer than the new\"}").ok());
    ASSERT_TRUE(storage.writeText("Amf/Phone/Manifest.json", "{}").ok());
    EXPECT_EQ(storage.readText("Amf/Phone/Manifest.json").value(), "{}");
    EXPECT_EQ(filesIn(temp.path()), 1);
    EXPECT_TRUE(storage.exists("Amf/Phone/Manifest.json").value());
    EXPECT_FALSE(storage.exists("Amf/Phone").value());  // a folder is not a file

    // A zero byte and 0xff show that bytes pass through without being treated as text or as a
    // terminated string.
    const std::vector<uint8_t> binary{0, 1, 2, 0xff};
    ASSERT_TRUE(storage.write("Lobby.amf", binary).ok());
    EXPECT_EQ(storage.readBytes("Lobby.amf").value(), binary);
}

TEST(DiskFolderTest, a_failed_write_keeps_the_old_state_and_says_why) {
    TempFolder temp;
    DiskFolder storage(temp.path());
    ASSERT_TRUE(storage.writeText("a", "file, not a folder").ok());
    // "a" is already a file, so the parent folder that "a/b" needs cannot be created, and the
    // write fails with Io.
    const auto failed = storage.writeText("a/b", "x");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, FileError::Kind::Io);
    EXPECT_EQ(storage.readText("a").value(), "file, not a folder");
    EXPECT_EQ(filesIn(temp.path()), 1);
}

TEST(DiskFolderTest, reading_missing_and_non_text_files_is_an_error_result) {
    TempFolder temp;
    DiskFolder storage(temp.path());
    EXPECT_EQ(storage.readBytes("missing.json").error().kind, FileError::Kind::NotFound);
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" is no continuation byte, so the bytes can be
    // stored and yet not read as text.
    ASSERT_TRUE(storage.write("bad.txt", bytesOf("ok \xC3(")).ok());
    EXPECT_EQ(storage.readText("bad.txt").error().kind, FileError::Kind::BadText);
    // These three bytes are the UTF-8 byte order mark; readText drops it and returns the text
    // after it.
    ASSERT_TRUE(storage.write("bom.txt", bytesOf("\xEF\xBB\xBF{}")).ok());
    EXPECT_EQ(storage.readText("bom.txt").value(), "{}");
    std::filesystem::create_directories(temp / "dir");
    EXPECT_FALSE(storage.readBytes("dir").ok());
}

TEST(DiskFolderTest, remove_tells_whether_there_was_a_file) {
    TempFolder temp;
    DiskFolder storage(temp.path());
    ASSERT_TRUE(storage.writeText("x", "1").ok());
    EXPECT_TRUE(storage.remove("x").value());
    EXPECT_FALSE(storage.remove("x").value());
    // The last part of the name counts as the file, so the folders to expect are deep and deep/er.
    ASSERT_TRUE(storage.makeParents("deep/er/file").ok());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "deep/er"));
    // A folder gives an error and not false, which is kept for a name where nothing exists.
    EXPECT_FALSE(storage.remove("deep").ok());
}

TEST(DiskFolderTest, outside_names_are_refused_by_every_operation_of_every_folder) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "inner");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // folders are tried.
    std::ofstream(temp / "outside.txt") << "secret";
    DiskFolder storage(temp / "inner");
    ApplicationFolder app(temp / "inner");
    MemoryFolder memory;
    const std::string name = "../outside.txt";
    for (IWritableFolder* folder : {static_cast<IWritableFolder*>(&storage), static_cast<IWritableFolder*>(&memory)}) {
        EXPECT_EQ(folder->readBytes(name).error().kind, FileError::Kind::BadName);
        EXPECT_EQ(folder->readText(name).error().kind, FileError::Kind::BadName);
        EXPECT_EQ(folder->exists(name).error().kind, FileError::Kind::BadName);
        EXPECT_EQ(folder->writeText(name, "overwritten").error().kind, FileError::Kind::BadName);
        EXPECT_EQ(folder->remove(name).error().kind, FileError::Kind::BadName);
        EXPECT_EQ(folder->makeParents("/abs/x").error().kind, FileError::Kind::BadName);
    }
    // The application folder is not in the loop above, which calls writing operations; its reads
    // are checked here, with a climbing name and then an absolute one.
    EXPECT_EQ(app.readBytes(name).error().kind, FileError::Kind::BadName);
    EXPECT_EQ(app.readText((temp / "outside.txt").string()).error().kind, FileError::Kind::BadName);
    EXPECT_TRUE(std::filesystem::exists(temp / "outside.txt"));
    std::ifstream in(temp / "outside.txt");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "secret");
}

TEST(DiskFolderTest, application_folder_reads_shipped_content) {
    TempFolder temp;
    std::ofstream(temp / "Splash.png", std::ios::binary) << "\x89PNG";
    ApplicationFolder app(temp.path());
    EXPECT_EQ(app.readBytes("Splash.png").value().size(), 4u);
    EXPECT_FALSE(app.exists("Amf/Phone/Manifest.json").value());
}
