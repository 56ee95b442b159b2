/*
 * Follows a URL from the shell's invoke event to the dynamic link listener. A URL is passed on
 * only if its scheme is the configured one, and not before the next frame; one that comes too
 * early is kept until both a scheme and a listener are there. Further tests cover dispose, the
 * parsing of schemes and the fake, whose links are raised by the test instead of the shell.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/firebase/DesktopFirebase.h"
#include "platform/native/firebase/FakeFirebase.h"
#include "platform/native/firebase/UrlScheme.h"

using namespace lumi;

namespace {

class DynamicLinksTest : public lumi::testing::NativeTest {
protected:
    // Dispatches at once, so whatever a firebase did inside the invoke would already show in
    // `links` on return.
    void open(const std::string& url) { shell->dispatchEventWith(Event::INVOKE, false, url); }
    void listen(IFirebase& firebase) {
        firebase.on(IFirebase::DYNAMIC_LINK_RECEIVED, [this](const std::string& link) { links.push_back(link); });
    }

    // Each desktop firebase gets only a raw pointer to it; as a member it outlives the ones
    // created inside a test.
    std::shared_ptr<EventDispatcher> shell = std::make_shared<EventDispatcher>();
    std::vector<std::string> links;
};

TEST_F(DynamicLinksTest, only_urls_of_the_configured_scheme_are_received) {
    DesktopFirebase firebase(wiring(), shell.get());
    EXPECT_TRUE(firebase.firebaseIsSupported());
    EXPECT_FALSE(firebase.initialiseFirebase().empty());
    firebase.setDynamicLinkUrlScheme("qjx");
    listen(firebase);
    // The whole scheme must match, with the same case: a longer "qjxx" or "x-qjx" is refused, and
    // so is "QJX". The "//" isn't needed, as the last case shows.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"qjx://open?ticketId=T", true},
        {"http://x/?ticketId=T", false},
        {"qjxx://open", false},
        {"fb123://applinks?target_url=y", false},
        {"QJX://open?ticketId=T", false},
        {"x-qjx://open", false},
        {"qjx:open?kxSrc=mail", true},
    };
    for (const auto& [url, received] : cases) {
        SCOPED_TRACE(url);
        links.clear();
        open(url);
        EXPECT_TRUE(links.empty()) << "never inside the invoke";
        frames(1);
        EXPECT_EQ(links, received ? std::vector<std::string>{url} : std::vector<std::string>{});
    }
}

TEST_F(DynamicLinksTest, a_url_opened_before_the_game_listens_is_received_once_it_does) {
    DesktopFirebase firebase(wiring(), shell.get());
    // Neither scheme nor listener is set yet, so both URLs have to wait. The second is dropped for
    // its scheme; the first arrives a frame after listen().
    open("qjx://open?ticketId=T");
    open("http://x/?ticketId=T");
    frames(1);
    firebase.setDynamicLinkUrlScheme("qjx");
    frames(1);
    EXPECT_TRUE(links.empty());
    listen(firebase);
    frames(1);
    EXPECT_EQ(links, std::vector<std::string>{"qjx://open?ticketId=T"});
    // A kept link is handed over once and then forgotten.
    frames(3);
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(DynamicLinksTest, a_disposed_firebase_hears_no_more_urls) {
    DesktopFirebase firebase(wiring(), shell.get());
    firebase.setDynamicLinkUrlScheme("qjx");
    listen(firebase);
    open("qjx://open?ticketId=T");
    // The first link is still waiting for its frame here and is dropped; the second is opened when
    // nobody listens to the shell any more.
    firebase.dispose();
    open("qjx://open?ticketId=U");
    frames(2);
    EXPECT_TRUE(links.empty());
    firebase.setDynamicLinkUrlScheme("qjx");
    expectOneProblem("firebase: setDynamicLinkUrlScheme called after dispose");
}

TEST_F(DynamicLinksTest, a_scheme_that_is_not_one_is_reported) {
    DesktopFirebase firebase(wiring(), shell.get());
    firebase.setDynamicLinkUrlScheme("");
    expectOneProblem("not a URL scheme");
    firebase.setDynamicLinkUrlScheme("q jx");
    expectOneProblem("not a URL scheme");
}

TEST_F(DynamicLinksTest, url_schemes_are_parsed_by_their_grammar) {
    // A scheme begins with a letter, may go on with '+', '-' and '.', and ends at the first colon.
    // So "1a:b" fails on its digit, "a b:c" on its space, and "open?x=1" for want of a colon.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"qjx://open", "qjx"}, {"a+b-c.d:x", "a+b-c.d"}, {"open?x=1", std::nullopt},
        {":x", std::nullopt},  {"1a:b", std::nullopt},   {"a b:c", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, scheme] : cases) {
        const auto parsed = urlScheme(url);
        EXPECT_EQ(parsed ? std::optional<std::string>(std::string(*parsed)) : std::nullopt, scheme) << url;
    }
}

TEST_F(DynamicLinksTest, fake_delivers_the_links_a_test_raises_after_initialising) {
    FakeFirebase firebase(wiring());
    listen(firebase);
    // Raised too early, this link is lost for good: it isn't kept for after initialiseFirebase.
    firebase.raiseLink("qjx://open?ticketId=T");
    frames(1);
    expectOneProblem("\"dynamiclink:received\" raised before initialiseFirebase; dropped");
    firebase.setDynamicLinkUrlScheme("qjx");
    EXPECT_EQ(firebase.initialiseFirebase(), "initialised");
    // The delay is in frames: nothing after the first, the link after the second.
    firebase.raiseLink("qjx://open?ticketId=T", 2);
    frames(1);
    EXPECT_TRUE(links.empty());
    frames(1);
    EXPECT_EQ(links, std::vector<std::string>{"qjx://open?ticketId=T"});
    // Only calls made by the game are recorded; raising a link or adding a listener isn't.
    EXPECT_EQ(firebase.calls().names(), (std::vector<std::string>{"setDynamicLinkUrlScheme", "initialiseFirebase"}));
}

}  // namespace
