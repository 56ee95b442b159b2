/*
 * Writes through EncryptedStorage into a file-backed store and checks what a later start would
 * read, what lies on disk and how trouble is reported. Opening a new storage on the same two files
 * stands in for a restart. Problems go two ways, as reports through the current ErrorManager to a
 * fake poster and as lines on a recorded console, and the tests count both.
 */
#include "server/service/PlatformEncryptedByteStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/error/ErrorManager.h"
#include "platform/storage/MemoryEncryptedStore.h"
#include "platform/trace/DebugTraceCapture.h"
#include "server/service/EncryptedStorage.h"
#include "server/util/LocalStorage.h"
#include "support/FakeErrorReportPoster.h"
#include "support/RecordingConsole.h"
#include "support/TempFolder.h"

using namespace lumi;
using lumi::testing::FakeErrorReportPoster;
using lumi::testing::RecordingConsole;
using lumi::testing::TempFolder;

namespace {

// Binary mode keeps the sealed bytes unchanged. A file that cannot be opened gives an empty
// string, so callers must check for that before they conclude that some text is absent.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class PlatformEncryptedByteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        errors->setReportURL("https://game.test/common/reportError");
        errors->setPoster(poster);
        // The current error manager is global, so it is set for each test and taken away again in
        // TearDown, or a later test could report into this fixture's poster.
        ErrorManager::setCurrent(errors);
    }
    void TearDown() override { ErrorManager::setCurrent(nullptr); }

    // Each call opens the store anew, so a value read through it has come from the files and not
    // from an earlier object's memory.
    EncryptedStorage storageInFiles() {
        return EncryptedStorage(PlatformEncryptedByteStore::inFiles(dataFile, keyFile));
    }

    TempFolder temp;
    // Both paths lie in subfolders of the temporary folder, and the data and its key are kept
    // apart. They are built from temp, which has to be declared first.
    std::filesystem::path dataFile = temp / "storage/EncryptedLocalStore.bin";
    std::filesystem::path keyFile = temp / "secrets/store.key";
    std::shared_ptr<FakeErrorReportPoster> poster = std::make_shared<FakeErrorReportPoster>();
    std::shared_ptr<ErrorManager> errors = std::make_shared<ErrorManager>();
    RecordingConsole console;
    DebugTraceCapture trace;
};

TEST_F(PlatformEncryptedByteStoreTest, values_survive_a_restart_sealed_on_disk) {
    {
        // The inner block destroys this storage before the file is read, as the end of a run
        // would.
        EncryptedStorage storage = storageInFiles();
        storage.setString(LocalStorage::LOGIN_TOKEN_KEY, "otl-secret-6502");
        storage.setString(LocalStorage::EMAIL_KEY, "player@example.test");
        storage.setInt("pushNotesAllowed", 1);
        storage.setNumber(LocalStorage::DUE_DATE_KEY, 1'700'000'000'000.0);
    }
    const std::string onDisk = readAll(dataFile);
    // Without this check an empty or absent file would pass the two searches below.
    ASSERT_FALSE(onDisk.empty());
    EXPECT_EQ(onDisk.find("otl-secret-6502"), std::string::npos);
    EXPECT_EQ(onDisk.find("vtg_login_token_0001"), std::string::npos);

    EncryptedStorage again = storageInFiles();
    EXPECT_EQ(again.getString(LocalStorage::LOGIN_TOKEN_KEY), "otl-secret-6502");
    EXPECT_EQ(again.getInt("pushNotesAllowed"), 1);
    EXPECT_EQ(again.getNumber(LocalStorage::DUE_DATE_KEY), 1'700'000'000'000.0);
    // Clearing for a login drops the login token and keeps the e-mail address; clearAll drops that
    // as well. Both are checked through newly opened storages, so the removal must have reached
    // the disk.
    again.clearForLogin();
    EXPECT_FALSE(storageInFiles().hasKey(LocalStorage::LOGIN_TOKEN_KEY));
    EXPECT_EQ(storageInFiles().getString(LocalStorage::EMAIL_KEY), "player@example.test");
    again.clearAll();
    EXPECT_FALSE(storageInFiles().hasKey(LocalStorage::EMAIL_KEY));
    // Ordinary use must not produce a report or a console line.
    EXPECT_TRUE(poster->sent.empty());
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(PlatformEncryptedByteStoreTest, a_damaged_store_is_reported_and_the_write_that_found_it_still_lands) {
    // Makes a valid store and key first, so that the data file is the one thing damaged
    // afterwards.
    storageInFiles().setString(LocalStorage::EMAIL_KEY, "first@example.test");
    {
        // Replaces the whole content. The block closes the stream, so the bytes are on disk before
        // the store is opened again.
        std::ofstream out(dataFile, std::ios::binary | std::ios::trunc);
        out << "not a sealed store";
    }
    EncryptedStorage storage = storageInFiles();
    storage.setString(LocalStorage::EMAIL_KEY, "second@example.test");
    ASSERT_EQ(poster->sent.size(), 1u);
    EXPECT_NE(poster->field(0, "errorname")->find("damaged"), std::string::npos);
    EXPECT_EQ(poster->field(0, "error_message"), poster->field(0, "errorname"));
    EXPECT_EQ(storageInFiles().getString(LocalStorage::EMAIL_KEY), "second@example.test");
}

TEST_F(PlatformEncryptedByteStoreTest, a_store_without_a_key_is_reported_once_then_counts_as_missing) {
    {
        // A plain file now has the name of the key's folder, so the folder cannot be created and
        // no key can be stored.
        std::ofstream blocker(temp / "secrets");  // a file where the key's folder should be
    }
    EncryptedStorage storage = storageInFiles();
    storage.setString(LocalStorage::EMAIL_KEY, "e");
    EXPECT_FALSE(storage.hasKey(LocalStorage::EMAIL_KEY));
    // Two calls give one report and one console line: the problem is reported the first time, and
    // after that the store is treated as missing.
    EXPECT_EQ(poster->sent.size(), 1u);
    EXPECT_EQ(console.lines,
              std::vector<std::string>{"ERROR EncryptedLocalStorage is not implemented on this platform or device!"});
}

TEST_F(PlatformEncryptedByteStoreTest, a_platform_without_a_store_reads_as_missing) {
    // The factory ignores the problem handler and returns a store made with false, which the
    // storage treats as not available.
    EncryptedStorage storage(std::make_shared<PlatformEncryptedByteStore>(
        [](StoreProblemHandler) { return std::make_unique<MemoryEncryptedStore>(false); }));
    storage.setInt("pushNotesAllowed", 1);
    // The 1 written just before is lost, and reading gives 0 instead of an error.
    EXPECT_EQ(storage.getInt("pushNotesAllowed"), 0);
    // One line for the write and one for the read. A missing store is announced on the console and
    // does not count as an error to report.
    EXPECT_EQ(console.lines.size(), 2u);
    EXPECT_TRUE(poster->sent.empty());
}
