/*
 * Provides the log type, the helper that fires a held callback, and fakes for the Facebook, login
 * and player services. The Facebook and login fakes answer inside the call, as their flags say,
 * whereas a player refresh stays open until the test calls refreshed() or refreshFailed().
 * Requests are logged before they are answered, so whatever an answer triggers comes later in the
 * log.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/service/IFacebookService.h"
#include "server/service/ILoginService.h"
#include "server/service/IPlayerService.h"

namespace lumi::testing {

// Every fake of the session flow writes what it was asked into one ordered log; answers are
// given by the test through the held callbacks.
using Log = std::vector<std::string>;

// Runs a held callback at most once. The slot is emptied before the call because the callback may
// issue a new request that fills the same slot; clearing it afterwards would wipe out that new
// callback. An empty slot is skipped.
template <typename F, typename... A>
void call(F& fn, A&&... args) {
    if (fn) {
        auto once = std::move(fn);
        fn = nullptr;
        once(std::forward<A>(args)...);
    }
}

// With the default flags both init() and login() fail. logout() only logs and keeps the token and
// user, so a test that needs them gone has to reset the fields itself.
class FakeFacebook : public IFacebookService {
public:
    explicit FakeFacebook(Log& log) : log_(log) {}
    void init(std::function<void()> success, std::function<void()> failure) override {
        log_.push_back("facebook init");
        (initSucceeds ? success : failure)();
    }
    void login(std::function<void()> success, std::function<void()> failure) override {
        log_.push_back("facebook login");
        // Set before the callback runs, so a handler can read accessToken() and user() at once.
        // The flag is independent of loginSucceeds, which lets a test play a failed login that
        // still leaves a token.
        if (loginGivesToken) {
            token = "tok";
            userIdText = "fb1";
        }
        (loginSucceeds ? success : failure)();
    }
    std::optional<std::string> accessToken() const override { return token; }
    std::optional<FacebookUser> user() const override {
        if (!userIdText) return std::nullopt;
        return FacebookUser{*userIdText};
    }
    void logout() override { log_.push_back("facebook logout"); }

    bool initSucceeds = false;
    bool loginSucceeds = false;
    bool loginGivesToken = false;
    std::optional<std::string> token, userIdText;

private:
    Log& log_;
};
class FakeLogin : public ILoginService {
public:
    explicit FakeLogin(Log& log) : log_(log) {}
    bool loginRequired() const override { return false; }
    void setLoginRequired(bool) override {}
    void loginWithUserName(const std::string&) override {}
    void loginWithVantId(const std::string&) override {}
    void loginWithFacebookAccessToken(const std::string& token, const std::string& user, ServiceCallback success,
                                      ServiceCallback failure) override {
        // After a FakeFacebook login that gives a token, this reads "loginWithFacebookAccessToken
        // tok fb1" if the caller passes both values on.
        log_.push_back("loginWithFacebookAccessToken " + token + " " + user);
        (succeeds ? success : failure)({});
    }
    void logout(ServiceCallback, ServiceCallback) override {}
    int abortedStatusCode() const override { return aborted; }

    bool succeeds = true;
    int aborted = 0;

private:
    Log& log_;
};
class FakePlayers : public IPlayerService {
public:
    explicit FakePlayers(Log& log) : log_(log) {}
    bool disablePlayerUpdate() const override { return disabled; }
    void setDisablePlayerUpdate(bool d) override {
        disabled = d;
        // Logged on every call, even when the value stays the same, so repeated switches show up
        // in the log.
        log_.push_back(std::string("disablePlayerUpdate ") + (d ? "on" : "off"));
    }
    bool disablePlayerUpdateFromRequests() const override { return false; }
    void setDisablePlayerUpdateFromRequests(bool) override {}
    void updatePlayerData(bool offset, ServiceCallback success, ServiceCallback failure) override {
        log_.push_back(std::string("updatePlayerData ") + (offset ? "with offset" : "without offset"));
        // A second refresh replaces the callbacks of one still open, which then never gets its
        // answer.
        success_ = std::move(success);
        failure_ = std::move(failure);
    }
    void updatePlayerDataWhenReady() override {}
    void claimFreeChips(ServiceCallback, ServiceCallback) override {}
    void claimRewardTicket(const std::string& id) override { log_.push_back("claimRewardTicket " + id); }
    void seenAutoPopInviteMFS() override {}
    void savePlayerSettings() override { log_.push_back("savePlayerSettings"); }
    void getEmailOptout(bool) override {}
    void setEmailOptout(bool) override {}
    void setFtueComplete() override {}
    void setLocale(const std::string&) override {}
    void setPlayerDataFromLogin(const Value&) override {}
    void setAppRatingPromptElligibility(bool) override {}
    void appLink(const std::string&, const std::string&) override {}
    bool checkPlayerEvents(ServiceCallback, ServiceCallback) override { return false; }
    void checkChallengeProgress(ServiceCallback) override {}
    void enterSweepstakes(const std::string&, const std::string&, ServiceCallback, ServiceCallback) override {}

    void refreshed() { call(success_, std::vector<Value>{}); }
    void refreshFailed() { call(failure_, std::vector<Value>{}); }
    // Starts switched on, so a test can see a step switch it off.
    bool disabled = true;

private:
    Log& log_;
    ServiceCallback success_, failure_;
};

}  // namespace lumi::testing
