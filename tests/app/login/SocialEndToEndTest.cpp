// A player logged in through the social network (the platform's scriptable fake) against the
// local game server: a feed post and a game request go through the network's dialogs and the
// game server's social paths, and the token reaches no log. The game runs offscreen in this
// process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "core/service/IFacebookService.h"
#include "core/service/IViralService.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/LoginModel.h"
#include "social/dataModel/spec/ViralFeedSpec.h"
#include "social/dataModel/spec/ViralRequestSpec.h"
#include "support/GameEndToEnd.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;
using testing::Lines;

// The first line from `from` on that contains the text, or the log's size.
std::size_t lineOf(const Lines& log, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < log.size(); ++i) {
        if (log[i].find(text) != std::string::npos) return i;
    }
    return log.size();
}

class SocialEndToEndTest : public testing::GameEndToEndTest {};

TEST_F(SocialEndToEndTest, a_social_player_posts_a_feed_and_sends_a_request_through_the_dialogs_and_the_game_server) {
    const std::string token = "EAAB-social-endtoend-0x55";
    DebugTraceCapture trace;
    FakeFacebookSdk* sdk = startWithFakeFacebook(token);
    ASSERT_TRUE(sdk) << "no offscreen renderer";
    scriptFacebookUser(*sdk, R"({"id":"30551","name":"Katherine Johnson","first_name":"Katherine"})");
    auto console = recordConsole();
    ASSERT_TRUE(console);
    ASSERT_TRUE(runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
        << joined(server->log()) << joined(console->lines);
    ASSERT_EQ(injector().get<LoginModel>()->sn(), std::optional<std::string>("facebook"));
    EXPECT_EQ(count(server->log(), "POST /user/login 200"), 1u) << joined(server->log());
    runFrames(2);  // the viral service follows the login's network on the next frame

    auto viral = injector().get<IViralService>();
    auto specs = injector().get<IGameSpecs>();
    ASSERT_TRUE(viral && specs);
    auto feedSpec = specs->getSpecAs<ViralFeedSpec>("ViralFeedSpec", 1);
    auto requestSpec = specs->getSpecAs<ViralRequestSpec>("ViralRequestSpec", 1);
    ASSERT_TRUE(feedSpec && requestSpec) << "the demo's static data";

    // The feed: the server builds it, the share dialog posts its link, the server hears of it
    // and the player data is read again.
    sdk->scriptDialog(FakeFacebookSdk::SHARE_LINK, FacebookResult{true, false, ""});
    const std::size_t feedAt = server->log().size();
    viral->publishFeed(feedSpec);
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/playerData 200", lineOf(server->log(), "/common/feedSent", feedAt)) > 0; }))
        << joined(server->log()) << joined(console->lines);
    {
        const Lines log = server->log();
        SCOPED_TRACE(joined(log));
        const std::size_t built = lineOf(log, "POST /common/buildFeed 200", feedAt);
        const std::size_t sent = lineOf(log, "POST /common/feedSent 200", feedAt);
        ASSERT_LT(built, sent);
        EXPECT_NE(log[built].find("feedSpecId=1"), std::string::npos);
        EXPECT_NE(log[sent].find("feedSpecId=1"), std::string::npos);
        const NativeCall* shared = sdk->calls().last(FakeFacebookSdk::SHARE_LINK);
        ASSERT_TRUE(shared);
        EXPECT_EQ(shared->args, std::vector<std::string>{"https://lumivane.test/feed/1"}) << "the server's link";
    }

    // The request: the server prepares it, the request dialog sends it to two friends, and the
    // server is told who received it; request kind 1 reads the player data again.
    sdk->scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, FacebookResult{true, false, ""});
    const std::size_t requestAt = server->log().size();
    auto friends = Array::make();
    friends->push(Value("7"));
    friends->push(Value("8"));
    auto names = Array::make();
    names->push(Value("Ann"));
    names->push(Value("Bo"));
    viral->sendRequest(requestSpec, Value(Object::make()), Value(friends), Value(names));
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/buildRequest 200", requestAt) > 0; }))
        << joined(server->log());
    auto request = Object::make();
    request->set("to", Value(friends));
    request->set("specId", Value(1));
    request->set("message", Value("Come and play"));
    injector().get<IFacebookService>()->sendRequest(Value(request));
    ASSERT_TRUE(runUntil([&] {
        return count(server->log(), "POST /common/playerData 200", lineOf(server->log(), "/common/requestSent", requestAt)) > 0;
    })) << joined(server->log()) << joined(console->lines);
    const Lines log = server->log();
    SCOPED_TRACE(joined(log));
    const std::size_t built = lineOf(log, "POST /common/buildRequest 200", requestAt);
    const std::size_t confirmed = lineOf(log, "POST /common/requestSent 200", requestAt);
    ASSERT_LT(built, confirmed);
    EXPECT_NE(log[built].find("recipients=7,8"), std::string::npos);
    EXPECT_NE(log[built].find("recipientNames=Ann,Bo"), std::string::npos);
    EXPECT_NE(log[built].find("requestSpecId=1"), std::string::npos);
    EXPECT_NE(log[confirmed].find("recipients=7,8"), std::string::npos);
    EXPECT_NE(log[confirmed].find("requestSpecId=1"), std::string::npos);
    const NativeCall* dialog = sdk->calls().last(FakeFacebookSdk::GAME_REQUEST_DIALOG);
    ASSERT_TRUE(dialog);
    ASSERT_GE(dialog->args.size(), 4u);
    EXPECT_EQ(dialog->args[1], "Come and play");

    testing::expectInNoLine(token, log, *console, trace);
}

}  // namespace
}  // namespace lumi
