/*
 * Opens encrypted stores on temporary files and checks what survives restarts, damage, lost keys
 * and failing writes. A store works with two files, the sealed data and its key, kept in separate
 * folders. Reopening through openStore() stands for a restart, since a new object knows just what
 * is on disk. Trouble reaches the tests through the report callback as StoreProblem entries, while
 * the calls themselves answer with false or an empty optional.
 */
#include "platform/storage/EncryptedFileStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "platform/files/AtomicFile.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceSecureRandomSource.h"
#include "support/TempFolder.h"

using namespace lumi;
using lumi::testing::TempFolder;

namespace {

std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// An empty needle is found in any non-empty hay, so the checks that something is absent need a
// needle with content.
bool contains(const std::vector<uint8_t>& hay, const std::vector<uint8_t>& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

std::string hex(const std::vector<uint8_t>& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The high four bits come first, so 0x1f becomes "1f".
    for (uint8_t c : b) out += std::string{digits[c >> 4], digits[c & 15]};
    return out;
}

}  // namespace

class EncryptedFileStoreTest : public ::testing::Test {
protected:
    // Every store opened here reports into the same problems list, so tests clear it before they
    // count the reports of a later step. The callback holds the fixture's pointer, and the store
    // must not outlive it.
    std::unique_ptr<EncryptedFileStore> openStore() {
        return std::make_unique<EncryptedFileStore>(dataFile, keyFile,
                                                    [this](const StoreProblem& p) { problems.push_back(p); });
    }
    // Throws when the file cannot be read, which fails the test at once.
    std::vector<uint8_t> fileBytes(const std::filesystem::path& p) { return readWholeFile(p).value(); }

    // Must be declared before the two paths, because members are initialised in order and both
    // paths are built from it.
    TempFolder temp;
    std::filesystem::path dataFile = temp / "storage/EncryptedLocalStore.bin";
    std::filesystem::path keyFile = temp / "secrets/store.key";
    std::vector<StoreProblem> problems;
};

TEST_F(EncryptedFileStoreTest, values_survive_a_restart) {
    {
        // The inner block destroys this store before the next one opens, so the values below can
        // come only from the file.
        auto store = openStore();
        ASSERT_TRUE(store->isSupported());
        EXPECT_TRUE(store->set("vtg_login_token_0001", bytes("token-123")));
        EXPECT_TRUE(store->set("pushNotesAllowed", {0, 0, 0, 1}));
        EXPECT_TRUE(store->set("empty", {}));
        // A second set() on the same name replaces the value; the reopened store must give the
        // later token.
        EXPECT_TRUE(store->set("vtg_login_token_0001", bytes("token-456")));
    }
    auto store = openStore();
    EXPECT_EQ(store->get("vtg_login_token_0001"), bytes("token-456"));
    EXPECT_EQ(store->get("pushNotesAllowed"), (std::vector<uint8_t>{0, 0, 0, 1}));
    // A stored empty value is distinct from an absent name, which gives nullopt.
    EXPECT_EQ(store->get("empty"), std::vector<uint8_t>{});
    EXPECT_EQ(store->get("absent"), std::nullopt);
    EXPECT_TRUE(problems.empty());
}

TEST_F(EncryptedFileStoreTest, the_key_is_owner_only_and_never_in_the_store_file) {
    auto store = openStore();
    ASSERT_TRUE(store->set("by_vmfhcy_pvsza_6667", bytes("facebook-access-token")));
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dataFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::vector<uint8_t> key = fileBytes(keyFile);
    EXPECT_EQ(key.size(), 32u);
    const std::vector<uint8_t> sealed = fileBytes(dataFile);
    // The key is looked for both as raw bytes and as hex text. Names are checked as well as
    // values, since an entry's name alone can reveal what is stored.
    EXPECT_FALSE(contains(sealed, key));
    EXPECT_FALSE(contains(sealed, bytes(hex(key))));
    EXPECT_FALSE(contains(sealed, bytes("facebook-access-token")));
    EXPECT_FALSE(contains(sealed, bytes("by_vmfhcy_pvsza_6667")));
    EXPECT_NE(keyFile.parent_path(), dataFile.parent_path());
}

TEST_F(EncryptedFileStoreTest, a_damaged_store_reads_as_empty_is_reported_and_then_replaced) {
    {
        auto store = openStore();
        ASSERT_TRUE(store->set("DEVICE_ID", bytes("0123456789abcdef0123456789abcdef")));
    }
    const std::vector<uint8_t> good = fileBytes(dataFile);
    const std::vector<uint8_t> key = fileBytes(keyFile);
    struct Damage {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<Damage> damages;
    // One bit is flipped at positions near the start, further in and near the end, so that a
    // change in any of these places has to be noticed, not just one in the values.
    for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{8}, std::size_t{20}, good.size() - 20, good.size() - 1}) {
        std::vector<uint8_t> flipped = good;
        flipped[at] ^= 0x01;
        damages.push_back({"flipped byte", flipped});
    }
    damages.push_back({"truncated by one", {good.begin(), good.end() - 1}});
    damages.push_back({"truncated to the header", {good.begin(), good.begin() + 10}});
    damages.push_back({"empty", {}});
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Each damaged copy is made from the good bytes and replaces the previous one, while the
        // key file stays untouched. The failure is therefore due to the data alone.
        ASSERT_TRUE(writeFileAtomically(dataFile, d.file).ok());
        problems.clear();
        auto store = openStore();
        EXPECT_EQ(store->get("DEVICE_ID"), std::nullopt);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, StoreProblem::Kind::Unreadable);
        // A report may end up in a log, so it must contain neither the key nor the stored value.
        EXPECT_EQ(problems[0].message.find(hex(key)), std::string::npos);
        EXPECT_EQ(problems[0].message.find("0123456789abcdef"), std::string::npos);
    }
    // The next change writes a sound store again.
    openStore()->set("DEVICE_ID", bytes("fresh"));
    // Clears the reports so far, so that the final check covers the reopening alone.
    problems.clear();
    EXPECT_EQ(openStore()->get("DEVICE_ID"), bytes("fresh"));
    EXPECT_TRUE(problems.empty());
}

TEST_F(EncryptedFileStoreTest, a_lost_or_exposed_key_is_reported) {
    openStore()->set("k", bytes("v"));
    ::chmod(keyFile.c_str(), 0644);
    // A key that others could read is still used, otherwise the values would be lost. Its
    // permissions are narrowed to the owner again and the exposure is reported as KeyTrouble.
    EXPECT_EQ(openStore()->get("k"), bytes("v"));
    struct stat info {};
    ::stat(keyFile.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, StoreProblem::Kind::KeyTrouble);

    problems.clear();
    std::filesystem::remove(keyFile);
    // Losing the key is reported once, as unreadable data rather than as KeyTrouble.
    EXPECT_EQ(openStore()->get("k"), std::nullopt);  // sealed under a key that is gone
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, StoreProblem::Kind::Unreadable);
}

TEST_F(EncryptedFileStoreTest, remove_and_reset) {
    auto store = openStore();
    store->set("a", bytes("1"));
    store->set("b", bytes("2"));
    EXPECT_TRUE(store->remove("a"));
    EXPECT_FALSE(store->remove("a"));
    // Read through a second store while the first is still open, which shows that remove() had
    // already written the change to disk.
    EXPECT_EQ(openStore()->get("a"), std::nullopt);
    EXPECT_EQ(openStore()->get("b"), bytes("2"));
    store->reset();
    EXPECT_EQ(store->get("b"), std::nullopt);
    // A reset deletes the data file but keeps the key, which later values can be sealed with
    // again.
    EXPECT_FALSE(std::filesystem::exists(dataFile));
    EXPECT_TRUE(std::filesystem::exists(keyFile));
    EXPECT_EQ(openStore()->get("b"), std::nullopt);
}

TEST_F(EncryptedFileStoreTest, where_nothing_can_be_kept_the_store_is_unsupported_or_unchanged) {
    std::ofstream(temp / "plain-file") << "x";
    // The key's parent is a plain file, so no key can be stored. Without a key the store is
    // unsupported and refuses to set values.
    EncryptedFileStore keyless(dataFile, temp / "plain-file/store.key", [this](const StoreProblem& p) { problems.push_back(p); });
    EXPECT_FALSE(keyless.isSupported());
    EXPECT_FALSE(keyless.set("a", bytes("1")));
    EXPECT_EQ(keyless.get("a"), std::nullopt);
    EXPECT_FALSE(problems.empty());

    problems.clear();
    // Here the key can be kept but the data file cannot. The store counts as supported, and the
    // failure shows at the first write.
    EncryptedFileStore unwritable(temp / "plain-file/store.bin", keyFile, [this](const StoreProblem& p) { problems.push_back(p); });
    EXPECT_TRUE(unwritable.isSupported());
    EXPECT_FALSE(unwritable.set("a", bytes("1")));
    // A value that could not be written must not remain in memory either, or it would seem stored
    // until the next restart.
    EXPECT_EQ(unwritable.get("a"), std::nullopt);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, StoreProblem::Kind::WriteFailed);
}

TEST_F(EncryptedFileStoreTest, without_strong_random_bytes_no_key_is_made_and_nothing_is_sealed) {
    // The key and the first value have to be made before the failing random source takes over
    // below.
    openStore()->set("a", bytes("1"));
    auto store = openStore();
    ASSERT_EQ(store->get("a"), bytes("1"));
    ScopedRandomSources noEntropy(std::make_shared<SequenceSecureRandomSource>(SequenceSecureRandomSource::failing()));

    EXPECT_FALSE(store->set("a", bytes("2")));  // no nonce, so no write and no change
    EXPECT_EQ(store->get("a"), bytes("1"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, StoreProblem::Kind::WriteFailed);

    problems.clear();
    EncryptedFileStore fresh(temp / "other/store.bin", temp / "other/store.key",
                             [this](const StoreProblem& p) { problems.push_back(p); });
    EXPECT_FALSE(fresh.isSupported());
    // Without random bytes no key file may be left behind, as a later run would take it for a
    // usable key.
    EXPECT_FALSE(std::filesystem::exists(temp / "other/store.key"));
    EXPECT_FALSE(problems.empty());
}

TEST_F(EncryptedFileStoreTest, a_store_sealed_under_another_key_does_not_open) {
    const std::map<std::string, std::vector<uint8_t>, std::less<>> values{{"a", bytes("1")}};
    // Both keys have 32 bytes, the size of the key file, so the failure to open comes from their
    // content and not from their length.
    const std::vector<uint8_t> key(32, 7), other(32, 8);
    const auto sealed = EncryptedFileStore::seal(values, key);
    EXPECT_EQ(EncryptedFileStore::open(sealed, key), values);
    EXPECT_EQ(EncryptedFileStore::open(sealed, other), std::nullopt);
    EXPECT_NE(EncryptedFileStore::seal(values, key), sealed);  // a fresh nonce every time
}
