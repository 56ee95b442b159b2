/*
 * Exercises the typed layer that turns texts, ints and numbers into bytes in a keyed store, with
 * an in-memory store underneath. The tests look at both sides: values written through the storage
 * are read back as raw bytes, and odd bytes planted in the store are read through the storage.
 * Faults do not reach the caller as exceptions; reads fall back to defaults and the fault goes to
 * the current error manager, whose output is captured by fakes. The last test gathers all that
 * captured text and searches it for stored values and key names.
 */
#include "server/service/EncryptedStorage.h"

#include <gtest/gtest.h>

#include "core/error/ErrorManager.h"
#include "platform/trace/DebugTraceCapture.h"
#include "server/util/LocalStorage.h"
#include "support/FakeEncryptedByteStore.h"
#include "support/FakeErrorReportPoster.h"
#include "support/FakeStatsEventSink.h"
#include "support/RecordingConsole.h"

using namespace lumi;
using lumi::testing::FakeEncryptedByteStore;
using lumi::testing::FakeErrorReportPoster;
using lumi::testing::FakeStatsEventSink;
using lumi::testing::RecordingConsole;
using Bytes = std::vector<uint8_t>;

// Wires one storage to a fake byte store and captures the outlets it can speak through: trace,
// console, posted reports and statistics samples. A test can therefore tell a posted report from a
// repeat that was merely counted.
class EncryptedStorageTest : public ::testing::Test {
protected:
    // The storage is not handed an error manager, so its reports are caught by making this one
    // current. The setting outlives a single test, which is why TearDown puts it back to null.
    void SetUp() override {
        errors->setReportURL("https://game.test/common/reportError");
        errors->setPoster(poster);
        errors->setStats(stats);
        ErrorManager::setCurrent(errors);
    }
    void TearDown() override { ErrorManager::setCurrent(nullptr); }

    // Every text that leaves the store's operations: trace lines, console lines, report fields.
    std::string everythingSaid() const {
        // Report headers and statistics samples are not gathered here; from a report, just the
        // field names and values are.
        std::string all = trace.text();
        for (const auto& line : console.lines) all += "\n" + line;
        for (const auto& sent : poster->sent) {
            for (const auto& [name, value] : sent.report.fields) all += "\n" + name + "=" + value;
        }
        return all;
    }

    // Members are built in declaration order, so the byte store must stay above the storage that
    // takes it in its initializer. Both share the same object, which lets tests plant bytes or
    // switch on failures behind the storage's back.
    std::shared_ptr<FakeEncryptedByteStore> bytes = std::make_shared<FakeEncryptedByteStore>();
    EncryptedStorage storage{bytes};
    std::shared_ptr<FakeErrorReportPoster> poster = std::make_shared<FakeErrorReportPoster>();
    std::shared_ptr<FakeStatsEventSink> stats = std::make_shared<FakeStatsEventSink>();
    std::shared_ptr<ErrorManager> errors = std::make_shared<ErrorManager>();
    RecordingConsole console;
    DebugTraceCapture trace;
};

// A value is found again only under the exact name it was saved with, so changing one of these
// texts would cut a device off from what it already holds.
TEST_F(EncryptedStorageTest, keys_are_the_stored_names) {
    EXPECT_EQ(LocalStorage::EMAIL_KEY, "email_0001");
    EXPECT_EQ(LocalStorage::PWD_KEY, "vtg_pwd_0001");
    EXPECT_EQ(LocalStorage::VANT_ID_KEY, "vtg_vant_id_0001");
    EXPECT_EQ(LocalStorage::LOGIN_TOKEN_KEY, "vtg_login_token_0001");
    EXPECT_EQ(LocalStorage::GUEST_NAME_KEY, "vtg_guest_name_0001");
    EXPECT_EQ(LocalStorage::ACCESS_TOKEN_KEY, "by_vmfhcy_pvsza_6667");
    EXPECT_EQ(LocalStorage::DEVICE_ID_KEY, "DEVICE_ID");
    EXPECT_EQ(LocalStorage::SERVER_KEY, "SERVER_KEY");
    EXPECT_EQ(LocalStorage::ONE_TIME_STAT_KEY, "OneTimeClientAppStartStat");
    EXPECT_EQ(LocalStorage::DUE_DATE_KEY, "appRatingPromptDueDate");
}

TEST_F(EncryptedStorageTest, values_are_stored_big_endian_and_as_raw_utf8) {
    storage.setInt("pushNotesAllowed", 1);
    storage.setInt("negative", -2);
    storage.setNumber(LocalStorage::DUE_DATE_KEY, 1.5);
    storage.setString(LocalStorage::EMAIL_KEY, "j\xC3\xA9@example.test");
    EXPECT_EQ(bytes->values["pushNotesAllowed"], (Bytes{0x00, 0x00, 0x00, 0x01}));
    // Minus two is stored in two's complement, 0xFFFFFFFE, most significant byte first.
    EXPECT_EQ(bytes->values["negative"], (Bytes{0xFF, 0xFF, 0xFF, 0xFE}));
    // 1.5 as an IEEE double is 0x3FF8000000000000: exponent field 0x3FF for a power of zero, then
    // the top fraction bit for the half.
    EXPECT_EQ(bytes->values["appRatingPromptDueDate"], (Bytes{0x3F, 0xF8, 0, 0, 0, 0, 0, 0}));
    // The accented letter takes two bytes, so 15 characters become 16 bytes, with neither a length
    // in front nor a terminator behind.
    EXPECT_EQ(bytes->values["email_0001"], (Bytes{'j', 0xC3, 0xA9, '@', 'e', 'x', 'a', 'm', 'p', 'l', 'e', '.', 't', 'e', 's', 't'}));

    EXPECT_TRUE(storage.hasKey("pushNotesAllowed"));
    EXPECT_EQ(storage.getInt("pushNotesAllowed"), 1);
    EXPECT_EQ(storage.getInt("negative"), -2);
    EXPECT_EQ(storage.getNumber(LocalStorage::DUE_DATE_KEY), 1.5);
    // Far beyond the range of a 32-bit int, so this round trip would fail if numbers were narrowed
    // on the way.
    storage.setNumber(LocalStorage::DUE_DATE_KEY, 1'700'000'000'123.0);
    EXPECT_EQ(storage.getNumber(LocalStorage::DUE_DATE_KEY), 1'700'000'000'123.0);
    EXPECT_EQ(storage.getString(LocalStorage::EMAIL_KEY), "j\xC3\xA9@example.test");
    EXPECT_TRUE(poster->sent.empty());
}

// Numeric reads cannot tell a missing key from a stored zero; hasKey can. Text reads do make the
// difference, with nullopt for a missing key and an empty text for an empty value.
TEST_F(EncryptedStorageTest, absent_keys_give_defaults) {
    EXPECT_FALSE(storage.hasKey("nothing"));
    EXPECT_EQ(storage.getString("nothing"), std::nullopt);
    EXPECT_EQ(storage.getNumber(LocalStorage::DUE_DATE_KEY), 0);
    EXPECT_EQ(storage.getInt("pushNotesAllowed"), 0);
    // Planted directly in the store, because setString ignores an empty text and could not create
    // this entry.
    bytes->values["empty"] = {};
    EXPECT_TRUE(storage.hasKey("empty"));  // a value of any length counts
    EXPECT_EQ(storage.getString("empty"), "");
}

// Setting an empty or absent text is not a way to delete: the earlier "1234" survives both calls.
// An empty key is ignored by all three setters, so the store still holds one entry at the end.
TEST_F(EncryptedStorageTest, empty_texts_and_keys_change_nothing) {
    storage.setString(LocalStorage::VANT_ID_KEY, "1234");
    storage.setString(LocalStorage::VANT_ID_KEY, "");
    storage.setString(LocalStorage::VANT_ID_KEY, std::nullopt);
    storage.setString("", "x");
    storage.setInt("", 1);
    storage.setNumber("", 1);
    EXPECT_EQ(storage.getString(LocalStorage::VANT_ID_KEY), "1234");
    EXPECT_EQ(bytes->values.size(), 1u);
    EXPECT_FALSE(storage.hasKey(""));
}

TEST_F(EncryptedStorageTest, clear_for_login_forgets_the_login_and_keeps_everything_else) {
    for (const auto key : {LocalStorage::VANT_ID_KEY, LocalStorage::LOGIN_TOKEN_KEY, LocalStorage::PWD_KEY,
                           LocalStorage::EMAIL_KEY, LocalStorage::DEVICE_ID_KEY, LocalStorage::ACCESS_TOKEN_KEY,
                           LocalStorage::GUEST_NAME_KEY, LocalStorage::SERVER_KEY, LocalStorage::ONE_TIME_STAT_KEY}) {
        storage.setString(key, "v");
    }
    storage.setInt("pushNotesAllowed", 1);
    storage.setNumber(LocalStorage::DUE_DATE_KEY, 5);

    storage.clearForLogin();
    // The trace names the constants, such as PWD_KEY, and not the names the values are stored
    // under, which must stay out of the logs.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"EncryptedStorage clearing login data: VANT_ID_KEY, LOGIN_TOKEN_KEY, PWD_KEY."});
    for (const auto gone : {LocalStorage::VANT_ID_KEY, LocalStorage::LOGIN_TOKEN_KEY, LocalStorage::PWD_KEY}) {
        EXPECT_FALSE(storage.hasKey(gone)) << gone;
    }
    // The push setting is wrapped in a string_view because a braced list in a range-for needs a
    // single element type, the one the key constants have.
    for (const auto kept : {LocalStorage::EMAIL_KEY, LocalStorage::DEVICE_ID_KEY, LocalStorage::ACCESS_TOKEN_KEY,
                            LocalStorage::GUEST_NAME_KEY, LocalStorage::SERVER_KEY, LocalStorage::ONE_TIME_STAT_KEY,
                            std::string_view("pushNotesAllowed"), LocalStorage::DUE_DATE_KEY}) {
        EXPECT_TRUE(storage.hasKey(kept)) << kept;
    }
}

TEST_F(EncryptedStorageTest, clearing_the_social_token_and_everything) {
    storage.setString(LocalStorage::ACCESS_TOKEN_KEY, "token");
    storage.setString(LocalStorage::EMAIL_KEY, "e");
    storage.clearFacebookTokens();
    EXPECT_FALSE(storage.hasKey(LocalStorage::ACCESS_TOKEN_KEY));
    EXPECT_TRUE(storage.hasKey(LocalStorage::EMAIL_KEY));
    storage.clearAll();
    EXPECT_TRUE(bytes->values.empty());
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"EncryptedStorage clearing facebook data: ACCESS_TOKEN_KEY",
                                                       "EncryptedStorage clearing all data!"}));
}

TEST_F(EncryptedStorageTest, without_a_store_every_operation_is_a_logged_no_op) {
    // Two ways of having no store are covered: a store object that says it is unsupported, and no
    // store object at all. Both must behave alike.
    bytes->supported = false;
    EncryptedStorage none(nullptr);
    for (IEncryptedStorage* s : {static_cast<IEncryptedStorage*>(&storage), static_cast<IEncryptedStorage*>(&none)}) {
        // The two storages write to the same console, so the first one's lines have to go before
        // the second is counted.
        console.lines.clear();
        s->setString("k", "v");
        s->setInt("k", 1);
        s->setNumber("k", 1);
        EXPECT_FALSE(s->hasKey("k"));
        EXPECT_EQ(s->getInt("k"), 0);
        EXPECT_EQ(s->getNumber("k"), 0);
        EXPECT_EQ(s->getString("k"), std::nullopt);
        s->clearForLogin();
        s->clearFacebookTokens();
        s->clearAll();
        // Three setters, hasKey, three getters and three clears make ten calls, with one line for
        // each.
        EXPECT_EQ(console.lines.size(), 10u);
        for (const auto& line : console.lines) {
            EXPECT_EQ(line, "ERROR EncryptedLocalStorage is not implemented on this platform or device!");
        }
    }
    // A missing store is an expected condition: it is logged on the console but no error report is
    // posted.
    EXPECT_TRUE(bytes->values.empty());
    EXPECT_TRUE(poster->sent.empty());
}

TEST_F(EncryptedStorageTest, a_failing_store_is_reported_and_gives_defaults) {
    bytes->values["k"] = {0, 0, 0, 7};
    bytes->failure = FakeEncryptedByteStore::Failure::ProjectError;
    EXPECT_EQ(storage.getInt("k"), 0);
    EXPECT_EQ(storage.getInt("k"), 0);
    ASSERT_EQ(poster->sent.size(), 1u);  // one fault, one stack: posted once, then counted
    // The second identical read adds a statistics sample in place of another post.
    EXPECT_EQ(stats->samples.size(), 1u);
    EXPECT_EQ(poster->field(0, "errorname"), "the store's disk went away");
    EXPECT_EQ(poster->field(0, "message"), "the store's disk went away");
    EXPECT_EQ(poster->field(0, "error_message"), "the store's disk went away");
    EXPECT_FALSE(poster->field(0, "stacktrace")->empty());

    EXPECT_NO_THROW(storage.setString("k", "v"));
    EXPECT_NO_THROW(storage.clearForLogin());
    // The two reads gave one post and one sample; the write and the login clear add one report
    // each, making 4. The clear counts once although it covers three keys. The sum is compared so
    // that it does not matter which of the two outlets a report takes.
    EXPECT_EQ(poster->sent.size() + stats->samples.size(), 4u);  // each failed operation is reported

    bytes->failure = FakeEncryptedByteStore::Failure::OtherException;
    EXPECT_FALSE(storage.hasKey("k"));
    EXPECT_EQ(stats->samples.back().label, "0");  // no stack of its own: counted, not posted
    bytes->failure = FakeEncryptedByteStore::Failure::None;
    // The planted bytes 0, 0, 0, 7 still read as 7, so the failed write left the old value alone
    // and the storage recovers as soon as the store does.
    EXPECT_EQ(storage.getInt("k"), 7);
}

TEST_F(EncryptedStorageTest, values_too_short_for_their_type_or_not_utf8_read_as_defaults_and_are_reported) {
    // Too few bytes are not padded: two bytes give 0, not 0x0102. The number below is one byte
    // short of a double, and the text ends on 0xC3, which opens a two-byte character that never
    // gets its second byte.
    bytes->values["int"] = {0x01, 0x02};
    bytes->values["number"] = {0x3F, 0xF8, 0, 0, 0, 0, 0};
    bytes->values["text"] = {'a', 0xC3};
    bytes->values["long"] = {0, 0, 0, 9, 0xAA};  // longer than an int: its first four bytes count
    EXPECT_EQ(storage.getInt("int"), 0);
    EXPECT_EQ(storage.getNumber("number"), 0);
    EXPECT_EQ(storage.getString("text"), std::nullopt);
    EXPECT_EQ(storage.getInt("long"), 9);
    // Three bad values give three separate posts, since they are different faults. The overlong
    // int reads as 9 and is not reported.
    ASSERT_EQ(poster->sent.size(), 3u);
    EXPECT_EQ(poster->field(0, "errorname"), "EncryptedStorage read an int of 2 bytes, fewer than 4");
    EXPECT_EQ(poster->field(1, "errorname"), "EncryptedStorage read a number of 7 bytes, fewer than 8");
    EXPECT_EQ(poster->field(2, "errorname"), "EncryptedStorage read a text that is not UTF-8");

    // Neither 0xFF nor 0xFE can occur in UTF-8. Such a text is turned away when written, so no
    // entry appears that could not be read back.
    storage.setString("text2", "\xFF\xFE");
    EXPECT_FALSE(storage.hasKey("text2"));
}

TEST_F(EncryptedStorageTest, no_value_or_key_reaches_a_log_the_trace_or_a_report) {
    const std::string token = "EAAGsecretToken42";
    const std::string password = "hunter2-pass";
    storage.setString(LocalStorage::ACCESS_TOKEN_KEY, token);
    storage.setString(LocalStorage::PWD_KEY, password);
    storage.setString(LocalStorage::LOGIN_TOKEN_KEY, "otl-987654");
    storage.getString(LocalStorage::ACCESS_TOKEN_KEY);
    storage.hasKey(LocalStorage::PWD_KEY);
    // A truncated character forces the decoding fault, so the report for an unreadable value is
    // among the texts searched below. The store failure that follows adds the reports for a failed
    // read and a failed write.
    bytes->values[std::string(LocalStorage::VANT_ID_KEY)] = {'1', 0xC3};  // unreadable
    storage.getString(LocalStorage::VANT_ID_KEY);
    bytes->failure = FakeEncryptedByteStore::Failure::ProjectError;
    storage.getString(LocalStorage::LOGIN_TOKEN_KEY);
    storage.setString(LocalStorage::ACCESS_TOKEN_KEY, token);
    bytes->failure = FakeEncryptedByteStore::Failure::None;
    storage.clearForLogin();
    storage.clearFacebookTokens();

    const std::string said = everythingSaid();
    // Without at least one report the search below would pass without having looked at any report
    // fields.
    ASSERT_FALSE(poster->sent.empty());
    for (const std::string& secret : {token, password, std::string("otl-987654"), std::string(LocalStorage::ACCESS_TOKEN_KEY),
                                     std::string(LocalStorage::PWD_KEY), std::string(LocalStorage::LOGIN_TOKEN_KEY),
                                     std::string(LocalStorage::VANT_ID_KEY)}) {
        EXPECT_EQ(said.find(secret), std::string::npos) << secret;
    }
}
