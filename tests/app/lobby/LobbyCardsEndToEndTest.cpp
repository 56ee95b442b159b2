// The lobby's pages and cards over a guest's session: the pages built from the demo lobby
// bundle, the featured machine's jackpot meter following the local game server's tier (a
// count, a win, a reset), and a tap on a card that sits at its machine once. The game runs
// offscreen in this process against the local game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/mediator/lobby/LobbyPageMediator.h"
#include "lobby/mediator/lobby/SlotsMediator.h"
#include "lobby/util/ProgressiveOdometer.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "lobby/view/lobby/Page.h"
#include "platform/inject/MediatorMap.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "screen/util/IOdometer.h"
#include "server/model/LoginModel.h"
#include "server/service/ISlotsService.h"
#include "support/GameEndToEnd.h"
#include "support/GoldenImage.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;
using Lines = std::vector<std::string>;

class LobbyCardsEndToEndTest : public testing::GameEndToEndTest {
protected:
    std::shared_ptr<LobbyView> arrived() {
        auto lobby = LobbyView::instance();
        return lobby && lobby->isLoaded() ? lobby : nullptr;
    }
    std::shared_ptr<LobbyPageView> shownPage(const std::string& type) {
        auto lobby = arrived();
        if (!lobby || !lobby->list()) return nullptr;
        for (const auto& renderer : lobby->list()->itemRenderers()) {
            auto* page = dynamic_cast<Page*>(renderer.get());
            if (page && page->contents() && page->contents()->typeName() == type) return page->contents();
        }
        return nullptr;
    }
    lobby::SlotsMediator* featuredCard() {
        auto page = shownPage("Featured");
        auto mediator = page ? std::dynamic_pointer_cast<LobbyPageMediator>(context()->mediatorMap().mediatorOf(page))
                             : nullptr;
        return mediator ? dynamic_cast<lobby::SlotsMediator*>(mediator->controllerAt(0)) : nullptr;
    }
    // The index of the first log line holding the text at or after `from`; the log's size
    // when none does.
    static std::size_t lineOf(const Lines& log, const std::string& text, std::size_t from = 0) {
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].find(text) != std::string::npos) return i;
        return log.size();
    }
};

TEST_F(LobbyCardsEndToEndTest, the_pages_show_cards_the_jackpot_meter_follows_the_server_and_a_tap_sits_once) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && featuredCard(); })) << joined(server->log());
    auto page = shownPage("Featured");
    lobby::SlotsMediator* card = featuredCard();
    EXPECT_EQ(card->spec()->specId, 100) << "the featured machine in slot 0";
    auto amount = page->getOdometerFromGroup("ProgressiveAmount", 0);
    ASSERT_TRUE(amount);
    EXPECT_TRUE(page->getControlFromGroup("ProgressiveMeter", 0)->visible());

    // The arrival's states: the meter counts to the top tier's maximum of 2,000,000.
    ASSERT_TRUE(runUntil([&] { return amount->target() == 2'000'000; })) << amount->text() << "\n" << joined(server->log());
    EXPECT_NE(amount->text(), "JACKPOT");
    EXPECT_GT(amount->value(), 1'000'000);

    // The server marks the tier won: the next states show the win, held until its end.
    auto login = injector().get<LoginModel>();
    ASSERT_TRUE(login && login->userId);
    serverControl("progressive/won", {{"userId", *login->userId}, {"specId", "100"}, {"tier", "0"}, {"amount", "1234567"}});
    injector().get<ISlotsProgressiveService>()->getCurrentStates();
    ASSERT_TRUE(runUntil([&] { return amount->target() == 1'234'567; })) << joined(server->log());
    runFrames(90);
    EXPECT_EQ(amount->target(), 1'234'567);
    EXPECT_TRUE(card->progressiveOdometer()->paused());

    // The win's end resets the tier: "RESET" and one request for its next cycle, then a count.
    card->progressiveOdometer()->resetForWin();
    EXPECT_EQ(amount->text(), "RESET");
    ASSERT_TRUE(runUntil([&] { return amount->target() == 2'000'000; })) << joined(server->log());
    EXPECT_EQ(count(server->log(), "POST /slots/progressives 200 (resetTier 0)"), 1u) << joined(server->log());

    // The lobby with its cards: the featured machine's picture in slot 0, the main machines'
    // tall pictures on the next page.
    runFrames(30);
    const PixelBuffer frame = savePng("lobby_cards.png");
    auto button = card->gameButton();
    ASSERT_TRUE(button);
    // A point of the picture's body, from stage to window pixels.
    const Point inside = button->localToGlobal({button->width() / 2 / button->scaleX(), button->height() * 0.75 / button->scaleY()});
    const double toWindow = frame.width() / game->application().stage().stageWidth();
    const uint32_t pixel = frame.pixel(static_cast<int>(inside.x * toWindow), static_cast<int>(inside.y * toWindow));
    EXPECT_EQ(pixel & 0xFFFFFF, 0x1E50C8u) << "the featured card's picture (TC_LuckyStar), got " << std::hex << pixel;
    // The featured card as drawn: picture, jackpot meter and description plate.
    const Point corner = button->localToGlobal({0, 0});
    const int left = static_cast<int>(corner.x * toWindow);
    const int top = static_cast<int>(corner.y * toWindow);
    const int width = static_cast<int>(button->width() * toWindow);
    const int height = static_cast<int>(button->height() * toWindow);
    PixelBuffer featured(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) featured.setPixel(x, y, frame.pixel(left + x, top + y));
    testing::expectMatchesGolden(featured, "app/lobby/golden/featured_card.png");

    // A tap on the card's game button sits at its machine, once.
    press(*button);
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /slots/sit 200") > 0; })) << joined(server->log());
    runFrames(30);
    EXPECT_EQ(count(server->log(), "POST /slots/sit 200"), 1u);
    EXPECT_EQ(LobbyView::instance(), nullptr) << "the lobby is gone";

    const Lines log = server->log();
    const std::size_t states = lineOf(log, "POST /slots/progressives 200");
    const std::size_t reset = lineOf(log, "POST /slots/progressives 200 (resetTier 0)");
    const std::size_t sit = lineOf(log, "POST /slots/sit 200");
    EXPECT_LT(lineOf(log, "POST /common/playerData 200"), states);
    EXPECT_LT(states, reset);
    EXPECT_LT(reset, sit) << joined(log);
    EXPECT_EQ(count(log, "POST /common/reportError 200"), 0u) << joined(log);
}

}  // namespace
}  // namespace lumi
