/*
 * Follows a guest's device id from its source, through an MD5 hash, into encrypted storage and
 * back out on a later run. init() has to be given a store before vtgDevice() can answer; an id
 * already in the store takes precedence over the one the source would give. The fixture supplies
 * in-memory storage and an error manager whose reports are captured, so tests can check what was
 * stored, reported and traced. A later run is played by a second PersistentGuestUtil over the same
 * storage.
 */
#include "server/util/PersistentGuestUtil.h"

#include <gtest/gtest.h>

#include "core/error/ErrorManager.h"
#include "platform/digest/Md5.h"
#include "platform/storage/DeviceIdentifier.h"
#include "platform/trace/DebugTraceCapture.h"
#include "server/service/EncryptedStorage.h"
#include "server/util/LocalStorage.h"
#include "server/util/PlatformDeviceIdSource.h"
#include "support/FakeEncryptedByteStore.h"
#include "support/FakeErrorReportPoster.h"
#include "support/RecordingConsole.h"
#include "support/TempFolder.h"

using namespace lumi;
using lumi::testing::FakeEncryptedByteStore;
using lumi::testing::FakeErrorReportPoster;
using lumi::testing::RecordingConsole;

namespace {

// Answers with values a test can change between runs and notes each salt it is asked for, which
// also shows how often the platform id was requested.
class FakeDeviceIdSource : public IDeviceIdSource {
public:
    std::optional<std::string> idForSalt(std::string_view salt) override {
        salts.emplace_back(salt);
        return platformId;
    }
    std::optional<std::string> vendorIdentifier() override { return vendorId; }

    std::optional<std::string> platformId = "a3f0c2d9e8b7a6f5a3f0c2d9e8b7a6f5a3f0c2d9e8b7a6f5a3f0c2d9e8b7a6f5";
    std::optional<std::string> vendorId = "VENDOR-1234";
    std::vector<std::string> salts;
};

bool isLowerHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

class PersistentGuestUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        errors->setReportURL("https://game.test/common/reportError");
        // Reports end up in poster->sent, where a test can count them and read their fields.
        errors->setPoster(poster);
        ErrorManager::setCurrent(errors);
    }
    // The current manager is held statically, so without this the next test could still report to
    // this one's.
    void TearDown() override { ErrorManager::setCurrent(nullptr); }

    std::shared_ptr<FakeDeviceIdSource> source = std::make_shared<FakeDeviceIdSource>();
    std::shared_ptr<FakeEncryptedByteStore> bytes = std::make_shared<FakeEncryptedByteStore>();
    // Takes bytes in its initializer, so bytes must be declared before it.
    EncryptedStorage storage{bytes};
    std::shared_ptr<FakeErrorReportPoster> poster = std::make_shared<FakeErrorReportPoster>();
    std::shared_ptr<ErrorManager> errors = std::make_shared<ErrorManager>();
    RecordingConsole console;
    DebugTraceCapture trace;
};

TEST_F(PersistentGuestUtilTest, the_id_is_the_md5_of_the_platform_id_for_the_salt_and_is_stored) {
    PersistentGuestUtil guest(source);
    guest.init(&storage);
    EXPECT_EQ(source->salts, std::vector<std::string>{std::string(PersistentGuestUtil::SALT_PREFIX)});
    EXPECT_EQ(guest.vtgDevice(), digest::md5Hex(*source->platformId));
    EXPECT_TRUE(isLowerHex32(guest.vtgDevice()));
    EXPECT_EQ(storage.getString(LocalStorage::DEVICE_ID_KEY), guest.vtgDevice());
    EXPECT_EQ(PersistentGuestUtil::SALT_PREFIX.size(), 10u);
    EXPECT_EQ(std::string(PersistentGuestUtil::SALT_PREFIX).find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(PersistentGuestUtilTest, elsewhere_the_raw_id_is_the_salt_and_the_vendor_id) {
    PersistentGuestUtil guest(source, PersistentGuestUtil::RawIdRule::SaltAndVendorId);
    guest.init(&storage);
    EXPECT_EQ(guest.vtgDevice(), digest::md5Hex(std::string(PersistentGuestUtil::SALT_PREFIX) + "VENDOR-1234"));
    // Under this rule the id is made without calling idForSalt() at all.
    EXPECT_TRUE(source->salts.empty());
}

TEST_F(PersistentGuestUtilTest, a_stored_id_that_differs_wins_now_and_later) {
    storage.setString(LocalStorage::DEVICE_ID_KEY, "0123456789abcdef0123456789abcdef");
    // The source still offers its platform id, whose hash differs from the stored text, so a match
    // below means the stored value won and was not overwritten.
    PersistentGuestUtil guest(source);
    guest.init(&storage);
    EXPECT_EQ(guest.vtgDevice(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(storage.getString(LocalStorage::DEVICE_ID_KEY), "0123456789abcdef0123456789abcdef");
    PersistentGuestUtil nextRun(source);
    nextRun.init(&storage);
    EXPECT_EQ(nextRun.vtgDevice(), "0123456789abcdef0123456789abcdef");
}

TEST_F(PersistentGuestUtilTest, clearing_the_login_keeps_the_device_id) {
    PersistentGuestUtil guest(source);
    guest.init(&storage);
    storage.clearForLogin();
    // A recomputed id would now hash to something else; equality therefore shows that
    // clearForLogin() left the stored one in place.
    source->platformId = "another installation";
    PersistentGuestUtil nextRun(source);
    nextRun.init(&storage);
    EXPECT_EQ(nextRun.vtgDevice(), guest.vtgDevice());
}

TEST_F(PersistentGuestUtilTest, reading_the_id_before_it_is_set_raises) {
    PersistentGuestUtil guest(source);
    EXPECT_THROW(
        {
            try {
                guest.vtgDevice();
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Persitent Guest ID is not set!");
                // Rethrown so that EXPECT_THROW still sees the exception after its text has been
                // checked.
                throw;
            }
        },
        Error);
    guest.init(nullptr);  // without a store the id stays unset
    EXPECT_THROW(guest.vtgDevice(), Error);
    // The call with a null store does not use up the one initialization: a later call with a store
    // still sets the id.
    guest.init(&storage);
    EXPECT_NO_THROW(guest.vtgDevice());
}

TEST_F(PersistentGuestUtilTest, without_a_platform_id_a_stored_id_still_serves_and_none_is_reported) {
    source->platformId = std::nullopt;
    PersistentGuestUtil guest(source);
    guest.init(&storage);
    EXPECT_THROW(guest.vtgDevice(), Error);
    // Nothing is written when there is no id, so a later run does not find a bad value and take it
    // for a stored one.
    EXPECT_FALSE(storage.hasKey(LocalStorage::DEVICE_ID_KEY));
    ASSERT_EQ(poster->sent.size(), 1u);
    EXPECT_NE(poster->field(0, "errorname")->find("device id cannot be made"), std::string::npos);

    storage.setString(LocalStorage::DEVICE_ID_KEY, "fedcba9876543210fedcba9876543210");
    PersistentGuestUtil withStored(source);
    withStored.init(&storage);
    EXPECT_EQ(withStored.vtgDevice(), "fedcba9876543210fedcba9876543210");
}

TEST_F(PersistentGuestUtilTest, the_id_is_computed_once_and_never_traced) {
    PersistentGuestUtil guest(source);
    guest.init(&storage);
    const std::string first = guest.vtgDevice();
    // With the store emptied, a second init() that computed again would ask the source again; the
    // single salt below shows that it kept the id it had.
    storage.clearAll();
    guest.init(&storage);
    EXPECT_EQ(guest.vtgDevice(), first);
    EXPECT_EQ(source->salts.size(), 1u);
    EXPECT_EQ(trace.text().find(first), std::string::npos);
    for (const auto& line : console.lines) EXPECT_EQ(line.find(first), std::string::npos);
}

TEST_F(PersistentGuestUtilTest, the_platform_identifier_gives_the_same_id_on_every_run) {
    lumi::testing::TempFolder temp;
    auto identify = [&] {
        PersistentGuestUtil guest(std::make_shared<PlatformDeviceIdSource>(
            std::make_shared<DeviceIdentifier>(temp / "secrets/device.secret", nullptr)));
        // Each run starts with an empty store, so the second id cannot be read back from the first
        // run and has to come from the identifier, which uses the same path in the temporary
        // folder both times.
        EncryptedStorage freshStorage(std::make_shared<FakeEncryptedByteStore>());
        guest.init(&freshStorage);
        return guest.vtgDevice();
    };
    const std::string first = identify();
    EXPECT_TRUE(isLowerHex32(first));
    EXPECT_EQ(identify(), first);
    EXPECT_TRUE(poster->sent.empty());
}
