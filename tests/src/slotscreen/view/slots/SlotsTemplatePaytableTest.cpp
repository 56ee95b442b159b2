// The paytable: its pages from the theme's layout, paging, showing and closing, and the
// progressive figures.
#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollContainer.h"
#include "controls/ui/controls/OdometerLabel.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"
#include "slotscreen/mediator/slots/SlotsTemplatePaytablePageMediator.h"
#include "slotscreen/mediator/slots/SlotsTemplatePaytableViewMediator.h"
#include "slotscreen/view/slots/SlotsTemplatePaytablePageView.h"
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {
namespace {

// Builds a paytable from JSON layouts and lets its real mediators work on it. The constructor maps
// the mediators and signals, openPaytable supplies the bundles and waits for the layout, and a
// test then acts through press or showPaytable. After an arrow, settle has to run before the page
// is read; after a jump, validating the scroll container is enough.
class SlotsTemplatePaytableTest : public SlotScreenBed {
protected:
    SlotsTemplatePaytableTest() {
        // The mappings have to stand before openPaytable adds the view, because the signals reach
        // the view through its mediators.
        mediatorMap.map<SlotsTemplatePaytableView, SlotsTemplatePaytableViewMediator>();
        mediatorMap.map<SlotsTemplatePaytablePageView, SlotsTemplatePaytablePageMediator>();
        injector->mapInstance(showPaytable, "ShowPaytableSignal");
        injector->mapInstance<BaseSignal>(closed, "PaytableClosedSignal");
        // Counts each announcement, so a close that is announced twice would show as a step of 2.
        closed->add([this](const ValueList&) { ++closes; });
    }

    // The name is pasted in without escaping, so it must not hold quotes or backslashes. The same
    // goes for figure below.
    static std::string button(const std::string& name) {
        return R"({"cls": "control.controls.Button", "customParams": {}, "params": {"name": ")" + name + R"("}})";
    }
    static std::string figure(const std::string& name) {
        return R"({"cls": "ui.controls.OdometerLabel", "customParams": {}, "params": {"name": ")" + name + R"("}})";
    }
    // Takes the children as JSON objects already joined by commas, without the surrounding
    // brackets.
    static std::string pagesLayout(const std::string& children) {
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "root"}, "children": [)" +
               children + "]}}";
    }
    // Three pages of 100 x 50 side by side in a paging container of one page.
    static std::string helpPages(const std::string& figures = "") {
        // The container is 100 wide and its pages start at x 0, 100 and 200, which makes three
        // horizontal pages. It is laid out at (30, 40), so finding it at the origin later shows
        // that the view has moved it.
        return pagesLayout(R"({"cls": "control.controls.ScrollContainer", "customParams": {}, "params": {"name": "Strip", "x": 30, "y": 40, "width": 100, "height": 50, "snapToPages": true}, "children": [)" +
                      join({box("Page0", 100, 50, figures), box("Page1", 100, 50, R"(, "x": 100)"),
                            box("Page2", 100, 50, R"(, "x": 200)")}) +
                      "]}" + (figures.empty() ? "" : "," + figures));
    }

    // The paytable of machine 7 with its own bundle and the theme's as a dependency; frames
    // until it is laid out.
    std::shared_ptr<SlotsTemplatePaytableView> openPaytable(const std::vector<std::string>& buttons,
                                                            const std::string& themePages,
                                                            const std::string& ownPages = "") {
        // The page strip is added to this group, so the paytable's own layout has to contain it.
        std::vector<std::string> children{group("HelpPages")};
        for (const auto& b : buttons) children.push_back(button(b));
        std::vector<std::pair<std::string, std::string>> own{{"Paytable_layout", layout(join(children))}};
        if (!ownPages.empty()) own.emplace_back("HelpPages_layout", ownPages);
        readyBundle("Paytable", own);
        std::vector<std::pair<std::string, std::string>> theme;
        // Without theme pages the theme's bundle is still ready but has no page layout, so the
        // paytable loads and ends up without a page view.
        if (!themePages.empty()) theme.emplace_back("HelpPages_layout", themePages);
        readyBundle(THEME, theme);
        paytable = std::make_shared<SlotsTemplatePaytableView>(SPEC_ID);
        // Has to be in the list before the view is added, since the pages are also looked for in
        // the bundles it depends on.
        paytable->resourceBundleDependencies().push_back(THEME);
        add(paytable);
        // A paytable that was torn down ends the wait as well, so the caller still has to check
        // isLoaded.
        frameUntil([&] { return paytable->isLoaded() || paytable->tornDown(); }, 40);
        frame(2);
        // Both pointers can be null: there is no strip without a page layout, and no scroll
        // container when the first child of the pages is something else. Validating lays the
        // container out now, so that its page count can be read at once.
        if (auto strip = paytable->pageView(); strip && strip->scrollContainer()) strip->scrollContainer()->validate();
        return paytable;
    }
    void press(const std::string& name) {
        auto b = std::dynamic_pointer_cast<ui::Button>(paytable->getControl(name));
        // A failed ASSERT leaves only this helper; the test that called it goes on. The trigger is
        // dispatched directly, so a button of a hidden paytable can be pressed too.
        ASSERT_TRUE(b) << name;
        b->dispatchEventWith(ui::Button::TRIGGERED);
    }
    void settle() {
        // Twenty steps of 0.1 s give the paging animation 2 s to finish. The paytable must have a
        // strip with a scroll container here.
        for (int i = 0; i < 20; ++i) stage->broadcastEnterFrame(0.1);
        paytable->pageView()->scrollContainer()->validate();
    }
    double figureOf(const std::string& name) {
        auto odometer = std::dynamic_pointer_cast<OdometerLabel>(paytable->pageView()->getControl(name, true));
        // -99 marks a missing label, which keeps it apart from a label that was never filled and
        // reads 0.
        return odometer ? odometer->value() : -99;
    }

    const std::vector<std::string> allButtons{"CloseButton", "ExitButton", "LeftArrowButton", "RightArrowButton"};
    // These initialisers run before the constructor's body, which already maps and listens to both
    // signals.
    std::shared_ptr<ShowPaytableSignal> showPaytable = std::make_shared<ShowPaytableSignal>();
    std::shared_ptr<BaseSignal> closed = std::make_shared<BaseSignal>("PaytableClosedSignal");
    std::shared_ptr<SlotsTemplatePaytableView> paytable;
    int closes = 0;
};

TEST_F(SlotsTemplatePaytableTest, the_theme_pages_join_the_help_pages_hidden_with_the_strip_at_the_origin) {
    openPaytable(allButtons, helpPages());
    ASSERT_TRUE(paytable->isLoaded());
    EXPECT_FALSE(paytable->visible()) << "hidden once laid out";
    auto strip = paytable->pageView();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->parent(), paytable->getControl("HelpPages"));
    EXPECT_EQ(strip->paytableView(), paytable);
    EXPECT_EQ(strip->spec(), paytable->spec());
    ASSERT_TRUE(strip->scrollContainer());
    EXPECT_EQ(strip->scrollContainer()->x(), 0);
    EXPECT_EQ(strip->scrollContainer()->y(), 0);
    EXPECT_EQ(strip->scrollContainer()->horizontalPageCount(), 3);
}

TEST_F(SlotsTemplatePaytableTest, the_arrows_wrap_at_the_ends_and_writing_the_page_jumps) {
    openPaytable(allButtons, helpPages());
    EXPECT_EQ(paytable->page(), 0);
    // From page 0 to the left wraps to 2, the last index of three pages.
    press("LeftArrowButton");
    settle();
    EXPECT_EQ(paytable->page(), 2) << "left of the first page";
    press("RightArrowButton");
    settle();
    EXPECT_EQ(paytable->page(), 0) << "right of the last page";
    press("RightArrowButton");
    settle();
    EXPECT_EQ(paytable->page(), 1);
    press("LeftArrowButton");
    settle();
    EXPECT_EQ(paytable->page(), 0) << "left of a middle page";
    // No frames are run from here on: setPage moves without an animation, so validating is all it
    // takes. An index past the end is brought back to the last page, 7 becoming 2.
    paytable->setPage(2);
    paytable->pageView()->scrollContainer()->validate();
    EXPECT_EQ(paytable->page(), 2) << "at once";
    paytable->setPage(7);
    paytable->pageView()->scrollContainer()->validate();
    EXPECT_EQ(paytable->page(), 2) << "kept within the pages";
}

TEST_F(SlotsTemplatePaytableTest, showing_sets_the_page_first_and_every_close_hides_and_announces_it) {
    openPaytable(allButtons, helpPages());
    showPaytable->dispatch(2);
    EXPECT_TRUE(paytable->visible());
    paytable->pageView()->scrollContainer()->validate();
    EXPECT_EQ(paytable->page(), 2);
    // A second request while the paytable is open changes the page from 2 to 0 and leaves it
    // visible.
    showPaytable->dispatch(0);
    paytable->pageView()->scrollContainer()->validate();
    EXPECT_TRUE(paytable->visible());
    EXPECT_EQ(paytable->page(), 0);
    for (const char* button : {"CloseButton", "ExitButton"}) {
        const int before = closes;
        // Shown again for each button, as the button before has hidden it.
        showPaytable->dispatch(1);
        press(button);
        EXPECT_FALSE(paytable->visible()) << button;
        EXPECT_EQ(closes, before + 1) << button;
    }
    // The paytable is hidden already; the close is announced all the same and makes the count 3.
    press("CloseButton");
    EXPECT_EQ(closes, 3) << "also when it was not shown";
}

TEST_F(SlotsTemplatePaytableTest, without_help_pages_the_frame_still_shows_and_closes_and_a_missing_button_is_named) {
    // Leaves out two of the four buttons and gives neither bundle any pages.
    openPaytable({"CloseButton", "LeftArrowButton"}, "");
    ASSERT_TRUE(paytable->isLoaded());
    EXPECT_FALSE(paytable->pageView());
    // With no strip to turn, the requested page 2 is dropped and page() answers 0; the left arrow
    // then has nothing to move either.
    showPaytable->dispatch(2);
    EXPECT_TRUE(paytable->visible());
    EXPECT_EQ(paytable->page(), 0);
    press("LeftArrowButton");
    press("CloseButton");
    EXPECT_FALSE(paytable->visible());
    EXPECT_EQ(closes, 1);
    bool warned = false;
    // The whole console is searched, because other lines, such as one for the equally absent right
    // arrow, may stand before or after this one.
    for (const auto& line : bed.console->lines)
        warned |= line.find("ExitButton is not a Button or cannot be found on Paytable") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(SlotsTemplatePaytableTest, the_paytables_own_pages_come_before_the_themes) {
    // The paytable's own pages hold a plain group and the theme's a scroll container, so the two
    // checks below tell which layout was taken.
    openPaytable(allButtons, helpPages(), pagesLayout(group("OwnPages")));
    ASSERT_TRUE(paytable->pageView());
    EXPECT_TRUE(paytable->pageView()->getControl("OwnPages", true));
    EXPECT_FALSE(paytable->pageView()->scrollContainer()) << "its first child is no scroll container";
}

struct FigureCase {
    // Becomes the last part of the test's name, where googletest accepts letters, digits and
    // underscores only.
    const char* name;
    bool progressives;
    // UnlockBet, Tier_0_Max, Tier_0_Seed, Tier_1_Max, Tier_1_Seed, Tier_2_Max; 0 untouched.
    std::vector<double> figures;
};
class PaytableFigureTest : public SlotsTemplatePaytableTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(PaytableFigureTest, progressive_figures_fill_the_tiers_the_spec_has_and_touch_nothing_else) {
    const FigureCase& c = GetParam();
    // The spec is filled before the paytable is opened, since the figures are expected to be there
    // once it has been laid out.
    spec->hasProgressives = c.progressives;
    spec->minProgressiveBet = 250;
    // Tier 0 gets 5000 and 1000, tier 1 gets 900 and 300. They are added in both cases, so in the
    // second one the flag alone keeps the labels at 0. Tier_2_Max has a label but no tier and
    // stays at 0 either way.
    for (auto [max, seed] : {std::pair{5000.0, 1000.0}, std::pair{900.0, 300.0}}) {
        auto tier = std::make_shared<ProgressiveTierSpec>();
        tier->max = max;
        tier->seed = seed;
        spec->progressives.push_back(tier);
    }
    const std::string figures = join({figure("UnlockBet"), figure("Tier_0_Max"), figure("Tier_0_Seed"),
                                      figure("Tier_1_Max"), figure("Tier_1_Seed"), figure("Tier_2_Max")});
    // The comma at the end of the raw string joins the empty strip to the labels that follow it in
    // the same list.
    openPaytable(allButtons, pagesLayout(R"({"cls": "control.controls.ScrollContainer", "customParams": {}, "params": {"name": "Strip"}, "children": []},)" + figures));
    ASSERT_TRUE(paytable->pageView());
    std::vector<double> shown;
    // The order has to match that of FigureCase::figures, since the two lists are compared place
    // by place.
    for (const char* name : {"UnlockBet", "Tier_0_Max", "Tier_0_Seed", "Tier_1_Max", "Tier_1_Seed", "Tier_2_Max"})
        shown.push_back(figureOf(name));
    EXPECT_EQ(shown, c.figures);
}

INSTANTIATE_TEST_SUITE_P(Machines, PaytableFigureTest,
                         ::testing::Values(FigureCase{"two_tiers", true, {250, 5000, 1000, 900, 300, 0}},
                                           FigureCase{"no_progressives", false, {0, 0, 0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumi::testing
