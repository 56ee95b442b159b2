/*
 * Checks the static registry that holds the locale, the text bundles and the pseudo-localisation
 * switch. Bundles come in either as nested lists of keys and texts or as parsed JSON data, and
 * both ways end in bundles that are looked up by name. Since the state is shared by the whole
 * process, the fixture resets it before and after each test.
 */
#include "core/util/i18n/I18NManager.h"

#include <gtest/gtest.h>

#include "core/util/i18n/Translation.h"
#include "core/util/i18n/TranslationBundle.h"
#include "platform/json/JsonReader.h"
#include "platform/trace/DebugTraceCapture.h"

namespace lumi {
namespace {

class I18NManagerTest : public ::testing::Test {
protected:
    void SetUp() override { I18NManager::reset(); }
    void TearDown() override { I18NManager::reset(); }
};

// A bundle that counts the texts stored in it.
class CountingBundle : public TranslationBundle {
public:
    using TranslationBundle::TranslationBundle;
    // Sees each text on its way into the bundle and leaves the storing, and the key that is
    // returned, to the base class.
    std::string addObject(std::string_view key, std::string text, const Translation* translation) override {
        ++stored;
        return TranslationBundle::addObject(key, std::move(text), translation);
    }
    int stored = 0;
};

TEST_F(I18NManagerTest, the_locale_starts_english_and_any_spanish_becomes_mexican) {
    EXPECT_EQ(I18NManager::getLocale(), "en_US");
    EXPECT_EQ(I18NManager::getLocaleParts(), (std::vector<std::string>{"en", "US"}));
    struct Row {
        const char* locale;
        const char* expected;
        std::vector<std::string> parts;
    };
    // The rows with Spanish show that the region given is dropped, whether it is missing, ES or
    // AR. The "en-us" row shows that the locale string is kept as written while its parts are
    // split at either separator and the region is put in capitals.
    const Row rows[] = {
        {"es_ES", "es_MX", {"es", "MX"}},
        {"es", "es_MX", {"es", "MX"}},
        {"es-AR", "es_MX", {"es", "MX"}},
        {"fr_FR", "fr_FR", {"fr", "FR"}},
        {"en-us", "en-us", {"en", "US"}},
        {"de", "de", {"de"}},
        {"en_US_POSIX", "en_US_POSIX", {"en", "US", "POSIX"}},
    };
    for (const Row& row : rows) {
        I18NManager::setLocale(row.locale);
        EXPECT_EQ(I18NManager::getLocale(), row.expected) << row.locale;
        EXPECT_EQ(I18NManager::getLocaleParts(), row.parts) << row.locale;
    }
}

TEST_F(I18NManagerTest, bundles_are_made_on_first_mention_and_keys_are_merged) {
    EXPECT_FALSE(I18NManager::isReady());
    EXPECT_FALSE(I18NManager::getBundle("UI"));
    I18NManager::setBundles({{"UI", {{"a", "A"}, {"b", "B"}}}});
    EXPECT_TRUE(I18NManager::isReady());
    const auto ui = I18NManager::getBundle("UI");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->name(), "UI");

    // The second call overlaps the first: "b" is replaced, "c" is added and "a", which it does not
    // mention, stays.
    I18NManager::setBundles({{"UI", {{"b", "B2"}, {"c", "C"}}}, {"Virals", {{"v", "V"}}}});
    EXPECT_EQ(I18NManager::getBundle("UI"), ui) << "an existing bundle is kept";
    EXPECT_EQ(ui->getString("a"), "A");
    EXPECT_EQ(ui->getString("b"), "B2");
    EXPECT_EQ(ui->getString("c"), "C");
    EXPECT_EQ(ui->getString("d"), std::nullopt);
    EXPECT_EQ(I18NManager::getBundle("Virals")->getString("v"), "V");

    I18NManager::clearAll();
    // The manager lets go of the bundle, but the local pointer still owns it, so ui stays valid
    // here.
    EXPECT_FALSE(I18NManager::getBundle("UI"));
}

TEST_F(I18NManagerTest, new_bundles_are_of_the_bundle_class) {
    std::shared_ptr<CountingBundle> made;
    // The assignment inside the return keeps a second pointer to the bundle, which lets the test
    // compare it with the one the manager hands out.
    I18NManager::setBundleClass([&](const std::string& name) { return made = std::make_shared<CountingBundle>(name); });
    I18NManager::setBundles({{"UI", {{"a", "A"}, {"b", "B"}}}});
    ASSERT_TRUE(made);
    EXPECT_EQ(I18NManager::getBundle("UI"), made);
    // One addObject call for each of the two keys, so an override sees all the texts.
    EXPECT_EQ(made->stored, 2);
    EXPECT_EQ(made->addObject("k", "v", nullptr), "k");
}

TEST_F(I18NManagerTest, bundles_from_data_skip_what_is_no_text) {
    DebugTraceCapture trace;
    // Covers a text, a number, an object in the place of a text, and a text in the place of a
    // bundle.
    const Value data = json::parse(R"({"UI": {"a": "A", "n": 5, "o": {"x": 1}}, "Bad": "text"})").value;
    I18NManager::setBundles(data);
    EXPECT_TRUE(I18NManager::isReady());
    EXPECT_EQ(Translation::get("UI", "a"), "A");
    EXPECT_EQ(Translation::get("UI", "n"), "5");
    // The object was skipped with a trace line, so its key reads as missing; the number was stored
    // as its text.
    EXPECT_EQ(Translation::get("UI", "o"), "NK:UI.o");
    EXPECT_FALSE(I18NManager::getBundle("Bad"));
    EXPECT_TRUE(trace.contains("'o' in bundle 'UI'"));
    EXPECT_TRUE(trace.contains("'Bad'"));

    I18NManager::reset();
    I18NManager::setBundles(Value("nonsense"));
    // Data that is no object adds no bundle, yet the manager counts as ready afterwards.
    EXPECT_TRUE(I18NManager::isReady());
    EXPECT_FALSE(I18NManager::getBundle("nonsense"));
}

TEST_F(I18NManagerTest, the_pseudo_localisation_switch) {
    EXPECT_FALSE(I18NManager::usePseudoloc());
    I18NManager::setPseudoloc(true);
    EXPECT_TRUE(I18NManager::usePseudoloc());
    I18NManager::reset();
    EXPECT_FALSE(I18NManager::usePseudoloc());
}

}  // namespace
}  // namespace lumi
