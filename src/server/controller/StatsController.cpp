/*
 * Queues usage samples and posts them to the server in batches, and regularly asks the server for
 * its time. Samples enter through event(), get a time relative to the launch in record(), and
 * leave as one JSON list in report(). Both requests go through the one BaseService request
 * channel, so neither starts while another is in progress: unsent samples wait for a later report,
 * and a time request held back by a post is made up for in handleLoadComplete(). Timers and
 * listeners hold a weak reference to alive_ and check it before they touch the controller.
 */
#include "server/controller/StatsController.h"

#include <algorithm>
#include <cmath>

#include "core/error/ErrorManager.h"
#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/controller/StatsEventSink.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/model/LoginModel.h"
#include "server/model/PlayerModel.h"

namespace lumi {
namespace {

// A missing part is sent as an explicit null, so every key object has the same five fields.
Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value::null(); }

Value sampleObject(const Sample& sample) {
    auto key = Object::make();
    key->set("category", textOrNull(sample.key.category));
    key->set("action", textOrNull(sample.key.action));
    key->set("label", textOrNull(sample.key.label));
    key->set("qualifier", textOrNull(sample.key.qualifier));
    key->set("type", textOrNull(sample.key.type));
    auto object = Object::make();
    object->set("key", Value(key));
    object->set("time", Value(sample.time));
    object->set("value", Value(static_cast<int64_t>(sample.value)));
    object->set("sampleRate", Value(sample.sampleRate));
    return Value(object);
}

// The match is exact and case-sensitive; a counter without a category waits for the timer.
bool reportsAtOnce(const Counter& counter) {
    return counter.category && (*counter.category == "Load" || *counter.category == "Funnel");
}

// Decimal digits with an optional fraction, surrounding white space allowed: anything else is
// not a time the scheduler can take.
std::optional<double> bareDecimal(std::string_view text) {
    // For example, " 12.5 " is trimmed to "12.5", with two digits and one fraction digit, and
    // accepted. "12." fails for want of a fraction, "-5" and ".5" for want of a leading digit, and
    // "1e3" because the scan stops at the "e", before the end.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    if (digits == 0) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        std::size_t fraction = 0;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++fraction;
        if (fraction == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return Coercion::textToNumber(text);
}

}  // namespace

StatsController::StatsController(ServiceDependencies dependencies, Environment environment)
    : BaseService(std::move(dependencies)), environment_(std::move(environment)) {
    // Set first, because the next line falls back to it when the environment gives no start time.
    lastTimeRequestMs_ = wallNow();
    startTime_ = environment_.gameStartTime ? *environment_.gameStartTime : static_cast<double>(lastTimeRequestMs_);
    for (const char* path : {STATS_REQUEST, TIME_REQUEST}) {
        addIgnoreLoadErrorEntry(path);
        addSuppressLoggingEntry(path);
    }
}

// An id of 0 stands for no timer: start() was not called, or the one-off timer has already fired.
StatsController::~StatsController() {
    const auto& timers = dependencies().timers;
    for (const uint64_t id : {reportTimer_, updateTimer_, firstTimeTimer_}) {
        if (id != 0) timers->cancel(id);
    }
}

// Null when no statistics service is registered or when the registered one is of another class.
StatsController* StatsController::instance() { return dynamic_cast<StatsController*>(IStatsController::instance()); }

int64_t StatsController::wallNow() const { return dependencies().clock->wallClockMs(); }

// Held at 0 when the clock reads earlier than the start time, as after the device's clock is set
// back.
double StatsController::elapsedSinceLaunch() const {
    return std::max(0.0, static_cast<double>(wallNow()) - startTime_);
}

// A time of 0 stands for now; any other is taken as wall-clock milliseconds, not as time since
// launch.
void StatsController::event(const Counter& counter, double value, double time, bool first, double sampleRate) {
    record(counter, value, time == 0 ? static_cast<double>(wallNow()) : time, first, sampleRate);
}

void StatsController::record(const Counter& counter, double value, double wallMs, bool first, double sampleRate) {
    // The stored time counts from the launch: with a start time of 1,000, a wall time of 3,500
    // gives 2,500, and one of 400 gives 0 instead of a negative time.
    samples_.emplace_back(std::max(0.0, wallMs - startTime_), counter, Coercion::toInt32(value), sampleRate);
    // The flag matters just for samples that report at once, where it adds flashInfo to the post.
    // Before start() the report returns without sending and the sample stays queued.
    if (reportsAtOnce(counter)) report(first);
}

void StatsController::start(const PlayerModel& playerModel) {
    // A second run would overwrite the timer ids, and the destructor could then no longer cancel
    // the first set.
    if (started_) return;
    const auto& timers = dependencies().timers;
    const std::weak_ptr<char> alive = alive_;
    updateTimer_ = timers->repeat(UPDATE_INTERVAL_MS, [this, alive] {
        if (!alive.expired()) requestTime();
    });
    reportTimer_ = timers->repeat(REPORT_INTERVAL_MS, [this, alive] {
        if (!alive.expired()) report(true);
    });
    firstTimeTimer_ = timers->once(FIRST_TIME_REQUEST_MS, [this, alive] {
        if (alive.expired()) return;
        // The timer is spent, so its id is cleared and the destructor does not cancel it.
        firstTimeTimer_ = 0;
        requestTime();
    });
    // The error manager counts the reports it does not post here. It holds the sink weakly and
    // this service owns it, so the sink never outlives the service it points at.
    errorSink_ = std::make_shared<StatsEventSink>(std::shared_ptr<IStatsController>(std::shared_ptr<void>(), this));
    ErrorManager::current().setStats(errorSink_);
    // Set before the sample below, because report() does nothing until this is true.
    started_ = true;
    // Passing the start time itself as the wall time gives the sample a time of 0.
    if (playerModel.ftue) record(FUNNEL_STATS_INITIALIZED, 1, startTime_, true, 0);
}

void StatsController::report(bool flagged) {
    // While a request is in progress the samples stay queued, and the next timer tick or at-once
    // sample tries again.
    if (!started_ || samples_.empty() || isProcessing()) return;
    try {
        if (!enableReporting) {
            samples_.clear();
            return;
        }
        auto list = Array::make();
        for (const Sample& sample : samples_) list->push(sampleObject(sample));
        auto form = Object::make();
        const auto& userId = dependencies().loginModel->userId;
        form->set("vantid", userId ? Value(*userId) : Value::null());
        form->set("samples", Value(json::write(Value(list))));
        if (flagged) form->set("flashInfo", Value(environment_.capabilities));
        // Read before the request, so that the choice below rests on the state the request met,
        // whatever happens during the call. If something throws on the way, neither branch runs
        // and the queue is kept.
        const bool refused = halt;
        requestURL(STATS_REQUEST, Value(form));
        if (!refused) {
            samples_.clear();
        } else if (samples_.size() > MAX_HELD_SAMPLES) {
            // Drops from the front, where the oldest are: of 1,200 held samples the first 200 go
            // and the newest 1,000 stay.
            samples_.erase(samples_.begin(), samples_.end() - static_cast<std::ptrdiff_t>(MAX_HELD_SAMPLES));
        }
    } catch (...) {
        // Statistics never disturb the game.
    }
}

// The time stamp moves when a request is really made. A tick skipped because of a running post
// leaves the old stamp, by which handleLoadComplete() sees that a time request is overdue.
void StatsController::requestTime() {
    if (!started_ || isProcessing()) return;
    lastTimeRequestMs_ = wallNow();
    requestURL(TIME_REQUEST);
}

bool StatsController::hasStandardResponse() const { return getCurrentRequestBase() != TIME_REQUEST; }

void StatsController::handleLoadComplete(const Value& decoded) {
    const std::string request = getCurrentRequestBase();
    if (request == TIME_REQUEST) {
        onTimeAnswer(decoded);
        return;
    }
    // For example, with the last time request at 0 and the tick at 60,000 skipped because of a
    // post, a post that completes at 60,300 finds more than 60,000 ms gone and asks again, instead
    // of waiting for the tick at 120,000.
    if (request == STATS_REQUEST && wallNow() - lastTimeRequestMs_ > UPDATE_INTERVAL_MS) {
        // A time request that this post held back goes out once the post is done.
        const std::weak_ptr<char> alive = alive_;
        dependencies().scheduler->delayCall(
            [this, alive] {
                if (!alive.expired()) requestTime();
            },
            0);
    }
}

void StatsController::onTimeAnswer(const Value& body) {
    const int64_t now = wallNow();
    // Half the round trip: a request made at 10,000 and answered at 10,091 gives 45.5. The sample
    // records 45, while latency() keeps the fraction.
    latency_ = static_cast<double>(now - lastTimeRequestMs_) / 2;
    record(LATENCY, std::trunc(latency_), static_cast<double>(now), false, 0);
    // Boot progress moves one step on the first answer, before the text is examined, so an
    // unreadable time does not hold the boot up.
    if (firstTimeAnswer_) {
        firstTimeAnswer_ = false;
        if (environment_.incrementBootProgress) environment_.incrementBootProgress();
        else PreloaderProgressTracker::instance().incrementProgress();
    }
    const auto text = body.asString();
    const std::optional<double> serverMs = text ? bareDecimal(*text) : std::nullopt;
    if (!serverMs) {
        DebugTrace::write("StatsController: the server's time is not a number; the scheduler keeps its own");
        return;
    }
    if (environment_.setServerTime) environment_.setServerTime(*serverMs);
}

void StatsController::setupControlCounters(const std::shared_ptr<DisplayObject>& control, std::string controlName,
                                           BaseSignal& removedFromStageSignal, std::optional<std::string> containerName) {
    // With no control there is nothing to watch, and the signal is left without a listener.
    if (!control) return;
    struct Watch {
        std::weak_ptr<DisplayObject> control;
        Counter touch;
        Counter hover;
        uint64_t hoverTimer = 0;
        Connection listener;
    };
    auto watch = std::make_shared<Watch>();
    watch->control = control;
    // The names are copied here and moved on the next line, so the order of these two lines
    // matters: the other way round, the touch counter would get emptied names.
    watch->touch = Counter("UI", "touch", controlName, containerName);
    watch->hover = Counter("UI", "hover", std::move(controlName), std::move(containerName));
    const std::weak_ptr<char> alive = alive_;
    // The touch listener and the hover timer hold the watch weakly, because the watch holds the
    // listener's connection; the signal's listener is what keeps it alive. The control is held
    // weakly as well, so counting does not prolong its life.
    const std::weak_ptr<Watch> weakWatch = watch;
    watch->listener = control->addEventListener<TouchEvent>(TouchEvent::TOUCH, [this, alive, weakWatch](TouchEvent& e) {
        const auto w = weakWatch.lock();
        const auto target = w ? w->control.lock() : nullptr;
        if (alive.expired() || !target) return;
        if (e.getTouch(target.get(), TouchPhase::Ended)) event(w->touch);
        const bool hovering = e.getTouch(target.get(), TouchPhase::Hover).has_value();
        const auto& timers = dependencies().timers;
        // A nonzero id means that a wait is running, and further hover events do not restart it:
        // events at 0, 500 and 1,500 ms still count the hover at 2,000. An event without a hover
        // before then cancels the wait, and nothing is recorded.
        if (hovering && w->hoverTimer == 0) {
            w->hoverTimer = timers->once(HOVER_MS, [this, alive, weakWatch] {
                const auto held = weakWatch.lock();
                if (alive.expired() || !held) return;
                held->hoverTimer = 0;
                event(held->hover);
            });
        } else if (!hovering && w->hoverTimer != 0) {
            timers->cancel(w->hoverTimer);
            w->hoverTimer = 0;
        }
    });
    // The watch lives as long as this connection: until the signal fires (or never fires).
    removedFromStageSignal.addOnce([this, alive, watch](const ValueList&) {
        // The listener is disconnected even when the controller is gone, as that needs nothing
        // from it; the timers are reached through the controller, so they are touched just while
        // it lives.
        watch->listener.disconnect();
        if (watch->hoverTimer != 0 && !alive.expired()) dependencies().timers->cancel(watch->hoverTimer);
        watch->hoverTimer = 0;
    });
}

}  // namespace lumi
