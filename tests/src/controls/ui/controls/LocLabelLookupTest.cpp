/*
 * Looks up localised labels by name and by position in a control group, on a screen, on a sub-view
 * and through a mediator that answers from its injected screen. On the screen and the mediator a
 * plain label in the right place gives null.
 */
#include <gtest/gtest.h>

#include "controls/ui/controls/LocLabel.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Label.h"
#include "screen/mediator/BaseLayoutViewMediator.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LayoutSubView.h"

namespace lumi {
namespace {

// Gives access to the injected view, so the screen has to be mapped before inject() runs.
class ScreenMediator : public BaseLayoutViewMediator {
public:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<BaseLayoutView>(); }
};

// Screens, sub-views and mediators find localised labels by name and by group, and nothing of
// another kind under that name.
TEST(LocLabelLookupTest, screens_sub_views_and_mediators_find_localised_labels) {
    auto screen = std::make_shared<BaseLayoutView>();
    auto sub = std::make_shared<LayoutSubView>();
    auto info = std::make_shared<LocLabel>();
    info->setName("info");
    auto plain = std::make_shared<ui::Label>();
    plain->setName("plain");
    auto subInfo = std::make_shared<LocLabel>();
    subInfo->setName("info");
    screen->addChild(info);
    screen->addChild(plain);
    sub->addChild(subInfo);
    // The plain label takes index 0 on purpose: the index counts all members of the group, not
    // just the localised ones, so the localised label is found at 1 and index 0 gives null.
    screen->mergeControlGroups(ControlGroups{{"Messages", {plain, info}}});
    sub->mergeControlGroups(ControlGroups{{"Messages", {subInfo}}});

    EXPECT_EQ(screen->getLocLabel("info"), info);
    EXPECT_EQ(screen->getLocLabel("plain"), nullptr);
    EXPECT_EQ(screen->getLocLabelFromGroup("Messages", 1), info);
    EXPECT_EQ(screen->getLocLabelFromGroup("Messages", 0), nullptr);
    EXPECT_EQ(sub->getLocLabel("info"), subInfo);
    EXPECT_EQ(sub->getLocLabelFromGroup("Messages", 0), subInfo);

    auto mediator = std::make_shared<ScreenMediator>();
    auto injector = Injector::create();
    injector->mapInstance<DisplayObject>(screen);
    mediator->inject(*injector);
    mediator->postConstruct();
    EXPECT_EQ(mediator->getLocLabel("info"), info);
    EXPECT_EQ(mediator->getLocLabel("plain"), nullptr);
    EXPECT_EQ(mediator->getLocLabelFromGroup("Messages", 1), info);
    EXPECT_EQ(mediator->getLocLabelFromGroup("Messages", 0), nullptr);
}

}  // namespace
}  // namespace lumi
