/*
 * Derives ids from a secret file and a salt and checks when they stay the same. A new
 * DeviceIdentifier on the same path stands for another run of the program, so equal ids show that
 * the secret was read back from disk. The second test takes away the place where the secret could
 * be kept.
 */
#include "platform/storage/DeviceIdentifier.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/storage/EncryptedFileStore.h"
#include "support/TempFolder.h"

using namespace lumi;
using lumi::testing::TempFolder;

TEST(DeviceIdentifierTest, stable_per_salt_across_runs_and_store_resets) {
    TempFolder temp;
    const auto secret = temp / "secrets/device.secret";
    std::vector<StoreProblem> problems;
    auto report = [&](const StoreProblem& p) { problems.push_back(p); };
    const std::string first = DeviceIdentifier(secret, report).idForSalt("4815162342").value();
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The next salt under the same secret must give a different id.
    EXPECT_NE(DeviceIdentifier(secret, report).idForSalt("4815162343"), first);

    EncryptedFileStore store(temp / "storage/store.bin", temp / "secrets/store.key", report);
    store.set("DEVICE_ID", {1, 2, 3});
    // The store keeps its key in the same folder as the device secret, so this shows that a reset
    // leaves the secret alone.
    store.reset();
    EXPECT_EQ(DeviceIdentifier(secret, report).idForSalt("4815162342"), first);
    struct stat info {};
    ASSERT_EQ(::stat(secret.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(problems.empty());

    // Another installation has another secret, and so other ids.
    TempFolder elsewhere;
    EXPECT_NE(DeviceIdentifier(elsewhere / "device.secret", report).idForSalt("4815162342"), first);
}

TEST(DeviceIdentifierTest, no_id_where_no_secret_can_be_kept) {
    TempFolder temp;
    // A plain file where a folder is needed makes the secret's path impossible to create. The
    // temporary stream closes at the end of the statement, so the file exists before it is used.
    std::ofstream(temp / "file") << "x";
    std::vector<StoreProblem> problems;
    DeviceIdentifier id(temp / "file/device.secret", [&](const StoreProblem& p) { problems.push_back(p); });
    EXPECT_EQ(id.idForSalt("salt"), std::nullopt);
    EXPECT_FALSE(problems.empty());
}
