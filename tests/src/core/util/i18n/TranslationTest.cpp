/*
 * Checks the text object that either names an entry as {bundle.key} or stands for itself. A
 * translatable text is looked up through I18NManager when it is read, parsed, filled with the
 * arguments and, if the switch is on, pseudo-localised. The parsed form is kept between reads,
 * while a failed lookup is not, and gives a marker text and a trace line instead. The fixture
 * resets the manager around each test because the bundles are static.
 */
#include "core/util/i18n/Translation.h"

#include <gtest/gtest.h>

#include "core/util/i18n/I18NManager.h"
#include "core/util/i18n/TranslationBundle.h"
#include "platform/trace/DebugTraceCapture.h"

namespace lumi {
namespace {

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override { I18NManager::reset(); }
    void TearDown() override { I18NManager::reset(); }
    DebugTraceCapture trace;
};

TEST_F(TranslationTest, the_first_braced_bundle_and_key_make_a_text_translatable) {
    struct Row {
        const char* source;
        bool translatable;
        const char* bundle;
        const char* key;
    };
    // Bundle and key each need at least one character, and neither a space nor a second dot fits.
    // In "{a{UI.big}" the first brace leads nowhere and the search goes on to the second. A source
    // that does not match becomes the raw key in full, with an empty bundle name.
    const Row rows[] = {
        {"Win {UI.big}!", true, "UI", "big"},
        {"{A-1.b_2} and {UI.other}", true, "A-1", "b_2"},
        {"{a{UI.big}", true, "UI", "big"},
        {"{UI.a b}", false, "", "{UI.a b}"},
        {"{UI.a.b}", false, "", "{UI.a.b}"},
        {"{UI.}", false, "", "{UI.}"},
        {"{.big}", false, "", "{.big}"},
        {"{UI.big", false, "", "{UI.big"},
        {"plain", false, "", "plain"},
        {"", false, "", ""},
    };
    for (const Row& row : rows) {
        const Translation t(row.source);
        EXPECT_EQ(t.hasBundle(), row.translatable) << row.source;
        EXPECT_EQ(t.bundleName(), row.bundle) << row.source;
        EXPECT_EQ(t.rawKey(), row.key) << row.source;
    }
    I18NManager::setBundles({{"UI", {{"big", "Jackpot"}}}});
    EXPECT_EQ(Translation("Win {UI.big}!").get(), "Jackpot") << "the text around the braces is not shown";
    EXPECT_EQ(Translation::get("UI", "big"), "Jackpot");
    // With a space in the key the reference is not well formed, so it is shown as plain text,
    // braces included.
    EXPECT_EQ(Translation::get("UI", "a b"), "{UI.a b}");
    EXPECT_EQ(Translation("Win {UI.big}!").toString(), "Jackpot");
}

TEST_F(TranslationTest, missing_bundles_and_keys_show_their_names_and_are_looked_up_at_every_use) {
    const Translation ok("{UI.generic_ok}");
    EXPECT_EQ(ok.get(), "NB:UI.generic_ok");
    EXPECT_EQ(ok.get(), "NB:UI.generic_ok");
    // Two reads give two equal lines: the warning is not limited to the first failure.
    EXPECT_EQ(trace.lines(), std::vector<std::string>(2, "Warning: No bundle named 'UI' found for txln 'generic_ok'"));
    EXPECT_FALSE(ok.bundle());

    trace.clear();
    I18NManager::setBundles({{"UI", {{"other", "x"}, {"empty", ""}}}});
    EXPECT_EQ(ok.get(), "NK:UI.generic_ok");
    // An empty text counts as missing, just like a key that was never stored.
    EXPECT_EQ(Translation::get("UI", "empty"), "NK:UI.empty");
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"Warning: No txln named 'generic_ok' in bundle 'UI'",
                                                       "Warning: No txln named 'empty' in bundle 'UI'"}));
    // The bundle is found even though the key in it is not.
    EXPECT_EQ(ok.bundle(), I18NManager::getBundle("UI"));

    I18NManager::setBundles({{"UI", {{"generic_ok", "OK"}}}});
    EXPECT_EQ(ok.get(), "OK") << "nothing of a failed lookup is kept";

    EXPECT_EQ(Translation::forceGet("UI", "generic_ok"), "OK");
    EXPECT_EQ(Translation::forceGet("UI", "missing"), std::nullopt);
    // Only a missing key gives nullopt. A missing bundle still gives the marker text, so a result
    // does not prove that the entry exists.
    EXPECT_EQ(Translation::forceGet("Nowhere", "k"), "NB:Nowhere.k");
}

TEST_F(TranslationTest, arguments_fill_translated_texts_and_plain_texts_ignore_them) {
    I18NManager::setBundles({{"UI", {{"hello", "Hello {0} and {1}"}}}});
    const Translation hello("{UI.hello}");
    EXPECT_EQ(hello.get({Value("Ann"), Value(2)}), "Hello Ann and 2");
    EXPECT_EQ(hello.get({Value("Ann")}), "Hello Ann and ");
    const Translation::Arguments six(6, Value("x"));
    // Five arguments are still accepted, and those without a placeholder are ignored.
    EXPECT_EQ(hello.get(Translation::Arguments(5, Value("x"))), "Hello x and x");
    EXPECT_EQ(hello.get(six), "") << "more than five arguments give no text";
    // A plain text is never parsed, so its braces stay and the limit of five does not apply to it.
    EXPECT_EQ(Translation("Hi {0}").get({Value("Ann")}), "Hi {0}");
    EXPECT_EQ(Translation("Hi {0}").get(six), "Hi {0}");
}

TEST_F(TranslationTest, a_text_is_parsed_once_until_cleared_or_renamed) {
    I18NManager::setBundles({{"UI", {{"k", "one"}, {"k2", "two"}}}, {"Other", {{"k2", "other two"}}}});
    Translation t("{UI.k}");
    EXPECT_EQ(t.get(), "one");
    // This replaces the text in the bundle but leaves the form that t has already parsed.
    I18NManager::setBundles({{"UI", {{"k", "changed"}}}});
    EXPECT_EQ(t.get(), "one") << "the parsed text is kept";
    // A static call that names no object, yet t reads its text anew afterwards.
    Translation::clear();
    EXPECT_EQ(t.get(), "changed");

    t.setRawKey("k2");
    // Setting the key, the bundle name or the whole source makes the next read look up the new
    // entry, without a call to clear.
    EXPECT_EQ(t.get(), "two");
    t.setBundleName("Other");
    EXPECT_EQ(t.get(), "other two");
    t.setRaw("{UI.k}");
    EXPECT_EQ(t.get(), "changed");

    I18NManager::clearAll();
    // Once its bundle is gone, the text read just before is no longer shown.
    EXPECT_EQ(t.get(), "NB:UI.k");
    EXPECT_FALSE(I18NManager::getBundle("UI"));
}

TEST_F(TranslationTest, the_json_value_builds_the_same_translation_again) {
    struct Row {
        const char* source;
        const char* json;
    };
    // Only the reference is written out, so "Win " and "!" are lost; the bundle and key, which
    // alone decide what is shown, survive the round trip. Plain texts are written unchanged.
    for (const Row& row : {Row{"Win {UI.big}!", "{UI.big}"}, Row{"plain {x}", "plain {x}"}, Row{"", ""}}) {
        const Translation t(row.source);
        EXPECT_EQ(t.jsonValue().asString(), row.json);
        const Translation again(t.jsonValue());
        EXPECT_EQ(again.hasBundle(), t.hasBundle());
        EXPECT_EQ(again.bundleName(), t.bundleName());
        EXPECT_EQ(again.rawKey(), t.rawKey());
    }
    Translation renamed("{UI.big}");
    renamed.setRawKey("small");
    // The value is built from the current bundle and key, not from the source the object was made
    // with.
    EXPECT_EQ(renamed.jsonValue().asString(), "{UI.small}");
    EXPECT_EQ(Translation(Value(12)).get(), "12") << "a number is taken as its text";
    // A null value gives an empty plain text.
    EXPECT_EQ(Translation(Value()).get(), "");
}

TEST_F(TranslationTest, pseudo_localisation_marks_looked_up_texts_only) {
    I18NManager::setBundles({{"UI", {{"k", "Go 2!"}, {"n", "{0} / {1}"}}}});
    I18NManager::setPseudoloc(true);
    EXPECT_EQ(Translation("{UI.k}").get(), "[\u011c\u00f6 2\u00a1]");
    // The marking has to come after the filling: done first, it would turn the braces of {0} into
    // parentheses and the placeholders would be lost.
    EXPECT_EQ(Translation("{UI.n}").get({Value("ab"), Value(7)}), "[\u00e5b / 7]") << "arguments are marked too";
    // Marker texts for failed lookups and plain texts stay unmarked, so the names in them remain
    // readable.
    EXPECT_EQ(Translation("{UI.missing}").get(), "NK:UI.missing");
    EXPECT_EQ(Translation("{None.k}").get(), "NB:None.k");
    EXPECT_EQ(Translation("Go 2!").get(), "Go 2!");
}

}  // namespace
}  // namespace lumi
