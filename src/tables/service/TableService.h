#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/time/WallClockTimers.h"
#include "platform/value/Value.h"
#include "server/serialization/Serialization.h"
#include "server/service/BasePlayerService.h"
#include "server/service/ITableGames.h"

namespace lumi {

class ActionModel;
class BaseSignal;
class DelayedEventsModel;
class IGameSpecs;
class IPromotionsService;
class ProcessManager;
class TableData;
class TableModel;
class TableServiceResponseSignal;
class VTGSlotsPlayerModel;

// The blackjack table's one channel to the game server: sits the player at a table, polls
// its snapshot, sends the player's decisions and turns every answer into the table model and
// the queue of game actions. The server decides every card; the client only checks a bet
// against the table's limits and the player's balance before sending it.
//
// Three ways of sending. The table rule: a request goes when nothing is in flight or only a
// poll ("table/get", which it drops); otherwise it is refused at once with "SURPRESSED";
// it is stamped with the model's revision and table id and asks for an AMF3 answer. Direct
// (the sits): whatever is in flight is dropped. Queue or send ("bj/readyForNextRound",
// "bj/tipDealer"): behind any request but a poll it waits, and goes out under the table rule
// once the answer in flight has been handled. An action request that gets no "OK" or "RETRY"
// within 10 s is sent again as an error retry.
class TableService : public BasePlayerService, public ITableService {
public:
    static constexpr std::string_view BJ_ACTION_PREFIX = "bj/";
    static constexpr std::string_view TABLE_ACTION_PREFIX = "table/";
    static constexpr std::string_view GET_TABLE_REQUEST = "table/get";
    static constexpr std::string_view SIT_AT_TABLE_REQUEST = "bj/sit";
    static constexpr std::string_view SIT_WITH_FRIEND_REQUEST = "bj/sitwithfriend";
    static constexpr std::string_view SIT_AT_TOURNAMENT_REQUEST = "bj/sitAtTournament";
    static constexpr std::string_view TOURNAMENT_REMATCH_REQUEST = "bj/rematch";
    static constexpr std::string_view READY_FOR_NEXT_ROUND_REQUEST = "bj/readyForNextRound";
    static constexpr std::string_view LEAVE_TABLE_REQUEST = "bj/leave";
    static constexpr std::string_view BET_REQUEST = "bj/bet";
    static constexpr std::string_view INSURANCE_REQUEST = "bj/insurance";
    static constexpr std::string_view HIT_REQUEST = "bj/hit";
    static constexpr std::string_view STAND_REQUEST = "bj/stand";
    static constexpr std::string_view DOUBLE_DOWN_REQUEST = "bj/doubledown";
    static constexpr std::string_view SPLIT_REQUEST = "bj/split";
    static constexpr std::string_view SURRENDER_REQUEST = "bj/surrender";
    static constexpr std::string_view TIP_DEALER_REQUEST = "bj/tipDealer";
    static constexpr std::string_view BUY_COUNT_REQUEST = "bj/buyCount";
    static constexpr std::string_view BUY_PLAY_ADVICE_REQUEST = "bj/buyPlayAdvice";

    // Failure words.
    static constexpr std::string_view INVALID_BET = "INVALID_BET";
    static constexpr std::string_view NOT_ENOUGH_CHIPS = "NOT_ENOUGH_CHIPS";
    static constexpr std::string_view INVALID_STATE = "INVALID_STATE";
    static constexpr std::string_view SURPRESSED = "SURPRESSED";
    static constexpr std::string_view FAIL = "FAIL";

    static constexpr int64_t MAX_ACTION_REQUEST_TIME = 10'000;
    static constexpr int64_t GET_TABLE_LOAD_TIMEOUT = 80'000;

    struct Collaborators {
        // Required.
        std::shared_ptr<TableModel> table;
        std::shared_ptr<VTGSlotsPlayerModel> player;
        // Made here when not given.
        std::shared_ptr<TableServiceResponseSignal> response;
        // Optional: what is missing is left out.
        std::shared_ptr<ActionModel> actions;
        std::shared_ptr<IGameSpecs> specs;
        std::shared_ptr<ProcessManager> processManager;
        std::shared_ptr<DelayedEventsModel> delayedEvents;
        std::shared_ptr<BaseSignal> leave;  // "LeaveSignal"
        std::function<std::shared_ptr<IPromotionsService>()> promotions;
    };

    // Throws lumi::Error ("ArgumentError") without a table model or a player model.
    TableService(ServiceDependencies dependencies, Collaborators collaborators);
    ~TableService() override;

    // --- requests -------------------------------------------------------------------------
    // Only at a table (id above 0).
    void getTable();
    void sitAtTheme(const std::string& theme, ServiceCallback success, ServiceCallback failure) override;
    void sitAtTable(int32_t tableId, int32_t specId);
    void sitAtTournament(bool resit = false);
    void sitAtPremiumTournament(int32_t entryId);
    void sitAtTokenTournament();
    void sitAtSeat(int32_t seatNumber);
    void sitWithFriend(const std::string& friendId, int32_t specId);
    void tournamentRematch();
    // Only at a table.
    void readyForNextRound();
    void leaveTable(ServiceCallback success, ServiceCallback failure);
    // Checked against the table's limits, the player's table balance, the request in flight
    // and the table's state; a refusal calls failure before this returns.
    void bet(double amount, ServiceCallback success = {}, ServiceCallback failure = {});
    void insurance(bool accept = false);
    void hit(ServiceCallback success = {}, ServiceCallback failure = {});
    void stand(ServiceCallback success = {}, ServiceCallback failure = {});
    void doubleDown(ServiceCallback success = {}, ServiceCallback failure = {});
    void split(ServiceCallback success = {}, ServiceCallback failure = {});
    void surrender();
    void tipDealer();
    void buyCount(uint32_t tableId);
    void buyPlayAdvice(uint32_t tableId, int32_t hand);

    // The request layer's abort; outside answer handling the response signal then hears the
    // aborted path and null.
    void abort() override;
    // Closes a poll in flight (its response signal as abort's); any other request stays.
    void cancelPoll();
    using BaseService::currentRequestLoadTime;
    using BaseService::getCurrentRequestBase;
    using BaseService::isProcessing;

    // --- state ----------------------------------------------------------------------------
    const std::shared_ptr<TableData>& getLastTableData() const { return lastTableData_; }
    bool isActionRequest() const;
    static bool isActionPath(std::string_view path);
    bool actionTimerRunning() const { return actionTimer_ != 0; }
    std::size_t deferredCount() const { return deferred_.size(); }
    bool handlingAnswer() const { return handling_; }
    bool switchingTables() const { return switchingTables_; }
    static int32_t requestNumber() { return requestNumber_; }

    // Rebuilds the model from a snapshot: spec, seats, the player's seat and the state. The
    // model's id, revision and round are the caller's to set.
    void updateModel(const std::shared_ptr<TableData>& snapshot);

protected:
    void handleLoadComplete(const Value& decoded) override;
    void retry(const HttpRequest& request) override;

private:
    struct Deferred {
        std::string path;
        Value body;
    };

    void sendTableRule(std::string path, Value body, ServiceCallback success = {}, ServiceCallback failure = {},
                       int64_t loadTimeoutMs = 0);
    void sendDirect(std::string path, Value body, ServiceCallback success = {}, ServiceCallback failure = {});
    void sendOrQueue(std::string path, Value body);
    bool canDropCurrentRequest() const;
    void stamp(Value& body) const;
    Value handBody() const;

    void armActionTimer();
    void stopActionTimer();
    void actionTimedOut();

    // ---- answers (TableServiceAnswers.cpp) ----
    // True when the deferred request may follow.
    bool handleResponse(const Value& answer, const std::string& path, const std::shared_ptr<TableData>& record);
    void takeNewerSnapshot(const Value& answer, const std::string& path, const std::shared_ptr<TableData>& record);
    void queueActions(const TableData& record);
    void processFailStatus(const std::string& path, const std::string& message);
    void processLeave(const Value& answer);
    void sendDeferred();
    bool recordSeatsPlayer(const TableData& record) const;
    bool modelSeatsPlayer() const;
    void dispatchLeave();
    void reportHandlingError(const std::string& path, int errorId, const std::string& message, const std::string& stack);

    Collaborators c_;
    std::shared_ptr<TableData> lastTableData_;
    std::deque<Deferred> deferred_;
    std::optional<std::pair<std::string, HttpRequest>> lastActionRequest_;
    WallClockTimers::Id actionTimer_ = 0;
    bool handling_ = false;
    bool switchingTables_ = false;
    Value switchAnswer_;
    // Deep copies of answers kept past their handling.
    Serialization plainCopy_{true, false};
    // Spec ids already reported as missing.
    std::set<int32_t> reportedSpecs_;
    // Lambdas that may outlive this service check it is still there.
    std::shared_ptr<char> alive_ = std::make_shared<char>();

    inline static int32_t requestNumber_ = 1;
};

}  // namespace lumi
