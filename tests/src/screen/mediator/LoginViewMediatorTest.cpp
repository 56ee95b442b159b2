/*
 * Drives the login screen through the two ways in, guest and Facebook, against fake services, and
 * compares the exact sequence of signals and requests that results. LoginBed loads the screen from
 * a bundle built in memory, and the fakes and the signal listeners all append to its one shared
 * log, so a test can check order across them. No fake answers by itself: each keeps the success
 * and failure callbacks of its latest request in a pair, and the test calls one of them to move
 * the login on. A typical test therefore builds a bed, calls start, presses a button, calls an
 * answer and then reads the log, the buttons and the layers.
 */
#include "screen/mediator/LoginViewMediator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "screen/view/LoginView.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/processes/DoLogin.h"
#include "server/service/ILoginService.h"
#include "server/service/IVTGService.h"
#include "server/service/ServiceRegistry.h"
#include "src/screen/view/LoadingScreenBed.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

using Log = std::vector<std::string>;

// The account service: records what it is asked and answers when the test says.
class FakeAccounts : public IVTGService {
public:
    explicit FakeAccounts(Log& log) : log_(log) {}
    void requestCreationToken(ServiceCallback success, ServiceCallback failure) override {
        log_.push_back("requestCreationToken");
        // Runs while the request is still being made, before its callbacks are stored, so the hook
        // sees the screen exactly as it was when the token was asked for.
        if (onTokenRequest) onTokenRequest();
        // A single slot holds the callbacks of the latest request, and the account request below
        // overwrites it too. A test that needs an earlier attempt's callbacks must copy the pair
        // before the next request.
        answer = {std::move(success), std::move(failure)};
    }
    void createGuestUserAccount(const std::string& token, const std::string& firstName,
                                std::optional<std::string> device, ServiceCallback success,
                                ServiceCallback failure) override {
        log_.push_back("createGuestUserAccount " + token + " " + firstName + " " + device.value_or("<none>"));
        answer = {std::move(success), std::move(failure)};
    }
    void clearStoredLogin() override { log_.push_back("clearStoredLogin"); }

    // The overrides from here on write nothing to the log, so a call to one of them would not show
    // up in a comparison of log lines.
    void requestLoginToken(ServiceCallback, ServiceCallback) override {}
    void reportSource(const Value&) override {}
    void createUserAccount(const std::string&, const std::string&, const std::string&, const std::string&, bool) override {}
    void verifyCode(const std::string&, const std::string&) override {}
    void resendVerifyCode(const std::string&) override {}
    void forgotPassword(const std::string&) override {}
    void setIdentity(const std::string&, const std::string&) override {}
    void loginStatus() override {}
    void login(std::optional<std::string>, std::optional<std::string>, ServiceCallback, ServiceCallback) override {}
    bool hasVantId() override { return false; }
    bool isLoggedIn() const override { return false; }
    void setIsLoggedIn(bool) override {}
    bool hasLoggedInThisGameLoad() const override { return false; }
    void setLoggedInThisGameLoad(bool) override {}
    int abortedStatusCode() const override { return 0; }

    std::pair<ServiceCallback, ServiceCallback> answer;
    std::function<void()> onTokenRequest;

private:
    Log& log_;
};

// Stands for the game server's side of a Facebook login. Only the access token login is recorded
// and can be answered; the other calls leave no trace.
class FakeLogin : public ILoginService {
public:
    explicit FakeLogin(Log& log) : log_(log) {}
    void loginWithFacebookAccessToken(const std::string& token, const std::string& user, ServiceCallback success,
                                      ServiceCallback failure) override {
        log_.push_back("loginWithFacebookAccessToken " + token + " " + user);
        answer = {std::move(success), std::move(failure)};
    }
    bool loginRequired() const override { return false; }
    void setLoginRequired(bool) override {}
    void loginWithUserName(const std::string&) override {}
    void loginWithVantId(const std::string&) override {}
    void logout(ServiceCallback, ServiceCallback) override {}
    int abortedStatusCode() const override { return 0; }

    std::pair<ServiceCallback, ServiceCallback> answer;

private:
    Log& log_;
};

// Stands for the social network. Its success callback carries no data: the token and the user are
// read separately, and both start empty, so a test sets them before it calls success and can leave
// either out.
class FakeFacebook : public IFacebookService {
public:
    explicit FakeFacebook(Log& log) : log_(log) {}
    void init(std::function<void()>, std::function<void()>) override {}
    void login(std::function<void()> success, std::function<void()> failure) override {
        log_.push_back("facebook login");
        answer = {std::move(success), std::move(failure)};
    }
    std::optional<std::string> accessToken() const override { return token; }
    std::optional<FacebookUser> user() const override { return userData; }

    std::optional<std::string> token;
    std::optional<FacebookUser> userData;
    std::pair<std::function<void()>, std::function<void()>> answer;

private:
    Log& log_;
};

// What the login screen's bundle holds in a test: both buttons, the seed input inside its
// group (found by its tag), the version label and the animation played on show.
struct LoginBundle {
    // When false, as in LoginBundle{false}, the layout lacks both buttons while the seed input and
    // the version label stay.
    bool buttons = true;

    std::string bytes() const {
        std::string children;
        if (buttons) {
            // The string ends in a comma because the seed group always follows it. Without the
            // buttons the array simply begins with that group, so the JSON stays valid either way.
            children += R"({"cls": "control.controls.Button", "customParams": {}, "params": {"name": "facebookConnectButton"}},
                           {"cls": "control.controls.Button", "customParams": {}, "params": {"name": "guest"}},)";
        }
        // The label starts as "0", so a test that reads another text knows it was filled in after
        // loading.
        children += R"({"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "GuestInput"}, "children": [
                           {"cls": "control.controls.TextInput", "customParams": {"tag": "seed"}, "params": {"name": "seed"}}]},
                       {"cls": "control.controls.Label", "customParams": {}, "params": {"name": "VersionNumber", "text": "0"}})";
        auto index = Object::make();
        index->set("__manifest", Value(std::string(R"({
            "Login_layout.json": {"name": "Login_layout", "type": "json"},
            "Login_Animation.json": {"name": "Animation", "type": "json"}})")));
        // The closing "]}}" ends the children array, the layout object and the outer object, in
        // that order.
        index->set("Login_layout.json",
                   Value(R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "root"},
                             "children": [)" + children + "]}}"));
        // The tween targets the guest button, so a bundle without buttons also has an animation
        // whose target is absent from the layout.
        index->set("Login_Animation.json", Value(std::string(
                                         R"({"OnShow": {"tweenType": "motion.Tween", "target": "guest", "duration": 0.4}})")));
        return testing::bundleBytes(index);
    }
};

// The login screen on "game" with its mediator, the services it logs in through and the named
// signals and values it uses; every signal dispatch is written to the log.
struct LoginBed : testing::LoadingScreenBed {
    // All mappings are made here, before a test adds the screen to its layer, so they are in place
    // when its mediator is set up.
    LoginBed() {
        mediators->map<LoginView, LoginViewMediator>();
        for (const char* name : {"ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal",
                                 "HideSpinnerSignal", "AppForegroundedSignal", "GameInteractiveSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            in->mapInstance<BaseSignal>(signal, name);
            // The listener only records the name. It keeps the bare pointer, which stays valid
            // because the names are string literals.
            connections.push_back(signal->add([this, name](const ValueList&) { log.push_back(name); }));
        }
        in->mapInstance<IVTGService>(accounts);
        in->mapInstance<ILoginService>(loginService);
        in->mapInstance<IFacebookService>(facebook);
        in->mapInstance<ProgressTrackerModel>(tracker);
        in->mapInstance<ServiceRegistry>(services);
        in->mapValue("appVersion", Value("1.4.2"));
        in->mapValue("staticDataVersion", Value(57));
        in->mapValue("vtgDevice", Value("dev-7f3a"));
    }
    // Empties the layer while the log and the fakes still exist, since members are destroyed only
    // after this body; anything the departing screen reports still has a place to go.
    ~LoginBed() { layers->layerRemoveChildren("game", 0, -1, Dispose::Yes); }

    // Adds the screen to "game" and runs frames until its layout is complete.
    void start(LoginBundle bundle = {}) {
        // The bundle's answer is queued before the screen is added, so it is ready for the load
        // that follows.
        script(testing::answer(200, bundle.bytes()));
        screen = std::make_shared<LoginView>();
        layers->layerAddChild("game", screen);
        ASSERT_TRUE(frameUntil([&] { return screen->isLoaded(); })) << consoleText();
        // Drops what loading itself logged, so tests compare only what happens after the screen is
        // ready.
        log.clear();
    }
    // Gives null when the layout has no such control or it is not a button. The helpers that press
    // or read buttons use the result directly, so they need a bundle that has both.
    std::shared_ptr<ui::Button> button(const char* name) const {
        return std::dynamic_pointer_cast<ui::Button>(screen->getControl(name));
    }
    // Raises the button's event directly instead of imitating a touch, which lets a test try a
    // press while the buttons are off.
    void press(const char* name) { button(name)->dispatchEventWith(ui::Button::TRIGGERED); }
    // "on" or "off" for each of the two buttons.
    std::string buttons() const {
        return std::string(button("facebookConnectButton")->isEnabled() ? "on" : "off") + " " +
               (button("guest")->isEnabled() ? "on" : "off");
    }
    // Counts the children of the hidden layer that are DoLogin objects; the cast gives null for
    // other children, which adds 0.
    int doLogins() const {
        auto hidden = layers->getLayer("hidden");
        int n = 0;
        for (int i = 0; i < hidden->numChildren(); ++i) n += std::dynamic_pointer_cast<DoLogin>(hidden->getChildAt(i)) != nullptr;
        return n;
    }
    // Matches whole lines, so a request logged with arguments is counted only when they are given
    // too.
    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    static void call(const ServiceCallback& f, std::vector<Value> args = {}) { f(args); }

    // Declared ahead of the connections and fakes so that it outlives them: the fakes hold a
    // reference to it, and members are destroyed in reverse order.
    Log log;
    std::vector<Connection> connections;
    std::shared_ptr<FakeAccounts> accounts = std::make_shared<FakeAccounts>(log);
    std::shared_ptr<FakeLogin> loginService = std::make_shared<FakeLogin>(log);
    std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>(log);
    std::shared_ptr<ProgressTrackerModel> tracker = std::make_shared<ProgressTrackerModel>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<LoginView> screen;
};

TEST(LoginViewMediatorTest, the_complete_screen_announces_itself_fills_its_controls_and_hides_the_loading_screen) {
    LoginBed t;
    // Repeats the steps of start by hand, because start clears the log and the signals raised
    // during loading are what is checked here.
    t.script(testing::answer(200, LoginBundle{}.bytes()));
    t.screen = std::make_shared<LoginView>();
    t.layers->layerAddChild("game", t.screen);
    ASSERT_TRUE(t.frameUntil([&] { return t.screen->isLoaded(); })) << t.consoleText();
    EXPECT_EQ(t.log, (Log{"GameInteractiveSignal", "HideLoadingViewSignal"}));
    ASSERT_TRUE(t.screen->versionNumber());
    // The mapped app version "1.4.2" and static data version 57, joined by a colon.
    EXPECT_EQ(t.screen->versionNumber()->text(), "1.4.2:57");
    auto seed = std::dynamic_pointer_cast<ui::TextInput>(t.screen->getControl("seed"));
    ASSERT_TRUE(seed);
    EXPECT_EQ(seed->text(), "dev-7f3a");
    // The group around the seed is hidden, yet the input inside it is still found and filled with
    // the device value.
    EXPECT_FALSE(t.screen->getControl("GuestInput")->visible());
    EXPECT_EQ(t.buttons(), "on on");
}

TEST(LoginViewMediatorTest, the_complete_screen_lets_a_service_halted_by_an_earlier_failure_send_again) {
    testing::ServiceTestBed server;
    LoginBed t;
    ServiceDependencies dependencies = server.dependencies();
    // Puts the service in the same registry the screen's mediator is given, so that stopping and
    // releasing through the registry reaches it.
    dependencies.registry = t.services;
    testing::TestService service(dependencies);
    t.services->stopAllServices();
    ASSERT_TRUE(service.halt);
    t.start();
    EXPECT_FALSE(service.halt);
    service.request("game/ping");
    EXPECT_EQ(server.sentCount(), 1u);
}

TEST(LoginViewMediatorTest, a_guest_press_disables_both_buttons_before_the_token_and_creates_the_guest_from_the_seed) {
    LoginBed t;
    t.start();
    std::string whenAsked;
    // Samples the buttons during the request; reading them after the press could not tell whether
    // they went off before or after it.
    t.accounts->onTokenRequest = [&] { whenAsked = t.buttons(); };
    t.press("guest");
    EXPECT_EQ(whenAsked, "off off");
    EXPECT_EQ(t.log, (Log{"ShowSpinnerSignal", "requestCreationToken"}));
    t.press("guest");
    t.press("facebookConnectButton");
    EXPECT_EQ(t.log.size(), 2u) << "a second press does nothing while the attempt runs";

    // Changed after the press but before the token arrives, so the expected "typed-seed" shows
    // that the input is read when the account is created, not when the button is pressed.
    std::dynamic_pointer_cast<ui::TextInput>(t.screen->getControl("seed"))->setText("typed-seed");
    LoginBed::call(t.accounts->answer.first, {Value("create-9")});
    EXPECT_EQ(t.log.back(), "createGuestUserAccount create-9 Guest typed-seed");
}

TEST(LoginViewMediatorTest, a_success_from_either_button_hands_over_to_one_do_login_behind_the_loading_screen) {
    for (const char* button : {"guest", "facebookConnectButton"}) {
        SCOPED_TRACE(button);
        LoginBed t;
        t.start();
        t.facebook->token = "EAAB";
        t.facebook->userData = FacebookUser{"10150"};
        // A value other than zero, so the reset checked below can be seen.
        t.tracker->setLoadSteps(4);
        t.press(button);
        if (std::string(button) == "guest") {
            // The guest path needs two answers: the first supplies the creation token, the second
            // confirms the account.
            LoginBed::call(t.accounts->answer.first, {Value("create-1")});
            LoginBed::call(t.accounts->answer.first);
        } else {
            t.facebook->answer.first();
            EXPECT_EQ(t.log.back(), "loginWithFacebookAccessToken EAAB 10150");
            LoginBed::call(t.loginService->answer.first);
        }
        EXPECT_EQ(t.log.back(), "ShowLoadingViewSignal");
        EXPECT_EQ(t.count("HideSpinnerSignal"), 1);
        EXPECT_EQ(t.count("clearStoredLogin"), 0);
        EXPECT_FALSE(t.screen->parent()) << "removed from its layer";
        EXPECT_TRUE(t.screen->removed());
        EXPECT_EQ(t.tracker->loadSteps(), 0u) << "the progress was reset";
        EXPECT_EQ(t.doLogins(), 1);
    }
}

TEST(LoginViewMediatorTest, a_failure_at_any_step_forgets_the_login_and_gives_the_buttons_back_without_a_message) {
    struct Case {
        const char* what;
        const char* button;
        std::optional<std::string> token;
        std::optional<FacebookUser> user;
        std::function<void(LoginBed&)> fail;
        // The log line of the last request the attempt should reach. The three incomplete Facebook
        // successes expect "facebook login" here, meaning the game server is not asked.
        const char* lastRequest;
    };
    const auto facebookSucceeds = [](LoginBed& t) { t.facebook->answer.first(); };
    const Case cases[] = {
        {"no creation token", "guest", {}, {}, [](LoginBed& t) { LoginBed::call(t.accounts->answer.second); },
         "requestCreationToken"},
        {"the guest account refused", "guest", {}, {},
         [](LoginBed& t) {
             LoginBed::call(t.accounts->answer.first, {Value("create-1")});
             LoginBed::call(t.accounts->answer.second);
         },
         "createGuestUserAccount create-1 Guest dev-7f3a"},
        {"the social network refused", "facebookConnectButton", {}, {}, [](LoginBed& t) { t.facebook->answer.second(); },
         "facebook login"},
        {"a success without a token", "facebookConnectButton", {}, FacebookUser{"10150"}, facebookSucceeds, "facebook login"},
        {"a success without a user", "facebookConnectButton", "EAAB", {}, facebookSucceeds, "facebook login"},
        {"a success without the user's id", "facebookConnectButton", "EAAB", FacebookUser{""}, facebookSucceeds,
         "facebook login"},
        {"the game server refused the token", "facebookConnectButton", "EAAB", FacebookUser{"10150"},
         [](LoginBed& t) {
             t.facebook->answer.first();
             LoginBed::call(t.loginService->answer.second);
         },
         "loginWithFacebookAccessToken EAAB 10150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginBed t;
        t.start();
        t.facebook->token = c.token;
        t.facebook->userData = c.user;
        t.press(c.button);
        EXPECT_EQ(t.buttons(), "off off");
        EXPECT_EQ(t.log.front(), "ShowSpinnerSignal") << "raised before the first request";
        c.fail(t);
        // The shortest case logs four lines: ShowSpinnerSignal, requestCreationToken,
        // clearStoredLogin, HideSpinnerSignal. Taking the last three leaves out the first, and
        // starting with the last request proves that nothing came between it and the cleanup.
        const std::vector<std::string> tail(t.log.end() - 3, t.log.end());
        EXPECT_EQ(tail, (Log{c.lastRequest, "clearStoredLogin", "HideSpinnerSignal"}));
        EXPECT_EQ(t.count("ShowSpinnerSignal"), 1);
        EXPECT_EQ(t.buttons(), "on on");
        EXPECT_TRUE(t.screen->parent()) << "the player can try again";
        EXPECT_EQ(t.doLogins(), 0);
    }
}

TEST(LoginViewMediatorTest, a_return_to_the_foreground_gives_the_buttons_back_after_one_second_of_the_screens_clock) {
    LoginBed t;
    t.start();
    t.press("guest");
    t.in->get<BaseSignal>("AppForegroundedSignal")->dispatch();
    // Stops short of the full second to show that the buttons wait; the next 0.1 completes it.
    t.mainClock->advanceTime(0.9);
    EXPECT_EQ(t.buttons(), "off off");
    t.mainClock->advanceTime(0.1);
    EXPECT_EQ(t.buttons(), "on on");
    // The stored login is not cleared at this point, so coming back to the foreground does not
    // count as a failed attempt.
    EXPECT_EQ(t.log, (Log{"ShowSpinnerSignal", "requestCreationToken", "AppForegroundedSignal", "HideSpinnerSignal"}));

    // The attempt's own answer still counts, until the player begins another.
    const auto first = t.accounts->answer;
    LoginBed::call(first.second);
    EXPECT_EQ(t.count("clearStoredLogin"), 1);
    EXPECT_EQ(t.count("HideSpinnerSignal"), 2) << "lowered once more; the spinner's count stays at 0";
    // The new request replaces the fake's stored pair, which is why the first attempt's callbacks
    // were copied beforehand.
    t.press("guest");
    t.log.clear();
    LoginBed::call(first.second);
    EXPECT_TRUE(t.log.empty()) << "an earlier attempt's answer";
    // Still off because the second attempt is running; the late failure of the first must not end
    // it.
    EXPECT_EQ(t.buttons(), "off off");
}

TEST(LoginViewMediatorTest, buttons_the_layout_lacks_are_skipped) {
    LoginBed t;
    t.start(LoginBundle{false});
    EXPECT_EQ(t.screen->versionNumber()->text(), "1.4.2:57");
    // The delayed step runs with no buttons to enable: the spinner is still lowered once and no
    // error reaches the console.
    t.in->get<BaseSignal>("AppForegroundedSignal")->dispatch();
    t.mainClock->advanceTime(1);
    EXPECT_EQ(t.count("HideSpinnerSignal"), 1);
    EXPECT_TRUE(t.consoleLines("ERROR").empty()) << t.consoleText();
}

TEST(LoginViewMediatorTest, an_answer_after_the_screen_is_gone_does_nothing) {
    LoginBed t;
    t.start();
    t.press("guest");
    // Copied so the callback can be called after the screen has been disposed of and the test's
    // own reference to it dropped.
    auto answer = t.accounts->answer;
    t.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    t.screen.reset();
    // Cleared after the removal, so only a reaction to the late failure could fill it again.
    t.log.clear();
    LoginBed::call(answer.second);
    EXPECT_TRUE(t.log.empty());
}

}  // namespace
}  // namespace lumi
