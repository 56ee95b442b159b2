// The animated label: its one renderer, texts, fonts by name on a zero-delay timer, shrink to
// fit, clipping, definitions made into each character's animations; layouts create it by
// name, and screens, sub-views and mediators find it (and the layout group) by kind.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/animations/AnimationTween.h"
#include "controls/layout/extensions/LayoutGroup.h"
#include "controls/ui/controls/AnimatedLabel.h"
#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"
#include "controls/util/ControlsClasses.h"
#include "platform/display/Quad.h"
#include "platform/inject/Injector.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/BitmapFont.h"
#include "platform/time/FakeClock.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/LayoutGroup.h"
#include "screen/context/ScreenClasses.h"
#include "screen/mediator/BaseLayoutViewMediator.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LayoutSubView.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "support/FontFixture.h"

namespace lumi {
namespace {

// AnimatedLabel reads its fonts and timers from class-wide services, so the fixture installs its
// own before each test and takes them away after it. The timers run on a fake clock that no test
// here moves: a zero-delay timer is due at once and fires at the next poll(), which lets a test
// look at the label before and after it.
class AnimatedLabelTest : public ::testing::Test {
protected:
    void SetUp() override { AnimatedLabel::setServices(fonts, timers); }
    // The error reporter, the label services and the global tween clock are shared by the whole
    // process. Clearing them keeps a reporter installed by one test, or a tween it left running,
    // from reaching the next one.
    void TearDown() override {
        ErrorReporting::setCurrent(nullptr);
        AnimatedLabel::resetServices();
        TweenClock::global().killAll();
    }

    // A label of the pixel font (taken at once: the timers are polled).
    std::shared_ptr<AnimatedLabel> label(const std::string& text) {
        auto l = std::make_shared<AnimatedLabel>();
        l->setFontName("PixelFont");
        // Naming the font only starts the timer; without this poll the renderer would still have
        // no text format when the test validates.
        timers->poll();
        l->setText(text);
        return l;
    }

    // The parse result is used without looking for an error, so the literal must be valid JSON.
    // Whether it describes a usable tween is a separate matter, and some tests pass one that does
    // not.
    static std::shared_ptr<AnimationTween> definition(const char* json) {
        return std::make_shared<AnimationTween>(json::parse(json).value);
    }

    // The renderer must already have its text format, because the pointer is followed unchecked;
    // label() sees to that by polling the timers. A result of NaN means the font's own size.
    static double formatSize(AnimatedLabel& l) { return l.textRenderer()->textFormat()->size; }

    std::shared_ptr<BitmapFontRegistry> fonts = lumi::testing::pixelFontRegistry();
    // Declared before the timers, which are constructed from it: members are built in this order
    // and destroyed in reverse.
    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
};

TEST_F(AnimatedLabelTest, the_label_makes_one_renderer_and_hands_out_that_one) {
    auto l = label("AB");
    // Asked for before the first validate(), so the renderer has to exist already, and validation
    // has to place this very object instead of making a second one.
    const auto first = l->textRenderer();
    ASSERT_TRUE(first);
    l->validate();
    EXPECT_EQ(l->textRenderer(), first);
    EXPECT_EQ(first->parentPointer(), l.get()) << "the kit label placed that renderer";
    EXPECT_EQ(first->characters().size(), 2u);
    // Setting a text, even the same one, must lay out anew inside the existing renderer and not
    // replace it.
    l->setText("AB");
    l->validate();
    EXPECT_EQ(l->textRenderer(), first);
    EXPECT_FALSE(l->styleClass().resolve()) << "no theme styles while none is set for the class";
}

TEST_F(AnimatedLabelTest, every_text_is_laid_out_again_and_an_empty_one_shows_a_blank) {
    auto l = label("AB");
    std::vector<DisplayObject*> ins;
    l->setInAnimationTemplate(definition(R"({"tweenType": "motion.Tween", "duration": 0.5, "from": {"alpha": 0}})"));
    l->setInStagger(0.25);
    l->validate();
    const auto renderer = l->textRenderer();
    EXPECT_TRUE(renderer->isAnimating());
    EXPECT_DOUBLE_EQ(renderer->inStagger(), 0.25);
    // The second character starts 0.25 s after the first and its tween takes 0.5 s, so both are
    // done at 0.75 s and one second is enough.
    TweenClock::global().advance(1);
    EXPECT_FALSE(renderer->isAnimating());
    l->setText("AB");
    l->validate();
    EXPECT_TRUE(renderer->isAnimating()) << "the same text animates again";
    // An empty text is stored as a single space, so the renderer still has one character to lay
    // out. That character replaces A and B, hence one entry in characters() and one child.
    l->setText("");
    EXPECT_EQ(l->text(), " ");
    l->validate();
    ASSERT_EQ(renderer->characters().size(), 1u);
    EXPECT_EQ(renderer->numChildren(), 1) << "without an out-animation the old characters go at once";
}

TEST_F(AnimatedLabelTest, fonts_are_taken_by_name_on_a_zero_delay_timer) {
    auto l = std::make_shared<AnimatedLabel>();
    l->setText("AB");
    l->validate();
    // Neither an unregistered name nor a missing one sets a font, and fontName() then gives an
    // empty string.
    l->setFontName("Missing");
    l->setFontName(std::nullopt);
    EXPECT_FALSE(l->font());
    EXPECT_EQ(l->fontName(), "");
    l->setFontName("PixelFont");
    // font() answers with the new font straight away, while the renderer has no format until the
    // timer has fired; a validate() in between does not hurry it.
    EXPECT_EQ(l->font(), fonts->find("PixelFont"));
    l->validate();
    EXPECT_FALSE(l->textRenderer()->textFormat()) << "not before the timer";
    timers->poll();
    l->validate();
    ASSERT_TRUE(l->textRenderer()->textFormat()) << "taken on the timer";
    // Colour and alignment end up in the same text format as the font, so one validate() after
    // both setters is enough to see them together.
    l->setColor(0x123456);
    l->setAlign("right");
    l->validate();
    const auto format = l->textRenderer()->textFormat();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->font, fonts->find("PixelFont"));
    EXPECT_TRUE(std::isnan(format->size));
    EXPECT_EQ(format->color, 0x123456u);
    EXPECT_EQ(format->align, ui::HorizontalAlign::Right);
    l->setFontName("Missing");
    EXPECT_EQ(l->fontName(), "PixelFont") << "an unregistered name changes nothing";

    std::weak_ptr<AnimatedLabel> gone = l;
    // Starts the timer again, and the label is released before the poll. If the pending callback
    // owned the label, the weak pointer would not have expired; as it does not, the poll must also
    // cope with the label being gone.
    l->setFont(fonts->find("PixelFont"));
    l.reset();
    timers->poll();
    EXPECT_TRUE(gone.expired()) << "a pending font keeps nothing alive";
}

TEST_F(AnimatedLabelTest, shrink_to_fit_takes_a_size_at_a_time_down_to_4_within_the_given_width) {
    struct Row {
        const char* what;
        double width;  // NaN: none given
        double scale;
        double size;   // NaN: the font's own
    };
    const double none = std::nan("");
    // "ABCDE" is 60 wide at the font's size 14, so 60 x size / 14 at another.
    const std::vector<Row> rows = {
        {"fits as it is", 60, 1, none},
        {"one size smaller", 59, 1, 13},
        {"down to what fits", 30, 1, 7},
        {"the label's scale counts", 30, 2, 7},
        {"never below 4", 10, 1, 4},
        {"no given width: not shrunk", none, 1, none},
    };
    // Worked through: at width 59 size 14 needs 60 and is too wide, while 13 needs about 55.7 and
    // fits. At width 30 size 8 needs about 34.3 and 7 needs exactly 30, so an exact fit counts. At
    // width 10 even size 4 needs about 17.1, but the search stops there and the text stays wider
    // than the label.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto l = label("ABCDE");
        l->setScaleX(row.scale);
        // The width is set in scaled units, so it is multiplied by the scale here and the label
        // has to divide it back: the row with scale 2 sets 60, which leaves 30 for the text and
        // gives size 7, as in the unscaled row. Without a given width there is nothing to shrink
        // to.
        if (!std::isnan(row.width)) l->setWidth(row.width * row.scale);
        l->setShrinkToFit(true);
        l->validate();
        const double size = formatSize(*l);
        if (std::isnan(row.size)) {
            EXPECT_TRUE(std::isnan(size)) << size;
        } else {
            EXPECT_DOUBLE_EQ(size, row.size);
        }
        EXPECT_DOUBLE_EQ(l->actualHeight(), 0) << "the label's size never follows its text";
    }
    auto l = label("ABCDE");
    l->setWidth(30);
    l->setShrinkToFit(true);
    l->validate();
    // No validate() follows on purpose: the size has to be NaN again as soon as the flag is
    // cleared.
    l->setShrinkToFit(false);
    EXPECT_TRUE(std::isnan(formatSize(*l))) << "a set size is unset again, at once";
}

TEST_F(AnimatedLabelTest, clip_masks_the_renderer_with_the_labels_rectangle_and_follows_its_size) {
    auto l = label("AB");
    l->setClip(true);
    l->validate();
    EXPECT_FALSE(l->textRenderer()->mask()) << "no mask without a size";
    l->setSize(40, 20);
    l->validate();
    // The mask is fetched again after every change of size, so the test holds whether the label
    // resizes its quad or puts a new one in place.
    auto mask = std::dynamic_pointer_cast<Quad>(l->textRenderer()->mask());
    ASSERT_TRUE(mask);
    EXPECT_DOUBLE_EQ(mask->rectWidth(), 40);
    EXPECT_DOUBLE_EQ(mask->rectHeight(), 20);
    l->setSize(50, 20);
    l->validate();
    mask = std::dynamic_pointer_cast<Quad>(l->textRenderer()->mask());
    ASSERT_TRUE(mask);
    EXPECT_DOUBLE_EQ(mask->rectWidth(), 50);
    // The mask has to shrink as well as grow, here from 50 wide to 1.
    l->setSize(1, 1);
    l->validate();
    mask = std::dynamic_pointer_cast<Quad>(l->textRenderer()->mask());
    ASSERT_TRUE(mask);
    EXPECT_DOUBLE_EQ(mask->rectWidth(), 1);
    l->setClip(false);
    l->validate();
    EXPECT_FALSE(l->textRenderer()->mask());
}

TEST_F(AnimatedLabelTest, definitions_become_each_characters_animations_and_a_bad_one_makes_none) {
    auto l = label("AB");
    l->setOutAnimationTemplate(definition(R"({"tweenType": "motion.Tween", "duration": 0.5, "to": {"alpha": 0}})"));
    l->setIdleAnimationTemplate(definition(R"({"tweenType": "motion.Tween", "duration": 0.5, "to": {"y": 50}})"));
    // The label now has an out- and an idle animation but none for coming in. The idle one follows
    // the in-animation, so the first text stands still.
    l->validate();
    const auto renderer = l->textRenderer();
    EXPECT_FALSE(renderer->isAnimating()) << "no in-animation: no idle either";
    l->setText("CD");
    l->validate();
    // What moves now is the old text: A and B play their 0.5 s out-animation while C and D are
    // already in place.
    EXPECT_TRUE(renderer->isAnimating());
    // Clearing the template takes the factory away from the renderer at once, with no validate()
    // needed.
    l->setOutAnimationTemplate(nullptr);
    EXPECT_FALSE(renderer->outAnimationFactory());
    // The definition parses, but its target names nothing the character has, so it fails only when
    // an animation is to be made from it.
    l->setInAnimationTemplate(
        definition(R"({"tweenType": "motion.Tween", "target": "nowhere", "duration": 0.5, "to": {"alpha": 0}})"));
    // Lets the out-animations of A and B end, so that they are no longer children when the next
    // text is counted.
    TweenClock::global().advance(1);
    auto reporter = RecordingErrorReporter::install();
    DebugTraceCapture trace;
    l->setText("EF");
    l->validate();
    // E and F both go without their animation, yet one report is expected for the text and not one
    // for each character.
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].name, "Character animation missing");
    EXPECT_FALSE(renderer->isAnimating()) << "a definition that cannot make an animation makes none";
    // Just E and F: with the out-animation cleared, C and D are removed as soon as they are
    // replaced.
    EXPECT_EQ(renderer->numChildren(), 2);
}

TEST_F(AnimatedLabelTest, layouts_create_the_label_the_renderer_and_the_group_by_name) {
    auto reporter = RecordingErrorReporter::install();
    ReflectRegistry registry;
    registerScreenClasses(registry, fonts);
    registerControlsElements(registry);
    // Registration collects its problems in a list. The loop looks only for those that mention the
    // classes under test, so trouble with another class does not fail this test.
    for (const auto& problem : registry.problems()) {
        EXPECT_EQ(problem.find("Animated"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("extensions.LayoutGroup"), std::string::npos) << problem;
    }
    auto made = registry.create(kLayoutElements, "ui.controls.AnimatedLabel");
    ASSERT_TRUE(made.ok()) << made.message();
    const Value object = made.value();
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, Value>>{{"fontName", Value("PixelFont")},
                                                    {"inStagger", Value(0.1)},
                                                    {"shrinkToFit", Value(true)},
                                                    {"outAnimationTemplate", json::parse(R"({"duration": 0.2})").value},
                                                    {"inAnimationTemplate",
                                                     json::parse(R"({"tweenType": "motion.Tween", "duration": 0.2, "to": {"x": 3}})").value},
                                                    {"text", Value("12")}}) {
        // Setting succeeds for the out-animation too, although its definition has no tween type:
        // the fault goes to the error reporter and the property stays null, so the rest of a
        // layout can still be applied.
        EXPECT_TRUE(registry.setProperty(object, name, value).ok()) << name;
    }
    auto l = registry.cast<AnimatedLabel>(object);
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->inAnimationTemplate());
    EXPECT_FALSE(l->outAnimationTemplate()) << "a definition that does not parse is reported and left out";
    // The one report belongs to the out-animation; the in-animation names its tween type and is
    // accepted.
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].message, "Animation data entry missing 'tweenType' or '_type'");
    EXPECT_DOUBLE_EQ(l->inStagger(), 0.1);
    EXPECT_TRUE(l->shrinkToFit());
    EXPECT_TRUE(registry.hasClass(kLayoutElements, "ui.controls.text.AnimatedBitmapFontTextRenderer"));
    auto group = registry.create(kLayoutElements, "layout.extensions.LayoutGroup");
    ASSERT_TRUE(group.ok());
    EXPECT_TRUE(registry.setProperty(group.value(), "direction", Value("vertical")).ok());
    EXPECT_TRUE(registry.setProperty(group.value(), "padding", Value(6)).ok());
    // The single padding value has to reach the separate sides; the left one stands for them here.
    EXPECT_EQ(registry.cast<LayoutGroup>(group.value())->paddingLeft(), 6);
}

// The view comes by injection and is handed back as a BaseLayoutView, so a view must be mapped
// before inject() is called.
class ScreenMediator : public BaseLayoutViewMediator {
public:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<BaseLayoutView>(); }
};

TEST_F(AnimatedLabelTest, screens_sub_views_and_mediators_find_animated_labels_and_layout_groups_by_kind) {
    auto screen = std::make_shared<BaseLayoutView>();
    auto sub = std::make_shared<LayoutSubView>();
    auto score = std::make_shared<AnimatedLabel>();
    score->setName("score");
    auto plain = std::make_shared<ui::Label>();
    plain->setName("plain");
    // Two different classes share the name LayoutGroup: this one and the kit's in the ui
    // namespace. The lookups below have to tell them apart by type.
    auto row = std::make_shared<LayoutGroup>();
    row->setName("row");
    auto kit = std::make_shared<ui::LayoutGroup>();
    kit->setName("kit");
    for (const auto& c : std::vector<std::shared_ptr<DisplayObject>>{score, plain, row, kit}) screen->addChild(c);
    // The same name as the screen's label. The sub-view is not added to the screen, so each of the
    // two must find its own child.
    auto subScore = std::make_shared<AnimatedLabel>();
    subScore->setName("score");
    sub->addChild(subScore);
    // The order in the list sets the index used for lookups by group: the kit group is 0 and the
    // row is 1.
    screen->mergeControlGroups(ControlGroups{{"Rows", {kit, row}}});

    EXPECT_EQ(screen->getAnimatedLabel("score"), score);
    EXPECT_EQ(screen->getAnimatedLabel("plain"), nullptr);
    EXPECT_EQ(screen->getLabel("score"), score) << "a label all the same";
    EXPECT_EQ(screen->getLayoutGroup("kit"), kit) << "the screen's stays the kit group's";
    EXPECT_EQ(sub->getAnimatedLabel("score"), subScore);

    auto mediator = std::make_shared<ScreenMediator>();
    auto injector = Injector::create();
    // Mapped as a DisplayObject, the type the mediator's view is injected by. The mapping comes
    // first, then inject(), then postConstruct(), and only after that are the lookups tried.
    injector->mapInstance<DisplayObject>(screen);
    mediator->inject(*injector);
    mediator->postConstruct();
    EXPECT_EQ(mediator->getAnimatedLabel("score"), score);
    EXPECT_EQ(mediator->getAnimatedLabel("plain"), nullptr);
    EXPECT_EQ(mediator->getLayoutGroup("row"), row);
    // Without a template argument the mediator looks for the controls' own LayoutGroup, so the kit
    // group of that name gives null. Naming ui::LayoutGroup as the kind, as in the last check,
    // finds it. The screen's getLayoutGroup() looks for the kit kind from the start.
    EXPECT_EQ(mediator->getLayoutGroup("kit"), nullptr);
    EXPECT_EQ(mediator->getLayoutGroupFromGroup("Rows", 1), row);
    EXPECT_EQ(mediator->getLayoutGroup<ui::LayoutGroup>("kit"), kit);
}

}  // namespace
}  // namespace lumi
