// The animated bitmap-font renderer: lay-out of the characters, the in-, out- and idle
// animations with their counts and callbacks, finishing early, skipSameCharacter, and the
// members it does not support. The committed pixel font: 10 x 14 glyphs advancing 12 with a
// y offset of 2, lines of 18, baseline 16, size 14, kerning A-V and V-A -2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/texture/BitmapFont.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenClock.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "support/FontFixture.h"

namespace lumi {
namespace {

using R = AnimatedBitmapFontTextRenderer;

// Shared set-up for the renderer tests: a pixel font, a factory of simple fades and a clock moved
// by hand. The usual order is to set factories and callbacks, set the text, call validate() so
// that the characters are built and their animations started, then advance the clock and look at
// the result.
class AnimatedRendererTest : public ::testing::Test {
protected:
    // The clock is global and outlives the fixture, so tweens left running here would go on in the
    // next test.
    void TearDown() override { TweenClock::global().killAll(); }

    // The renderer is returned before its first validate(), so a test can still set factories that
    // apply to the first text, or validate first to have characters already standing.
    std::shared_ptr<R> renderer(const std::string& text, ui::HorizontalAlign align = ui::HorizontalAlign::Left) {
        auto r = std::make_shared<R>();
        ui::BitmapFontTextFormat format;
        format.font = font;
        format.align = align;
        r->setTextFormat(format);
        r->setText(text);
        return r;
    }

    // Each character's alpha to 0 over the seconds, linearly; the characters it was asked for
    // are written down.
    R::Factory fade(double seconds, std::vector<DisplayObject*>* asked = nullptr) {
        // The pointer to the list is captured, not the list, so the vector passed in must live as
        // long as the factory may be called.
        return [seconds, asked](const std::shared_ptr<DisplayObject>& c) -> std::shared_ptr<Animation> {
            if (asked) asked->push_back(c.get());
            // With a linear ease the alpha after t of s seconds is 1 - t/s, which lets tests read
            // progress from it: 0.25 into a 1 second fade it is 0.75.
            return TweenClock::global().to(c, seconds, TweenVars().set("alpha", 0).withEase(Ease::linear()));
        };
    }

    static void advance(double seconds) { TweenClock::global().advance(seconds); }

    // The left edge of each character in the renderer's space (its position less its pivot).
    static std::vector<double> lefts(const R& r) {
        std::vector<double> out;
        for (const auto& c : r.characters()) out.push_back(c->x() - c->pivotX());
        return out;
    }

    std::shared_ptr<BitmapFont> font = lumi::testing::pixelFont();
};

TEST_F(AnimatedRendererTest, characters_are_laid_out_line_by_line_with_kerning_spacing_and_alignment) {
    struct Row {
        const char* what;
        std::string text;
        ui::HorizontalAlign align;
        double width;  // NaN: none given
        double letterSpacing;
        double size;  // NaN: the font's own
        std::vector<double> lefts;
        double measuredWidth, measuredHeight;
    };
    // NaN never compares equal, even to itself, so the loop has to use isnan() to recognise it.
    // The size column passes NaN straight on to the format.
    const double none = std::nan("");
    // The expected numbers follow from the advance of 12. "AV" puts V at 12 - 2 = 10 and is 10 +
    // 12 = 22 wide; at size 28 the advance doubles but the kerning does not, so V is at 24 - 2 =
    // 22 and the width is 46. Centred in 60, "A" starts at (60 - 12) / 2 = 24 and "BCD" at (60 -
    // 36) / 2 = 12. The blank advances by 8, so "A B" is 12 + 8 + 12 = 32 wide.
    const std::vector<Row> rows = {
        {"two characters", "AB", ui::HorizontalAlign::Left, none, 0, none, {0, 12}, 24, 18},
        {"kerning moves the pen", "AV", ui::HorizontalAlign::Left, none, 0, none, {0, 10}, 22, 18},
        {"kerning is not scaled", "AV", ui::HorizontalAlign::Left, none, 0, 28, {0, 22}, 46, 36},
        {"trailing spacing is not part of the width", "AB", ui::HorizontalAlign::Left, none, 3, none, {0, 15}, 27, 18},
        {"a line is never narrower than 0", "\nA", ui::HorizontalAlign::Left, none, 5, none, {0}, 12, 36},
        {"centred about 0 without a width", "AB", ui::HorizontalAlign::Center, none, 0, none, {-12, 0}, 24, 18},
        {"right within the given width", "AB", ui::HorizontalAlign::Right, 100, 0, none, {76, 88}, 24, 18},
        {"centred line by line", "A\nBCD", ui::HorizontalAlign::Center, 60, 0, none, {24, 12, 24, 36}, 36, 36},
        {"a code without a glyph takes no room", "A~\tB", ui::HorizontalAlign::Left, none, 0, none, {0, 12}, 24, 18},
        {"a blank is a character", "A B", ui::HorizontalAlign::Left, none, 0, none, {0, 12, 20}, 32, 18},
        {"CR LF makes an empty line between", "A\r\nB", ui::HorizontalAlign::Left, none, 0, none, {0, 0}, 12, 54},
        {"justify moves nothing", "AB", ui::HorizontalAlign::Justify, 100, 0, none, {0, 12}, 24, 18},
        {"no glyph at all: 0 wide", "~", ui::HorizontalAlign::Left, none, 0, none, {}, 0, 18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto r = renderer(row.text, row.align);
        ui::BitmapFontTextFormat format = *r->textFormat();
        format.letterSpacing = row.letterSpacing;
        format.size = row.size;
        r->setTextFormat(format);
        if (!std::isnan(row.width)) r->setWidth(row.width);
        // Measuring comes before validate() on purpose: the size has to be right although no
        // character has been laid out yet.
        const Point measured = r->measureText();
        r->validate();
        EXPECT_EQ(lefts(*r), row.lefts);
        EXPECT_DOUBLE_EQ(measured.x, row.measuredWidth);
        EXPECT_DOUBLE_EQ(measured.y, row.measuredHeight);
        // A given width need not match the text, so the actual width is compared with the measured
        // one only where none was set.
        if (std::isnan(row.width)) {
            EXPECT_DOUBLE_EQ(r->actualWidth(), row.measuredWidth);
        }
        EXPECT_DOUBLE_EQ(r->actualHeight(), row.measuredHeight);
    }
    auto unkerned = renderer("AV");
    ui::BitmapFontTextFormat format = *unkerned->textFormat();
    format.isKerningEnabled = false;
    unkerned->setTextFormat(format);
    unkerned->validate();
    EXPECT_EQ(lefts(*unkerned), (std::vector<double>{0, 12})) << "kerning off";
}

TEST_F(AnimatedRendererTest, the_disabled_format_shows_only_while_the_renderer_is_disabled) {
    auto r = renderer("A");
    // Starting from a copy of the normal format leaves the colour as the only difference, so the
    // tint alone shows which format was used.
    ui::BitmapFontTextFormat disabled = *r->textFormat();
    disabled.color = 0x808080;
    r->setDisabledTextFormat(disabled);
    r->validate();
    // The cast to a reference throws if the character is not an Image, which fails the test
    // instead of reading through a null pointer.
    EXPECT_EQ(dynamic_cast<Image&>(*r->characters()[0]).color(), 0xFFFFFFu);
    r->setIsEnabled(false);
    r->validate();
    EXPECT_EQ(dynamic_cast<Image&>(*r->characters()[0]).color(), 0x808080u);
}

TEST_F(AnimatedRendererTest, each_character_is_an_image_of_its_glyph_pivoted_tinted_and_smoothed_as_set) {
    // The A stands on the second line so that its y includes a line height. Size 28 over the
    // font's 14 gives scale 2, hence a line of 36, a y offset of 4 and a glyph of 20 x 28. The
    // pivot is 0.25 * 20 = 5 across and, with the vertical fraction left unset, half of 28 = 14
    // down, so y is 36 + 4 + 14 = 54.
    auto r = renderer("CR\nA");
    ui::BitmapFontTextFormat format = *r->textFormat();
    format.size = 28;
    format.color = 0x336699;
    r->setTextFormat(format);
    r->setSmoothing("none");
    r->setCharPivotX(0.25);
    r->validate();
    ASSERT_EQ(r->characters().size(), 3u);
    auto* last = dynamic_cast<Image*>(r->characters()[2].get());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->texture(), font->glyph('A')->texture);
    EXPECT_DOUBLE_EQ(last->scaleX(), 2);
    EXPECT_EQ(last->color(), 0x336699u);
    EXPECT_FALSE(last->smoothing());
    // Its scaled size (20 x 28) times the pivot fractions, placed at pen + pivot.
    EXPECT_DOUBLE_EQ(last->pivotX(), 5);
    EXPECT_DOUBLE_EQ(last->pivotY(), 14);
    EXPECT_DOUBLE_EQ(last->x(), 0 + 5);
    EXPECT_DOUBLE_EQ(last->y(), 36 + 4 + 14);
    EXPECT_EQ(r->getChildIndex(last), 2) << "topmost";
    EXPECT_DOUBLE_EQ(r->baseline(), 32) << "16 at scale 2";
}

TEST_F(AnimatedRendererTest, a_change_sends_the_old_characters_out_and_brings_the_new_ones_in_then_idles) {
    auto r = renderer("AB");
    std::vector<std::string> calls;
    std::vector<DisplayObject*> idled;
    r->setAnimateInCompleteCallback([&] { calls.push_back("in"); });
    r->setAnimateOutCompleteCallback([&] { calls.push_back("out"); });
    r->setAnimateCompleteCallback([&] { calls.push_back("complete"); });
    r->setInAnimationFactory(fade(0.5));
    r->setOutAnimationFactory(fade(1));
    r->setIdleAnimationFactory(fade(10, &idled));
    // With 0.5 second fades the first character ends at 0.5 and the second at 0.6. The checks at
    // 0.55 and 0.65 lie on either side of that last end, because the in-callback waits for the
    // whole group.
    r->setInStagger(0.1);
    r->validate();
    EXPECT_TRUE(r->isAnimating());
    // This has to be a copy: the renderer replaces its own list at the next text, and the shared
    // pointers held here keep the old characters alive for the parent check at the end.
    const auto first = r->characters();
    advance(0.55);
    EXPECT_EQ(calls, std::vector<std::string>{}) << "the second starts 0.1 later";
    EXPECT_TRUE(idled.empty());
    advance(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "complete"})) << "nothing went out";
    EXPECT_EQ(idled.size(), 2u) << "the idle animation after the last in-animation";
    EXPECT_FALSE(r->isAnimating());

    // The same text again: out and in once more; the old characters leave when theirs end.
    calls.clear();
    r->setText("AB");
    r->validate();
    // Two characters going out and two coming in are children together until the out-animations
    // end.
    EXPECT_EQ(r->numChildren(), 4);
    EXPECT_NE(r->characters()[0], first[0]);
    // At 0.7 the new characters are in (0.6) while the 1 second out-animations still run; the next
    // step brings the time to 1.05 and ends those too. The complete callback has to wait for the
    // later group.
    advance(0.7);
    EXPECT_EQ(calls, std::vector<std::string>{"in"}) << "the out-animations still run";
    EXPECT_EQ(idled.size(), 4u);
    advance(0.35);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out", "complete"}));
    EXPECT_EQ(r->numChildren(), 2) << "the old characters are gone";
    EXPECT_FALSE(first[0]->parent());
}

TEST_F(AnimatedRendererTest, a_negative_stagger_starts_with_the_last_character) {
    auto r = renderer("ABC");
    std::vector<DisplayObject*> order;
    r->setInAnimationFactory(fade(1, &order));
    // With a stagger of -0.5 the start times are 0 for C, 0.5 for B and 1 for A. At 0.25 only C
    // has moved, to 0.75; at 0.75 B has run for 0.25 and A has not begun.
    r->setInStagger(-0.5);
    r->validate();
    advance(0.25);
    const auto& c = r->characters();
    EXPECT_NEAR(c[2]->alpha(), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(c[1]->alpha(), 1) << "starts at 0.5";
    EXPECT_DOUBLE_EQ(c[0]->alpha(), 1) << "starts at 1";
    advance(0.5);
    EXPECT_NEAR(c[1]->alpha(), 0.75, 1e-9);
    EXPECT_NEAR(c[0]->alpha(), 1, 1e-9);
}

TEST_F(AnimatedRendererTest, without_an_in_animation_there_is_no_idle_and_the_complete_callback_follows_the_outs) {
    struct Row {
        const char* what;
        bool out;
        std::vector<std::string> calls;
    };
    // With only an out-animation, the complete callback still follows the end of the outs. With
    // neither, nothing runs and no callback fires, not even the complete one.
    for (const Row& row : std::vector<Row>{{"out only", true, {"out", "complete"}}, {"neither", false, {}}}) {
        SCOPED_TRACE(row.what);
        auto r = renderer("AB");
        std::vector<std::string> calls;
        std::vector<DisplayObject*> idled;
        r->setAnimateInCompleteCallback([&] { calls.push_back("in"); });
        r->setAnimateOutCompleteCallback([&] { calls.push_back("out"); });
        r->setAnimateCompleteCallback([&] { calls.push_back("complete"); });
        if (row.out) r->setOutAnimationFactory(fade(0.5));
        r->setIdleAnimationFactory(fade(1, &idled));
        // The first text has no predecessor to send out, so it is the change to "CD" that
        // exercises the out-animation.
        r->validate();
        r->setText("CD");
        r->validate();
        advance(0.6);
        EXPECT_EQ(calls, row.calls);
        EXPECT_TRUE(idled.empty());
        EXPECT_EQ(r->numChildren(), 2);
        // TearDown runs once after the whole test, so each row has to clear the global clock
        // itself.
        TweenClock::global().killAll();
    }
}

TEST_F(AnimatedRendererTest, a_change_while_animations_run_completes_them_first_and_fires_the_callbacks_once) {
    auto r = renderer("AB");
    std::vector<std::string> calls;
    r->setAnimateInCompleteCallback([&] { calls.push_back("in"); });
    r->setAnimateOutCompleteCallback([&] { calls.push_back("out"); });
    r->setAnimateCompleteCallback([&] { calls.push_back("complete"); });
    r->setInAnimationFactory(fade(1));
    r->setOutAnimationFactory(fade(1));
    r->validate();
    // "AB" is brought fully in and the calls are cleared, so what is recorded from here on belongs
    // to the later changes.
    advance(1.1);
    calls.clear();
    r->setText("CD");
    r->validate();
    advance(0.25);
    // The outgoing characters come before the incoming ones among the children, so the first two
    // are A and B. They are copied because the next change removes them from the renderer.
    const auto old = std::vector<std::shared_ptr<DisplayObject>>(r->children().begin(), r->children().begin() + 2);
    const auto shown = r->characters();
    r->setText("EF");
    r->validate();
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out", "complete"})) << "once each, before the new text";
    // The fade ends at alpha 0, so 0 shows that the in-animation was carried to its end; being
    // stopped where it was, at 0.25, would have left 0.75.
    for (const auto& c : shown) EXPECT_DOUBLE_EQ(c->alpha(), 0) << "the in-animations at their end";
    for (const auto& c : old) EXPECT_FALSE(c->parent()) << "the old characters went out at once";
    EXPECT_EQ(r->numChildren(), 4) << "CD going out, EF coming in";
    calls.clear();
    advance(1.1);
    // Both groups last 1 second and end within the same advance, so the check fixes the number of
    // calls and that the complete callback comes last, but not the order of the other two.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "complete") << "after both groups";
}

TEST_F(AnimatedRendererTest, a_change_during_a_single_in_animation_completes_it_with_both_callbacks) {
    auto r = renderer("A");
    std::vector<std::string> calls;
    r->setAnimateInCompleteCallback([&] { calls.push_back("in"); });
    r->setAnimateCompleteCallback([&] { calls.push_back("complete"); });
    r->setInAnimationFactory(fade(1));
    r->validate();
    // This is the first text, so nothing is going out and the out-callback has no part. The change
    // at 0.25 has to finish the lone animation itself, without the clock reaching 1.
    advance(0.25);
    r->setText("B");
    r->validate();
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "complete"}));
}

TEST_F(AnimatedRendererTest, skip_same_character_keeps_unchanged_characters_shown_and_still) {
    // Both cases are needed because a replaced character leaves in two ways: after its
    // out-animation, or without one. In both the kept ones must stay children of the renderer.
    for (bool withOut : {true, false}) {
        SCOPED_TRACE(withOut ? "with an out-animation" : "without one");
        auto r = renderer("120");
        r->setSkipSameCharacter(true);
        std::vector<DisplayObject*> ins, outs;
        r->setInAnimationFactory(fade(0.5, &ins));
        if (withOut) r->setOutAnimationFactory(fade(0.5, &outs));
        r->validate();
        advance(0.6);
        // A copy of the old list is compared with a reference to the current one. From "120" to
        // "150" only index 1 differs, so indexes 0 and 2 must hold the very same objects and the
        // factories may be asked for index 1 alone.
        const auto before = r->characters();
        ins.clear();
        r->setText("150");
        r->validate();
        const auto& after = r->characters();
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[2], before[2]);
        EXPECT_NE(after[1], before[1]);
        EXPECT_EQ(ins, std::vector<DisplayObject*>{after[1].get()});
        if (withOut) {
            EXPECT_EQ(outs, std::vector<DisplayObject*>{before[1].get()});
        }
        advance(0.6);
        EXPECT_EQ(r->numChildren(), 3);
        EXPECT_EQ(after[0]->parentPointer(), r.get());
        EXPECT_EQ(after[2]->parentPointer(), r.get());
        EXPECT_FALSE(before[1]->parent());
        TweenClock::global().killAll();
    }
}

TEST_F(AnimatedRendererTest, a_character_carried_over_leaves_its_idle_pose_behind) {
    auto r = renderer("12");
    r->setSkipSameCharacter(true);
    r->setInAnimationFactory([](const std::shared_ptr<DisplayObject>& c) -> std::shared_ptr<Animation> {
        return TweenClock::global().to(c, 0.1, TweenVars().set("rotation", 0));
    });
    // The idle animation repeats without end and swings back and forth, so it never comes to rest
    // by itself. The pose has to be undone when the character is carried over.
    r->setIdleAnimationFactory([](const std::shared_ptr<DisplayObject>& c) -> std::shared_ptr<Animation> {
        TweenVars vars;
        vars.set("scaleY", 0.5).set("rotation", 0.3);
        vars.repeat = -1;
        vars.yoyo = true;
        return TweenClock::global().to(c, 1, vars.withEase(Ease::linear()));
    });
    r->validate();
    // Two steps are taken because the idle animations start only once the in-animations have
    // completed: the first finishes the 0.1 second in-animation, the second moves the idle one.
    advance(0.2);
    advance(0.4);
    const auto kept = r->characters()[0];
    EXPECT_LT(kept->scaleY(), 1) << "idling";
    r->setText("13");
    r->validate();
    EXPECT_EQ(r->characters()[0], kept);
    EXPECT_DOUBLE_EQ(kept->scaleY(), 1);
    EXPECT_DOUBLE_EQ(kept->rotation(), 0);
    // Half of the new 0.1 second in-animation has passed, so the idle animation must not have
    // begun to squash the character again.
    advance(0.05);
    EXPECT_DOUBLE_EQ(kept->scaleY(), 1) << "still until the new in-animations have completed";
}

TEST_F(AnimatedRendererTest, a_template_is_copied_onto_each_character_and_a_hooked_handler_keeps_the_chain) {
    auto r = renderer("AB");
    auto dummy = std::make_shared<Sprite>();
    TweenVars vars;
    vars.set("alpha", 0.5);
    // The template is paused so that the global clock does not run it on the dummy; the copies
    // have to be unpaused to play.
    vars.paused = true;
    auto tmpl = TweenClock::global().to(dummy, 0.5, vars);
    r->setInAnimationTemplate(tmpl);
    // Out-animations with completion handlers of their own, one of them handed out twice.
    std::vector<std::string> own;
    std::shared_ptr<Animation> twice;
    r->setOutAnimationFactory([&](const std::shared_ptr<DisplayObject>& c) -> std::shared_ptr<Animation> {
        // Once a tween has been stored it is returned for later characters as well, so the
        // renderer gets the same animation for both A and B.
        if (twice) return twice;
        auto made = TweenClock::global().to(c, 0.5, TweenVars().set("y", 3));
        // The handler is set before the renderer receives the animation. The renderer needs the
        // completion event for its own count, so it has to call this handler on, with the argument
        // "mine" it was registered with.
        made->setCallback(TweenEvent::Complete, [&own](Animation&, const ValueList& p) { own.emplace_back(p.at(0).asString().value_or("")); },
                          ValueList{Value("mine")});
        if (c->name() == "twice") twice = made;
        return made;
    });
    bool inDone = false;
    r->setAnimateInCompleteCallback([&] { inDone = true; });
    r->validate();
    advance(0.6);
    EXPECT_TRUE(inDone) << "copies, unpaused";
    for (const auto& c : r->characters()) EXPECT_DOUBLE_EQ(c->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(dummy->alpha(), 1) << "the template itself stays";
    // The name is what makes the factory store its tween, so it must be set before the next text
    // is validated. The first character is chosen so that the second is handed the same tween.
    r->characters()[0]->setName("twice");
    bool outDone = false;
    r->setAnimateOutCompleteCallback([&] { outDone = true; });
    r->setText("C");
    r->validate();
    advance(0.6);
    EXPECT_TRUE(outDone) << "one animation for two characters counts once";
    EXPECT_EQ(own, std::vector<std::string>{"mine"}) << "the animation's own handler with its own arguments, once";
    EXPECT_EQ(r->numChildren(), 2) << "the character of the index hooked last has gone";
}

TEST_F(AnimatedRendererTest, a_factory_that_makes_no_animation_drops_its_step) {
    auto r = renderer("AB");
    // The first text is shown before the factories are set, so the call counter starts at 0 with
    // the change to "CD".
    r->validate();
    const auto old = r->characters();
    int made = 0;
    std::vector<std::shared_ptr<Animation>> animations;
    auto failing = [&](const std::shared_ptr<DisplayObject>& c) -> std::shared_ptr<Animation> {
        // One counter serves both factories: call 0 makes an out-animation, call 1 fails, call 2
        // makes an in-animation and call 3 fails. Each step therefore fails at its second
        // character, after a first animation has been made that must be killed.
        if (made++ % 2 == 1) return nullptr;
        // A from-tween starts the character at alpha 0. Killing it alone could leave the character
        // hidden, which is why the alpha of 1 is checked below.
        animations.push_back(TweenClock::global().from(c, 1, TweenVars().set("alpha", 0)));
        return animations.back();
    };
    r->setOutAnimationFactory(failing);
    r->setInAnimationFactory(failing);
    bool complete = false;
    r->setAnimateCompleteCallback([&] { complete = true; });
    DebugTraceCapture trace;
    auto reporter = RecordingErrorReporter::install();
    r->setText("CD");
    r->validate();
    // The recording reporter is taken down as soon as the change has been validated; the reports
    // stay readable through the local pointer.
    ErrorReporting::setCurrent(nullptr);
    ASSERT_EQ(reporter->reports.size(), 2u);
    EXPECT_EQ(reporter->reports[0].name, "Character animation missing");
    EXPECT_EQ(reporter->reports[0].details, R"({"kind":"out","character":1})");
    EXPECT_FALSE(r->isAnimating()) << "both steps count 0";
    EXPECT_EQ(r->numChildren(), 2) << "the old characters went at once";
    for (const auto& c : old) EXPECT_FALSE(c->parent());
    for (const auto& a : animations) EXPECT_TRUE(a->killed());
    for (const auto& c : r->characters()) EXPECT_DOUBLE_EQ(c->alpha(), 1) << "shown, not left half faded";
    EXPECT_TRUE(trace.contains("no out animation")) << trace.text();
    EXPECT_TRUE(trace.contains("no in animation")) << trace.text();
    // This is longer than the 1 second the animations would have taken, so a callback merely
    // delayed would show up as well.
    advance(1.5);
    EXPECT_FALSE(complete);
}

TEST_F(AnimatedRendererTest, force_draw_shows_the_text_at_once_without_animations) {
    auto r = renderer("AB");
    std::vector<DisplayObject*> idled;
    r->setInAnimationFactory(fade(1));
    r->setOutAnimationFactory(fade(1));
    r->setIdleAnimationFactory(fade(1, &idled));
    r->validate();
    r->setText("CDE");
    // forceDraw() is called in place of validate() while the in-animations of "AB" still run. It
    // has to end those, drop the old characters at once and clear the invalid state itself.
    r->forceDraw();
    EXPECT_FALSE(r->isAnimating());
    EXPECT_EQ(r->numChildren(), 3);
    EXPECT_FALSE(r->isInvalid());
    for (const auto& c : r->characters()) EXPECT_DOUBLE_EQ(c->alpha(), 1);
    // The time runs past every duration set here, so an idle animation queued for later would have
    // been asked for by now.
    advance(2);
    EXPECT_TRUE(idled.empty());
    EXPECT_EQ(r->numChildren(), 3);
}

TEST_F(AnimatedRendererTest, without_a_format_or_text_nothing_shows_and_the_old_characters_still_go_out) {
    auto none = std::make_shared<R>();
    EXPECT_EQ(none->measureText().x, 0);
    EXPECT_EQ(none->measureText().y, 0);
    EXPECT_EQ(none->baseline(), 0);
    none->setText("AB");
    EXPECT_EQ(none->measureText().x, 0);
    // An empty text has no height, whereas a text whose only code has no glyph still counts as one
    // line of 18 in the lay-out table.
    EXPECT_EQ(renderer("")->measureText().y, 0) << "no text";

    auto r = renderer("AB");
    r->setOutAnimationFactory(fade(0.5));
    r->validate();
    // Taking the format away leaves nothing to lay out, so the size is 0 at once, yet A and B
    // remain children until their 0.5 second out-animation ends.
    r->setTextFormat(std::nullopt);
    r->validate();
    EXPECT_EQ(r->actualWidth(), 0);
    EXPECT_EQ(r->actualHeight(), 0);
    EXPECT_TRUE(r->characters().empty());
    EXPECT_EQ(r->numChildren(), 2);
    advance(0.6);
    EXPECT_EQ(r->numChildren(), 0);
}

TEST_F(AnimatedRendererTest, a_setting_given_its_current_value_lays_nothing_out) {
    auto r = renderer("AB");
    r->validate();
    // The format is an equal copy, not the same object, so the setter has to compare by value.
    // Each check starts from a validated renderer, so the flag shows the effect of the setters
    // called since.
    r->setTextFormat(*r->textFormat());
    r->setSmoothing("bilinear");
    EXPECT_FALSE(r->isInvalid());
    r->setSmoothing("none");
    EXPECT_TRUE(r->isInvalid());
    r->validate();
    // An equal text still invalidates, which is what lets the same text be sent out and brought in
    // again.
    r->setText("AB");
    EXPECT_TRUE(r->isInvalid()) << "a text is never compared";
}

TEST_F(AnimatedRendererTest, the_unsupported_members_answer_nothing_and_say_so) {
    auto r = renderer("AB");
    DebugTraceCapture trace;
    // The whole trace is compared, so each of the five calls must write exactly one line, in this
    // order. A further call between them would break the expected list.
    EXPECT_FALSE(r->stateContext());
    r->setStateContext(std::make_shared<R>());
    EXPECT_EQ(r->numLines(), 0);
    EXPECT_FALSE(r->fontStyles());
    r->setFontStyles(std::make_shared<ui::FontStylesSet>());
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "[ERROR] AnimatedBitmapFontTextRenderer get stateContext() is not implemented!",
                                 "[ERROR] AnimatedBitmapFontTextRenderer set stateContext() is not implemented!",
                                 "[ERROR] AnimatedBitmapFontTextRenderer numLines() is not implemented!",
                                 "[ERROR] AnimatedBitmapFontTextRenderer get fontStyles() is not implemented!",
                                 "[ERROR] AnimatedBitmapFontTextRenderer set fontStyles() is not implemented!"}));
}

TEST_F(AnimatedRendererTest, hit_testing_uses_the_rectangle_and_a_disposed_renderer_stops_its_animations) {
    auto r = renderer("A B");
    r->validate();
    // The blank covers 12 to 20 and the text ends at 32, so x = 15 hits where no glyph is drawn
    // and x = 40 lies outside.
    EXPECT_EQ(r->hitTest({15, 5}), r) << "over the blank";
    EXPECT_FALSE(r->hitTest({40, 5}));
    r->setInAnimationFactory(fade(1));
    r->setText("CD");
    r->validate();
    // The copied list keeps the characters alive after dispose(), so their alpha can still be
    // read.
    const auto shown = r->characters();
    r->dispose();
    // No time passed before dispose(), so the alpha is still 1; a fade that went on would stand at
    // 0.5 here.
    advance(0.5);
    for (const auto& c : shown) EXPECT_DOUBLE_EQ(c->alpha(), 1);
}

}  // namespace
}  // namespace lumi
