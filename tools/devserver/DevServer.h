#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DemoStore.h"
#include "tools/devserver/DevContent.h"
#include "tools/devserver/FaultRules.h"
#include "tools/devserver/LobbyOverrides.h"
#include "tools/devserver/PlayerStore.h"
#include "tools/devserver/DailyChallenges.h"
#include "tools/devserver/RewardInbox.h"
#include "tools/devserver/ViralTracking.h"
#include "tools/devserver/CardTables.h"
#include "tools/devserver/SlotGames.h"
#include "tools/devserver/VideoPokerMachines.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace lumi {
class Value;
}

namespace lumi::devserver {

// One form the upload bucket accepted: its parts in the order sent.
struct BucketUpload {
    struct Part {
        std::string name;
        std::string filename;     // empty for a field
        std::string contentType;  // empty for a field
        std::string content;
    };
    std::string key;
    std::vector<Part> parts;
};

struct DevServerSettings {
    std::filesystem::path contentDir;
    std::filesystem::path assetsDir;
    std::optional<std::filesystem::path> stateFile;
    // One line per request: method, path and status. Called from the server's threads, one at
    // a time.
    std::function<void(const std::string&)> log;
    // Wall-clock milliseconds since the Unix epoch.
    std::function<int64_t()> now;
    // The seed of the slot machines' draws; none: a random one.
    std::optional<uint64_t> slotSeed;
    // The public half of the demo store's key (a PEM file the game writes on its first
    // purchase); none: every receipt is refused.
    std::optional<std::filesystem::path> billingKeyFile;
    // Whether a player's first session is sent to the first-time machine of the content.
    bool firstTimeMachine = true;
    // Whether players have a day of demo challenges; without, the progress answer lists none
    // (so nothing slides in over the other screens' runs).
    bool dailyChallenges = false;
    // Whether the day's challenges have a fourth, super challenge.
    bool superChallenge = false;
    // Whether a spin that passes a level floor brings level-up awards (off: levels still rise,
    // but no award slides in over the other screens' runs).
    bool levelUpAwards = false;
};

// One slot request as it arrived: its path and the request id it carried (empty for none).
struct SlotRequest {
    std::string path;
    std::string requestId;
    // A spin paid by the player's free spins ("free" = "true").
    bool free = false;
};

// The local game server: test infrastructure and the demo's back end, answering as simply as
// the game's protocol allows. Loopback only.
//
// Game requests: the probes ("mobileversion", "latest_version"), the account requests
// ("user/requestcreate", "user/createguest2", "user/requestotl", "user/login"), the player
// requests ("common/playerData", "common/claimFreeChips", "common/claimRewardTicket",
// "common/enterSweepstakes", "common/saveSettings", "common/setSessionSource", whose source tag the log shows),
// statistics ("common/stats", "time") and error reports ("common/reportError"), the profile
// picture ("getImageUploadCredentials", then the form to the bucket, then
// "profilepic/upload"), the slot requests (below); and the assets under "assets/" with or
// without a version folder.
// Login answers set the session cookie "JSESSIONID" that ties later requests to the account;
// a player request without a live session is answered 401. Standard answers are JSON, or AMF3
// when the form asks for "responseEncoding" = "application/x-amf". Any other path is 404.
//
// Every other file of the assets folder is served as it is on disk at the time of the request
// (a path with "." or ".." segments is not); the log line of a request that asks caches for a
// fresh copy ("Cache-Control: no-cache") says "no-cache" after its path.
//
// The upload bucket ("bucket", no session: the client sends it no cookies) takes a multipart
// form with the fields of the credentials in their order and the picture as the file part last,
// for a form key handed out and not used yet; it keeps the form in memory and answers 204.
//
// The slot requests ("slots/sit", "slots/sitAtTournament", "slots/dospin", "slots/get",
// "slots/keepalive", "slots/leave", "slots/progressives") play the demo machines of the static
// data with the pay table of "Slots.json" (see SlotGames); a spin is booked under its request
// id, and a repeat of that id gets the booked answer. "slots/competition/get" answers with the
// current game of the demo competition (see DemoCompetition). "common/dailyPrizeWheel" spins the
// demo wheel of Server.json once the player's last wheel is 20 hours old (the first counts from
// the account's creation): "OK" with the reward, which also goes to the inbox for
// "common/acceptReward"; else "UNCHANGED".
//
// The control paths under "_devserver/" inject faults for tests: "fault" (fields path, and
// status, delay in ms, drop, garble, truncate, fail (a message), hold, dropAnswer, times),
// "clear", "release" (the answers held for a path, or all without one), "stops" (specId and
// the stops, comma-separated, that its spins show; none: drawn again) and "context" (a new
// server context id, which later logins carry). The slot test controls, taken from the
// loopback address only, add game actions to a player's ("userId") game of a machine
// ("specId"): "bot/sit", "bot/spin" (lineBet, stops), "bot/leave" (each with bot, default
// "bot-1"), "standUp" (the player is stood up), "tournament" (startingChips, startsInMs,
// lastsMs) and "script" (the player's next spin's stops, outcomes, extraInfo and nudges, or
// clear; see SlotGames). "player" (loopback only too) sets a player's ("userId") chips, xp,
// or level (its first experience in the static data's level table), big-win count
// ("bigWins", which every paid spin that reaches its machine's big-win threshold raises) and
// "wheelDue" ("1": the last daily wheel 20 hours ago); the next "common/playerData" carries them. "reward" (loopback only) adds a reward to a player's
// inbox: rewardType, created, chips, placement (an ad reward's) and atPlayerData (n: listed
// from the n-th "common/playerData" answer on, as a late-booked ad reward is). "lobby"
// (loopback only) gives a player's ("userId") next "common/playerData" answer a lobby override
// ("lobbyData": featuredID, slotIDs, tournamentIDs, style; see LobbyOverrides). "competition"
// (loopback only; inSlotAnswers "1" or "0") puts the demo competition's summary into every
// "OK" answer of "slots/sit", "slots/dospin", "slots/get" and "slots/keepalive", or stops it. Through an
// account's first session (its first login) the player object is marked first-time ("ftue")
// with the content's first-time machine ("ftueSlotID"), unless the settings leave it out.
//
// The store (see DemoStore): "common/playerData" carries the player's promotions
// ("activePromotions") and chip bank ("playerBank"); "common/updatePromotions" books the
// client's report and answers with the player's promotions; "common/confirmGooglePlayPurchase"
// checks a receipt against the demo store's key and grants the package once per order. The
// control "store" (loopback only; confirm "normal", "failWithoutList" or "okWithoutList")
// changes how accepted receipts are answered.
class DevServer {
public:
    static constexpr const char* SESSION_COOKIE = "JSESSIONID";
    static constexpr const char* CONTROL_PREFIX = "_devserver/";
    static constexpr const char* BUCKET_PATH = "bucket";
    // The bucket keeps the latest forms only.
    static constexpr std::size_t MAX_BUCKET_UPLOADS = 64;

    // The names of the bucket's form parts in the order it insists on, the file part last.
    static const std::vector<std::string>& bucketFormOrder();

    explicit DevServer(DevServerSettings settings);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Reads the content, the assets and the state file; an error text when one cannot be read.
    std::optional<std::string> load();
    // Binds 127.0.0.1 on the port, or on a free one for 0; the port, or -1 when it is taken.
    int bind(int port);
    // Answers until stop(); call after bind(). Returns at once after a stop().
    void run();
    // Ends run(), also when it is called from another thread before run() has begun to listen.
    void stop();

    FaultRules& faults() { return faults_; }
    const DevContent& content() const { return content_; }
    // A new server context id, carried by the logins from now on.
    std::string newContext();
    // The forms the bucket kept, oldest first.
    std::vector<BucketUpload> bucketUploads();
    // The profile picture's address the account set; none for an unknown account.
    std::optional<std::string> profileUrl(const std::string& userId);

    // The promotion reports booked so far, oldest first.
    std::vector<DemoStore::PromotionReport> promotionReports();

    // The spins booked so far, over every player.
    std::size_t slotBookings();
    // The answer booked for the player under the request id, as JSON text; none without one.
    std::optional<std::string> slotBooking(const std::string& userId, const std::string& requestId);
    // Every slot request received, oldest first.
    std::vector<SlotRequest> slotRequests();
    // The answers of the path held now, or of every path for an empty one.
    std::size_t heldAnswers(const std::string& path = {});
    // Sends the answers held for the path, or for every path.
    void releaseHeld(const std::string& path = {});
    // Every later spin of the machine shows these stops; empty: drawn again.
    void forceSlotStops(int32_t specId, std::vector<int32_t> stops);

private:
    void routes();
    bool applyFault(const httplib::Request& req, httplib::Response& res);
    void logLine(const httplib::Request& req, const std::string& outcome);

    // Each answers with the server's lock held.
    void mobileVersion(const httplib::Request& req, httplib::Response& res);
    void latestVersion(const httplib::Request& req, httplib::Response& res);
    void requestCreate(const httplib::Request& req, httplib::Response& res);
    void createGuest(const httplib::Request& req, httplib::Response& res);
    void requestOtl(const httplib::Request& req, httplib::Response& res);
    void login(const httplib::Request& req, httplib::Response& res);
    void playerData(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void claimFreeChips(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void updatePromotions(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void confirmPurchase(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // A verified super-wheel purchase: the winning wedge and its payout in the inbox.
    void grantSuperWheelSpin(DevPlayer& player, std::string& note);
    void storeControl(const httplib::Request& req, httplib::Response& res);
    void claimRewardTicket(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // A sweepstakes entry: "OK" for an address holding "@", else "FAIL".
    void enterSweepstakes(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void saveSettings(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void setSessionSource(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void setAppRatingPromptElligibility(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void reportPushToken(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void imageUploadCredentials(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void profilePicUpload(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // The inbox's claims and rejections, and the simple answers of the social requests.
    void acceptReward(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void rejectReward(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void socialRequest(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // Accepting friends' gifts, their tracking records, and the gifts of the inbox.
    void viralRequest(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // Adds a reward to a player's inbox (loopback only).
    void rewardControl(const httplib::Request& req, httplib::Response& res);
    // The bucket reads its form itself; an error text for a form it refuses.
    std::optional<std::string> bucketForm(BucketUpload form);
    // With the competition switched on, an "OK" answer to the player also carries the demo
    // competition's summary.
    void slotsAnswer(const httplib::Request& req, httplib::Response& res, const SlotGames::Answer& answer,
                     const DevPlayer* player = nullptr);
    // A tournament's result that ended goes to the player's inbox and, as a pending-reward
    // notification, into the answer's "playerEvents".
    void deliverTournamentRewards(DevPlayer& player, SlotGames::Answer& answer);
    // A spin whose xp passed one or more level floors: a level-up award per level gained in the
    // inbox, each announced in the answer's player events.
    void deliverLevelUps(DevPlayer& player, double xpBefore, SlotGames::Answer& answer);
    void slotsSit(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // The blackjack table's and the video poker machine's requests.
    void cardGame(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void slotsSitAtTournament(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void slotsSpin(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void checkChallengeProgress(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void slotsGet(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void slotsKeepAlive(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void slotsLeave(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void slotsProgressives(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    void slotsCompetition(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // The tournament listings of the player ("slots/tournaments/available" and "/current").
    void slotsTournaments(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // The player's waiting events: results of tournaments that have ended meanwhile.
    void checkPlayerEvents(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // The daily prize wheel: when due, spun from the demo wheel and put into the inbox.
    void dailyPrizeWheel(const httplib::Request& req, httplib::Response& res, DevPlayer& player);
    // Waits until the path's held answers are released or the server stops.
    void holdAnswer(const std::string& path);
    void asset(const httplib::Request& req, httplib::Response& res);
    void control(const httplib::Request& req, httplib::Response& res);
    void slotControl(const httplib::Request& req, httplib::Response& res);
    void playerControl(const httplib::Request& req, httplib::Response& res);
    void lobbyControl(const httplib::Request& req, httplib::Response& res);
    void competitionControl(const httplib::Request& req, httplib::Response& res);
    // The experience at which the level begins, from the content's level table; none when the
    // table cannot be read or the level is outside it.
    std::optional<double> levelXpFloor(int level) const;
    // The level of that much xp by the demo level spec (1 below the first floor).
    int levelOfXp(double xp) const;

    // The player of the request's session cookie, or none (the answer is then a 401).
    DevPlayer* sessionPlayer(const httplib::Request& req, httplib::Response& res);
    void loginAnswer(httplib::Response& res, DevPlayer& player);
    void answer(const httplib::Request& req, httplib::Response& res, const Value& value);
    Value playerObject(const DevPlayer& player) const;
    std::string token();
    void saveState();
    int64_t now() const { return settings_.now(); }

    DevServerSettings settings_;
    DevContent content_;
    PlayerStore players_;
    FaultRules faults_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    // Whether run() has not begun (0), serves (1) or has ended (2); stop() asked for.
    std::atomic<int> runState_{0};
    std::atomic<bool> stopRequested_{false};

    std::mutex mutex_;
    std::mt19937_64 random_;
    std::string contextId_;
    int contextSerial_ = 0;
    std::set<std::string> creationTokens_;
    std::map<std::string, std::string> loginTokens_;  // one-time token -> user id
    std::map<std::string, std::string> sessions_;     // session id -> user id
    std::set<std::string> formKeys_;                  // handed out, not used yet
    std::vector<BucketUpload> bucket_;
    SlotGames slots_;
    CardTables cardTables_;
    VideoPokerMachines videoPoker_;
    RewardInbox inbox_;
    DailyChallenges challenges_{inbox_};
    DemoStore store_;
    LobbyOverrides lobbyOverrides_;
    bool competitionInSlotAnswers_ = false;
    ViralTracking tracking_;
    std::mutex logMutex_;
    std::vector<SlotRequest> slotRequests_;  // under logMutex_

    std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    std::map<std::string, int> held_;          // path -> answers waiting
    std::map<std::string, uint64_t> releases_;  // path -> releases so far
    uint64_t releaseAll_ = 0;
    bool holdsEnded_ = false;
};

}  // namespace lumi::devserver
