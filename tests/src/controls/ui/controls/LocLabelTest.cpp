/*
 * Checks a label whose text comes from a translation key and parameters. Either may be set first,
 * and the shown text is worked out again after each change. Translations are shared through a
 * cache that a timer sweeps, and a second timer delays showing a hidden label; both run on a fake
 * clock that wait() moves. The clock, timers, bundles and cache are static, so the fixture sets
 * them up and clears them around every test.
 */
#include "controls/ui/controls/LocLabel.h"

#include <gtest/gtest.h>

#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/time/FakeClock.h"
#include "platform/trace/DebugTraceCapture.h"

namespace lumi {
namespace {

class LocLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        timers = std::make_shared<WallClockTimers>(clock);
        LocLabel::setTimers(clock, timers);
        I18NManager::setBundles({{"UI", {{"win", "You won {0} chips in {1}!"}, {"hello", "Hello"}}}});
    }
    void TearDown() override {
        LocLabel::resetTimers();
        I18NManager::reset();
        Translation::clear();
    }
    // The clock jumps the whole way before the single poll, so a timer due earlier fires only when
    // the jump is over.
    void wait(int64_t ms) {
        clock.advance(ms);
        timers->poll();
    }
    // The warning about plain texts is on by default; tests that are not about it turn it off
    // here.
    std::shared_ptr<LocLabel> quiet() {
        auto label = std::make_shared<LocLabel>();
        label->setUnlocalizedWarning(false);
        return label;
    }

    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers;
};

TEST_F(LocLabelTest, the_shown_text_follows_the_translation_and_parameters_in_either_order) {
    auto label = quiet();
    label->setData({Value(500), Value("Egypt")});
    label->setText("{UI.win}");
    EXPECT_EQ(label->text(), "You won 500 chips in Egypt!") << "data before text, as layouts give them";
    // A plain text covers the translation without dropping it, which is why the next setData()
    // brings the translated text back.
    label->setPlainText("Spinning...");
    EXPECT_EQ(label->text(), "Spinning...");
    label->setData({Value(7), Value("Rome")});
    EXPECT_EQ(label->text(), "You won 7 chips in Rome!") << "the translation comes back with the new parameters";
    // Removing the translation leaves the last text standing.
    label->setTranslation(nullptr);
    EXPECT_EQ(label->text(), "You won 7 chips in Rome!");
    label->setTranslation(std::make_shared<Translation>("{UI.hello}"));
    EXPECT_EQ(label->text(), "Hello");
}

TEST_F(LocLabelTest, missing_bundles_keys_and_too_many_parameters) {
    DebugTraceCapture trace;
    auto label = quiet();
    // UI is the only bundle, so Lobby gives the NB mark for a missing bundle, while an unknown key
    // within UI gives NK. Both keep the full key readable in the label.
    label->setText("{Lobby.title}");
    EXPECT_EQ(label->text(), "NB:Lobby.title");
    label->setText("{UI.nothing}");
    EXPECT_EQ(label->text(), "NK:UI.nothing");
    // Six parameters for a text with two places are too many, and the label shows an empty text
    // instead of a partly filled one.
    label->setData({Value(1), Value(2), Value(3), Value(4), Value(5), Value(6)});
    label->setText("{UI.win}");
    EXPECT_EQ(label->text(), "");
}

TEST_F(LocLabelTest, a_plain_text_is_reported_on_the_debug_output_unless_told_not_to) {
    DebugTraceCapture trace;
    auto label = std::make_shared<LocLabel>();
    label->setText("abc");
    label->setId("x");
    label->setText("abc");
    label->setText("{UI.hello}");
    label->setUnlocalizedWarning(false);
    label->setText("abc");
    // Two of the four texts warn: the first without an id, the second with it, although the text
    // is the same. The third is a translation key and the last comes after the warning was turned
    // off.
    ASSERT_EQ(trace.lines().size(), 2u);
    EXPECT_EQ(trace.lines()[0], "Warning: LocLabel is not localized, text is: \"abc\"");
    EXPECT_EQ(trace.lines()[1], "Warning: LocLabel [x] is not localized, text is: \"abc\"");
    EXPECT_EQ(label->text(), "abc");
}

TEST_F(LocLabelTest, a_hidden_label_shows_100_ms_after_the_last_show_call) {
    auto label = quiet();
    label->setVisible(false);
    label->setShowText("{UI.hello}");
    EXPECT_EQ(label->text(), "Hello") << "the text changes at once";
    wait(60);
    // New parameters count as a show call as well. The delay starts again at 60 ms, so at 120 ms
    // only 60 of its 100 ms have passed, after 39 more it is at 99, and the last one shows the
    // label.
    label->setShowData({Value(1), Value("Rome")});
    wait(60);
    EXPECT_FALSE(label->visible()) << "the second call started the delay again";
    wait(39);
    EXPECT_FALSE(label->visible());
    wait(1);
    EXPECT_TRUE(label->visible());

    // Visible: only the text changes.
    label->setShowPlainText("Idle");
    EXPECT_EQ(label->text(), "Idle");
    EXPECT_FALSE(label->isShowPending());

    auto other = quiet();
    other->setVisible(false);
    other->setShowTranslation(std::make_shared<Translation>("{UI.hello}"));
    // Disposed while its delay is still running, so the timer has to be cancelled or do nothing.
    other->dispose();
    wait(200);
    EXPECT_FALSE(other->visible()) << "a disposed label is never shown by the timer";
    EXPECT_EQ(timers->size(), 1u) << "only the cache's sweep is left";
}

TEST_F(LocLabelTest, labels_share_a_translation_until_it_goes_unused_for_300_s) {
    auto a = quiet();
    auto b = quiet();
    a->setText("{UI.hello}");
    wait(299000);
    // This lookup at 299 s finds the entry just in time and renews it, so its 300 s are counted
    // from here and not from the first label's lookup.
    b->setText("{UI.hello}");
    EXPECT_EQ(a->translation(), b->translation());
    const auto first = b->translation();
    wait(300000);  // sweeps run every 30 s; the entry's last lookup is now 300 s back
    EXPECT_EQ(LocLabel::cachedTranslations(), 0u);
    auto c = quiet();
    c->setText("{UI.hello}");
    // The first two labels still hold the old translation, so the new one cannot have the same
    // address by chance. Dropping an entry from the cache does not take it from the labels using
    // it.
    EXPECT_NE(c->translation(), first);
}

TEST_F(LocLabelTest, colour_and_weight_restyle_the_text) {
    auto label = quiet();
    label->setColor(0xFFD700);
    label->setBold(true);
    EXPECT_EQ(label->fontStyles()->format().color, 0xFFD700u);
    EXPECT_TRUE(label->fontStyles()->format().bold);
    EXPECT_EQ(label->getTextRenderer(), label->textRenderer());
}

TEST_F(LocLabelTest, invalidating_the_renderer_reaches_a_gradient_text_renderer_only) {
    for (bool gradient : {true, false}) {
        SCOPED_TRACE(gradient ? "gradient text" : "the kit's renderer");
        auto label = quiet();
        label->setTextRendererFactory([gradient]() -> std::shared_ptr<ui::TextRenderer> {
            if (gradient) return std::make_shared<VTGTextFieldTextRenderer>();
            return std::make_shared<ui::TextFieldTextRenderer>();
        });
        label->setPlainText("Win");
        label->validate();
        const auto renderer = label->getTextRenderer();
        ASSERT_TRUE(renderer);
        // Clears whatever flags the label's own validation left on the renderer, so that those
        // seen below come from invalidateRenderer() alone.
        renderer->validate();
        ASSERT_FALSE(renderer->isInvalid());
        label->invalidateRenderer("styles");
        // The name is turned into the one matching flag: styles are marked on the gradient
        // renderer and data is not. The kit's renderer is left untouched.
        EXPECT_EQ(renderer->isInvalid(ui::Invalidation::STYLES), gradient);
        EXPECT_FALSE(renderer->isInvalid(ui::Invalidation::DATA));
        renderer->validate();
        label->invalidateRenderer("");
        EXPECT_EQ(renderer->isInvalid(ui::Invalidation::DATA), gradient) << "no flags: all";
    }
}

}  // namespace
}  // namespace lumi
