#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/controller/Counter.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Value.h"
#include "server/service/BaseService.h"
#include "server/service/ISlotsService.h"

namespace lumi {

class ActionCommandSignal;
class ActionData;
class BetableSlotsBetResponseSignal;
class IGameSpecs;
class IPromotionsService;
class IStatsController;
class ActionModel;
class SlotsBankModel;
class SlotsBetFailure;
class SlotsBetResponse;
class TimedCall;
class VTGSlotsPlayerModel;

// The client's one channel to the server's slot games: sits the player at a machine, keeps the
// seat alive, posts every spin, polls the game and leaves. The server decides every outcome;
// the service takes each answer into the bank model, the player model and the action stream,
// and hands the spin record to BetableSlotsBetResponseSignal and failures to SlotsBetFailure.
//
// One request at a time. A poll or a keep-alive gives way to any other request; "slots/leave"
// and the tournament sits go whatever is in flight; anything else while a request is in flight
// is refused with a log line (a refused spin also tells SlotsBetFailure, so that the slot flow
// is not left waiting). Requests of a seated game carry its revision and id.
//
// A spin has 10 s of the wall clock for its answer: without an answer or an error by then it
// is sent again, the same request with the same request id (so the server answers a spin it
// already booked with that booking), 2 s later as an error retry of the request layer. Any
// answer to the spin, an "OK" or "RETRY" answer to any request, an abort and a reported spin
// error disarm that timer. An answer "Too fast" proves the server booked nothing: the same
// request goes again after 0.5 s, 1 s and 2 s; a fourth is a failure like any other.
//
// Spin answers, sit answers and the leave's currencies are handled as the server's game
// protocol has them; times (request ids, last update, keep-alives, the last spin) are
// milliseconds since the Unix epoch of the service's clock.
class VTGSlotsService : public BaseService, public ISlotsService {
public:
    static constexpr std::string_view REQUEST_SIT = "slots/sit";
    static constexpr std::string_view REQUEST_SIT_WITH_FRIEND = "slots/sitwithfriend";
    static constexpr std::string_view REQUEST_SIT_AT_TOURNAMENT = "slots/sitAtTournament";
    static constexpr std::string_view REQUEST_GET = "slots/get";
    static constexpr std::string_view REQUEST_SPIN = "slots/dospin";
    static constexpr std::string_view REQUEST_KEEP_ALIVE = "slots/keepalive";
    static constexpr std::string_view REQUEST_LEAVE = "slots/leave";

    static constexpr std::string_view TOO_FAST = "Too fast";
    static constexpr std::string_view FAILED_TO_GENERATE_SPIN = "Failed to generate spin";
    static constexpr std::string_view FAILED = "Failed";
    static constexpr std::string_view SPIN_ERROR_NAME = "VTGSlotService REQUEST_SPIN error";
    static constexpr std::string_view SPIN_TIMED_OUT = "last spin action timedout";
    static constexpr std::string_view SLOT_MACHINE_SPEC_CLASS = "com.vantrelgames.slots.data.SlotMachineSpec";
    static constexpr std::string_view WAIT_TOURNAMENT_START = "WAIT_TOURNAMENT_START";
    static constexpr std::string_view TOURNAMENT_SOON_ACTION = "SlotsTournamentSoonAction";
    // The slot flow spins only while the service offers an access token; it is never sent.
    static constexpr std::string_view ACCESS_TOKEN = "slots";

    static constexpr int64_t MAX_SPIN_REQUEST_TIME = 10'000;
    static constexpr int64_t MS_SINCE_LAST_UPDATE_FOR_NEW_POLL = 6'000;
    static constexpr int64_t POLL_LOAD_TIMEOUT_MS = 80'000;
    static constexpr int64_t KEEP_ALIVE_GAP_MS = 30'000;
    static constexpr double AUTO_KEEP_ALIVE_SECONDS = 30;
    // 5 September 2012, 00:00 UTC: before any keep-alive, so the first is never held back.
    static constexpr double INITIAL_KEEP_ALIVE_MS = 1'346'803'200'000;
    // The pauses before each re-send of a spin answered "Too fast".
    static constexpr std::array<int64_t, 3> TOO_FAST_BACKOFF_MS = {500, 1000, 2000};

    inline static const Counter SIT_ERROR_COUNTER{"Slots", "sit", "error"};
    inline static const Counter SPIN_ERROR_COUNTER{"Slots", "spin", "error"};

    struct Collaborators {
        // Required.
        std::shared_ptr<SlotsBankModel> bank;
        std::shared_ptr<VTGSlotsPlayerModel> player;
        // Made here when not given.
        std::shared_ptr<BetableSlotsBetResponseSignal> betResponse;
        std::shared_ptr<SlotsBetFailure> betFailure;
        // Optional: what is missing is left out.
        std::shared_ptr<ActionModel> actions;
        std::shared_ptr<IGameSpecs> specs;
        std::shared_ptr<IStatsController> stats;
        // Asked at each answer that carries promotions.
        std::function<std::shared_ptr<IPromotionsService>()> promotions;
        // The command signal bound under a game action's name; none when none is bound.
        std::function<std::shared_ptr<ActionCommandSignal>(const std::string& name)> actionSignal;
    };

    // Throws lumi::Error ("ArgumentError") without a bank model or a player model.
    VTGSlotsService(ServiceDependencies dependencies, Collaborators collaborators);
    ~VTGSlotsService() override;

    // --- ISlotsService --------------------------------------------------------------------
    // With a game id and more than 6 s since the last newer revision: "slots/get".
    void getSlotsBank() override;
    void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) override;
    void sitAtTournament(int32_t specId, ServiceCallback success, ServiceCallback failure) override;
    void sitAtGame(int32_t specId, int32_t gameId, ServiceCallback success, ServiceCallback failure) override;
    // Without a game id: a warning, and neither a request nor a function.
    void leave(ServiceCallback success, ServiceCallback failure) override;
    // Throws lumi::Error "Request spin while handling get response." while a game answer is
    // being handled.
    void bet(double lineBet, const std::vector<std::vector<int32_t>>& paylines, double bankId) override;
    void freeSpin(double bankId) override;
    std::string accessToken() const override { return std::string(ACCESS_TOKEN); }
    bool isProcessing() const override { return BaseService::isProcessing(); }
    // Forgets the request in flight and disarms the spin timer.
    void abort() override;
    void setResponseClass(const ClassInfo* responseClass) override;
    // At least 30 s after the last keep-alive or spin, with a game id: "slots/keepalive".
    void keepAlive() override;
    void startAutoKeepAlive() override;
    void stopAutoKeepAlive() override;

    // --- state ----------------------------------------------------------------------------
    bool isSpinRequest() const { return getCurrentRequestBase() == REQUEST_SPIN; }
    bool spinTimerArmed() const { return spinTimer_ != 0; }
    int autoKeepAliveCount() const { return autoKeepAliveCount_; }
    bool autoKeepAliveRunning() const { return autoKeepAlive_ != nullptr; }
    const ClassInfo* responseClass() const { return responseClass_; }
    // The number the next batch of queued game actions is tagged with; shared by every service.
    static int32_t requestCounter() { return requestCounter_; }

protected:
    void requestURL(std::string path, Value data = {}, HttpMethod method = HttpMethod::Post, Value getParams = {},
                    ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void handleLoadComplete(const Value& decoded) override;
    void onLoadError(const HttpErrorEvent& error) override;
    // A logical re-send; a spin's arms the spin timer again.
    void retry(const HttpRequest& request) override;

private:
    // The sending rules, then the request layer; a time-out above 0 replaces its default.
    void send(std::string path, Value fields, Value query, ServiceCallback success, ServiceCallback failure,
              int64_t loadTimeoutMs = 0);
    // A tournament sit: whatever is in flight is dropped.
    void sitAt(int32_t specId, int32_t gameId, ServiceCallback success, ServiceCallback failure);
    static bool isSitPath(std::string_view path);
    double nowMs() const;

    void armSpinTimer();
    void disarmSpinTimer();
    void spinTimedOut();
    // The text on SlotsBetFailure on the next frame, or at once.
    void failSpinLater(const std::string& message);
    void failSpinNow(const std::string& message);

    // ---- answers (VTGSlotsServiceAnswers.cpp) ----
    void takeBankAndCompetition(const Value& answer);
    void handleSitAnswer(const Value& answer);
    void processSit(const Value& answer);
    void startTournament(const std::vector<std::shared_ptr<ActionData>>& actions);
    void handleSpinAnswer(const Value& answer);
    std::shared_ptr<SlotsBetResponse> buildSpinRecord(const Value& spin);
    void processSpinRecord(const std::shared_ptr<SlotsBetResponse>& record);
    void handleSlotsBankResponse(const Value& answer);
    void processLeave(const Value& answer);
    void processPromotions(const Value& answer);
    void reportSpinError();
    void recordStat(const Counter& counter);

    Collaborators c_;
    const ClassInfo* responseClass_ = nullptr;
    std::optional<HttpRequest> lastSpinRequest_;
    WallClockTimers::Id spinTimer_ = 0;
    int tooFastResends_ = 0;
    double lastKeepAliveMs_ = INITIAL_KEEP_ALIVE_MS;
    std::shared_ptr<TimedCall> autoKeepAlive_;
    int autoKeepAliveCount_ = 0;
    bool handlingGameAnswer_ = false;
    // Lambdas that may outlive this service check it is still there.
    std::shared_ptr<char> alive_ = std::make_shared<char>();

    inline static int32_t requestCounter_ = 1;
};

}  // namespace lumi
