/*
 * Checks the step that polls the shared HttpClient once per application frame. addNetworkFrameStep
 * hooks into the Application and returns a Connection, and the polling lasts until that connection
 * is cut. Requests are answered from a scripted fake transport, so runFrame() alone decides when a
 * completion handler is called.
 */
#include "server/context/NetworkFrameStep.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/error/Error.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpChannel.h"
#include "platform/http/HttpClient.h"

namespace lumi {
namespace {

class NetworkFrameStepTest : public ::testing::Test {
protected:
    NetworkFrameStepTest() {
        auto fake = std::make_unique<FakeHttpTransport>();
        // The client takes ownership of the transport in the next line, so the raw pointer for
        // scripting has to be taken first.
        transport = fake.get();
        http = std::make_shared<HttpClient>(std::move(fake));
    }

    Application app{ApplicationConfig{}};
    FakeHttpTransport* transport = nullptr;
    std::shared_ptr<HttpClient> http;
};

TEST_F(NetworkFrameStepTest, the_client_is_polled_in_the_network_phase_before_enter_frame) {
    Connection step = addNetworkFrameStep(app, http);
    const auto frame = app.describeFrame();
    const auto network = std::find(frame.begin(), frame.end(), "network:http");
    ASSERT_NE(network, frame.end());
    // Whatever runs ahead of the poll must itself be an input or network step. rfind with position
    // 0 matches a prefix only.
    for (auto it = frame.begin(); it != network; ++it) {
        EXPECT_TRUE(it->rfind("input:", 0) == 0 || it->rfind("network:", 0) == 0) << *it;
    }
    // The search starts at the network step, so an enterFrame entry counts only if it comes later
    // in the frame.
    EXPECT_NE(std::find_if(network, frame.end(), [](const std::string& s) { return s.rfind("enterFrame", 0) == 0; }),
              frame.end());
}

TEST_F(NetworkFrameStepTest, answers_reach_their_channel_on_the_shells_frame_until_the_step_is_removed) {
    Connection step = addNetworkFrameStep(app, http);
    transport->script({.status = 200, .body = "ok"});
    // The second answer is ready before the step is removed. If the count stays at 1, the cause is
    // the missing poll and not a missing answer.
    transport->script({.status = 200, .body = "late"});
    int completed = 0;
    auto channel = http->openChannel();
    channel->setHandlers({.onComplete = [&](const HttpCompleteEvent&) { ++completed; }});
    channel->send({.url = "http://game.test/mobileversion"});
    app.runFrame(1.0 / 60);
    EXPECT_EQ(completed, 1);

    step.disconnect();
    channel->send({.url = "http://game.test/mobileversion"});
    app.runFrame(1.0 / 60);
    EXPECT_EQ(completed, 1) << "no poll once the step is out";
}

TEST_F(NetworkFrameStepTest, a_missing_client_is_refused) {
    EXPECT_THROW(addNetworkFrameStep(app, nullptr), Error);
}

}  // namespace
}  // namespace lumi
