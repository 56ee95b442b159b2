// The promotion actions over a guest's session, end to end: a holder's actions on the game's own
// services against the local game server. A sweepstakes entry goes to the server and is taken or
// refused by its address; the social login offer, which the desktop's network refuses, ends
// with the spinner down, updates on and the pop-up queue running.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/PopupQueue.h"
#include "server/service/IPlayerService.h"
#include "src/store/support/TestPromotionHolder.h"
#include "store/action/PromotionActions.h"
#include "support/GameEndToEnd.h"

namespace lumi::testing {
namespace {

class PromotionActionsEndToEndTest : public GameEndToEndTest {
protected:
    // The game's own services after the guest's login, for a holder of that kind and action.
    bool startWith(IPromotionActionHolder::Kind kind, const std::string& type) {
        if (!start()) return false;
        if (!runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
            return false;
        holder = std::make_shared<TestPromotionHolder>(kind, steps);
        holder->spec = std::make_shared<PromotionSpec>();
        holder->spec->name = "winter-draw";
        holder->spec->action = std::make_shared<PromotionAction>();
        holder->spec->action->type = type;
        actions = PromotionActions::create(holder, injector());
        boxes = injector().get<DisplayMessageBoxSignal>()->add(
            [this](const ValueList& values) { shown.push_back(values[0].asHost<MessageBoxData>()); });
        return true;
    }
    static void pressFirst(const MessageBoxData& box, bool second = false) {
        if (auto f = (second ? box.callbackAction2 : box.callbackAction1).asHost<FunctionValue>()) f->call({});
    }

    Steps steps;
    std::shared_ptr<TestPromotionHolder> holder;
    std::shared_ptr<PromotionActions> actions;
    std::vector<std::shared_ptr<MessageBoxData>> shown;
    Connection boxes;
};

TEST_F(PromotionActionsEndToEndTest, a_sweepstakes_entry_is_refused_for_a_bad_address_and_taken_for_a_good_one) {
    ASSERT_TRUE(startWith(IPromotionActionHolder::Kind::Popup, "enter_sweepstakes")) << joined(server->log());
    holder->email = "ann.example.com";
    actions->press();
    ASSERT_TRUE(runUntil([&] { return !shown.empty(); })) << joined(server->log());
    EXPECT_EQ(shown.back()->title, "NOTICE!");
    EXPECT_EQ(shown.back()->message, "INVALID EMAIL");
    EXPECT_TRUE(holder->acting());
    pressFirst(*shown.back());
    EXPECT_FALSE(holder->acting());
    EXPECT_TRUE(holder->open);

    holder->email = "ann@example.com";
    actions->press();
    ASSERT_TRUE(runUntil([&] { return holder->closes > 0; })) << joined(server->log());
    EXPECT_EQ(steps, (Steps{"close interacted"}));
    EXPECT_EQ(count(server->log(), "POST /common/enterSweepstakes 200"), 2u) << joined(server->log());
}

TEST_F(PromotionActionsEndToEndTest, a_refused_social_login_leaves_the_popup_usable_and_the_queue_running) {
    ASSERT_TRUE(startWith(IPromotionActionHolder::Kind::Popup, "facebook_connect")) << joined(server->log());
    int spinnerUp = 0, spinnerDown = 0;
    Connection up = injector().get<BaseSignal>("ShowSpinnerSignal")->add([&](const ValueList&) { ++spinnerUp; });
    Connection down = injector().get<BaseSignal>("HideSpinnerSignal")->add([&](const ValueList&) { ++spinnerDown; });
    auto queue = injector().get<PopupQueue>();
    const bool pausedBefore = queue->paused();
    const std::size_t before = server->log().size();

    actions->press();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()->message, "CONNECT TO FACEBOOK TO COLLECT FREE BONUS CHIPS");
    EXPECT_TRUE(queue->paused());
    pressFirst(*shown.back());
    ASSERT_TRUE(runUntil([&] { return spinnerDown > 0; })) << "the spinner stays";
    EXPECT_EQ(spinnerUp, 1);
    EXPECT_FALSE(injector().get<IPlayerService>()->disablePlayerUpdate()) << "updates resumed";
    EXPECT_EQ(queue->paused(), pausedBefore);
    EXPECT_FALSE(holder->acting());
    EXPECT_TRUE(holder->open);
    EXPECT_EQ(count(server->log(), "user/login", before), 0u) << joined(server->log());
}

}  // namespace
}  // namespace lumi::testing
