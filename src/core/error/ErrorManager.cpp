/*
 * Turns uncaught exceptions and direct calls into error reports posted to a configured URL. An
 * exception is reduced to name, message, stack and details; reportClientError then hashes the
 * stack, counts a repeat instead of posting it, and otherwise fills the form and hands it to
 * State::post. State remembers the reported hashes and the posts in flight. An answer or a timeout
 * ends a post, and a failed one frees its hash so that the fault can be reported again. The
 * collaborators are held weakly, so the work of one that is gone is left out.
 */
#include "core/error/ErrorManager.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include <cxxabi.h>

#include "core/model/ConsoleModel.h"
#include "core/error/IErrorReportContext.h"
#include "core/error/IErrorReportPoster.h"
#include "core/util/IRenderContextControl.h"
#include "core/util/IStatsEventSink.h"
#include "core/error/JSConsole.h"
#include "core/util/StringUtil.h"
#include "core/error/VTGError.h"
#include "platform/error/Error.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// The holder is created on first use, so it is ready even for an error raised during static
// initialization.
std::shared_ptr<ErrorManager>& currentManager() {
    static std::shared_ptr<ErrorManager> manager;
    return manager;
}

std::string demangled(const char* name) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(name);
}

// The number after the first "Error #" that is followed by a digit; nothing when none is.
std::optional<int> firstErrorCode(std::string_view text) {
    constexpr std::string_view marker = "Error #";
    // A marker without a digit behind it is passed over and the search goes on: "Error #x, Error
    // #1009" gives 1009.
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
        std::size_t i = at + marker.size();
        if (i >= text.size() || text[i] < '0' || text[i] > '9') continue;
        int64_t n = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Clamped at each digit, so a long run of digits ends at INT32_MAX and the 64-bit
            // product cannot overflow.
            n = std::min<int64_t>(n * 10 + (text[i] - '0'), INT32_MAX);
        }
        return static_cast<int>(n);
    }
    return std::nullopt;
}

// The text form of a details value in the form: null is an empty field.
std::string fieldText(const Value& v) { return v.isNull() ? std::string() : StringUtil::toText(v); }

// Replaces the value in place when the key exists, otherwise appends, so a key is not sent twice
// and the field order stays.
void setField(ErrorReportPost::Pairs& fields, const std::string& key, std::string value) {
    for (auto& [name, existing] : fields) {
        if (name == key) {
            existing = std::move(value);
            return;
        }
    }
    fields.emplace_back(key, std::move(value));
}

std::string textOr(std::optional<std::string_view> text) { return text ? std::string(*text) : std::string(); }

}  // namespace

// Shared so that the post and timer callbacks can hold it weakly: one that fires after the manager
// is gone finds no state and does nothing.
struct ErrorManager::State : std::enable_shared_from_this<State> {
    struct InFlight {
        int32_t hash = 0;
        IErrorReportPoster::Id postId = 0;
        // Zero stands for no timer, and then there is nothing to cancel.
        uint64_t timerId = 0;
    };

    std::optional<std::string> reportURL;
    std::string device;
    std::weak_ptr<IStatsEventSink> stats;
    std::weak_ptr<IErrorReportPoster> poster;
    std::weak_ptr<WallClockTimers> timers;
    std::weak_ptr<IErrorReportContext> context;
    std::weak_ptr<IRenderContextControl> render;
    bool reportClientErrors = true;
    bool isInteractive = false;

    // Stack hashes whose report is under way or was delivered; a failure or a timeout takes the
    // hash out again.
    std::unordered_set<int32_t> reported;
    // Keyed by a token made here, because the callback needs its key before the poster has
    // returned an id.
    std::map<uint64_t, InFlight> inFlight;
    uint64_t nextToken = 1;

    void post(int32_t hash, const ErrorReportPost& report);
    void finish(uint64_t token, bool delivered);
    void timeOut(uint64_t token);
    void cancelAll();
};

void ErrorManager::State::post(int32_t hash, const ErrorReportPost& report) {
    // Marked before sending, so the same fault raised while the poster is at work is not posted a
    // second time.
    reported.insert(hash);
    const std::shared_ptr<IErrorReportPoster> sender = poster.lock();
    if (!sender) {
        reported.erase(hash);
        DebugTrace::write("Client error report not sent: nothing sends reports yet");
        return;
    }
    const uint64_t token = nextToken++;
    // Entered before the call because the poster may answer from inside post, and finish must then
    // find the token.
    inFlight[token] = InFlight{hash};
    const std::weak_ptr<State> weak = weak_from_this();
    IErrorReportPoster::Id postId = 0;
    try {
        postId = sender->post(report, [weak, token](bool delivered) {
            if (const auto self = weak.lock()) self->finish(token, delivered);
        });
    } catch (const std::exception& e) {
        DebugTrace::write(std::string("Client error report not sent: ") + e.what());
        // Ends the flight as undelivered, which frees the hash. If the poster had already answered
        // before it threw, the token is gone and this does nothing.
        finish(token, false);
        return;
    } catch (...) {
        finish(token, false);
        return;
    }
    const auto entry = inFlight.find(token);
    if (entry == inFlight.end()) return;  // finished inside post
    // Kept for timeOut and cancelAll, which need the poster's own id to stop the transfer.
    entry->second.postId = postId;
    // Without timers the flight stays open until the poster answers or the manager is destroyed.
    if (const auto clock = timers.lock()) {
        entry->second.timerId = clock->once(REPORT_TIMEOUT_MS, [weak, token] {
            if (const auto self = weak.lock()) self->timeOut(token);
        });
    }
}

// Whichever of the answer and the timeout comes first removes the token; the later one finds no
// entry and returns, so a flight is settled once.
void ErrorManager::State::finish(uint64_t token, bool delivered) {
    const auto entry = inFlight.find(token);
    if (entry == inFlight.end()) return;
    // Copied out because the erase destroys the entry while its timer id and hash are still
    // needed.
    const InFlight done = entry->second;
    inFlight.erase(entry);
    if (done.timerId != 0) {
        if (const auto clock = timers.lock()) clock->cancel(done.timerId);
    }
    // A delivered report keeps its hash, so repeats are counted rather than posted; after a
    // failure the next occurrence may try again.
    if (!delivered) reported.erase(done.hash);
}

void ErrorManager::State::timeOut(uint64_t token) {
    const auto entry = inFlight.find(token);
    if (entry == inFlight.end()) return;
    const InFlight late = entry->second;
    // Removed before the transfer is cancelled, so a poster that calls back from cancel finds no
    // token and changes nothing.
    inFlight.erase(entry);
    reported.erase(late.hash);
    DebugTrace::write("Client error report got no answer in time and was closed");
    if (const auto sender = poster.lock()) {
        try {
            sender->cancel(late.postId);
        } catch (...) {
            // The transfer is forgotten either way.
        }
    }
}

void ErrorManager::State::cancelAll() {
    const auto sender = poster.lock();
    const auto clock = timers.lock();
    for (const auto& [token, flight] : inFlight) {
        if (clock && flight.timerId != 0) clock->cancel(flight.timerId);
        if (sender) {
            // Caught for each flight, so one failing cancel does not keep the remaining transfers
            // and timers from being stopped.
            try {
                sender->cancel(flight.postId);
            } catch (...) {
            }
        }
    }
    inFlight.clear();
}

ErrorManager::ErrorManager() : state_(std::make_shared<State>()) {}

ErrorManager::~ErrorManager() { state_->cancelAll(); }

// A manager made here on demand has no report URL, so it only traces errors until it is
// configured. The reference is valid only as long as something owns that manager, which setCurrent
// may end.
ErrorManager& ErrorManager::current() {
    auto& manager = currentManager();
    if (!manager) manager = std::make_shared<ErrorManager>();
    return *manager;
}

void ErrorManager::setCurrent(std::shared_ptr<ErrorManager> manager) { currentManager() = std::move(manager); }

UncaughtErrors::Hook ErrorManager::uncaughtErrorHook() {
    // Captures nothing and looks the manager up at each error, so a hook installed early still
    // reaches whichever manager is current later.
    return [](const UncaughtError& error) { ErrorManager::current().onUncaughtError(error.exception); };
}

void ErrorManager::setReportURL(std::optional<std::string> url) { state_->reportURL = std::move(url); }
const std::optional<std::string>& ErrorManager::reportURL() const { return state_->reportURL; }
void ErrorManager::setDevice(std::string device) { state_->device = std::move(device); }
const std::string& ErrorManager::device() const { return state_->device; }
void ErrorManager::setStats(std::weak_ptr<IStatsEventSink> stats) { state_->stats = std::move(stats); }
void ErrorManager::setPoster(std::weak_ptr<IErrorReportPoster> poster) { state_->poster = std::move(poster); }
void ErrorManager::setTimers(std::weak_ptr<WallClockTimers> timers) { state_->timers = std::move(timers); }
void ErrorManager::setReportContext(std::weak_ptr<IErrorReportContext> context) { state_->context = std::move(context); }
void ErrorManager::setRenderContext(std::weak_ptr<IRenderContextControl> render) { state_->render = std::move(render); }
bool ErrorManager::reportClientErrors() const { return state_->reportClientErrors; }
void ErrorManager::setReportClientErrors(bool on) { state_->reportClientErrors = on; }
bool ErrorManager::isInteractive() const { return state_->isInteractive; }
void ErrorManager::setIsInteractive(bool interactive) { state_->isInteractive = interactive; }

// Writes sign and magnitude in lowercase hex: 255 gives "ff" and -255 gives "-ff". Widening to 64
// bits first lets INT32_MIN be negated, which gives "-80000000".
std::string ErrorManager::traceCode(int32_t hash) {
    const int64_t wide = hash;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%llx", wide < 0 ? "-" : "", static_cast<unsigned long long>(wide < 0 ? -wide : wide));
    return buf;
}

// A number in the name wins unless it is 0: the name "Error #0" with the message "Error #1009"
// gives 1009. Without a number in either text the result is 0.
int ErrorManager::errorNumber(std::string_view name, std::optional<std::string_view> message) {
    const std::optional<int> fromName = firstErrorCode(name);
    if (fromName && *fromName != 0) return *fromName;
    if (message) {
        if (const std::optional<int> fromMessage = firstErrorCode(*message)) return *fromMessage;
    }
    return 0;
}

// Lists the newest line first. maxLines counts the older lines added after it, so the history a,
// b, c with maxLines 1 gives c, then b. A negative maxLines means MAX_CONSOLE_HISTORY.
std::optional<std::string> ErrorManager::getConsoleTrace(const ConsoleModel* consoleModel, int maxLines) {
    if (!consoleModel) return std::nullopt;
    const std::vector<std::string>& history = consoleModel->consoleHistory();
    if (history.empty()) return std::nullopt;
    const std::size_t older = static_cast<std::size_t>(maxLines < 0 ? MAX_CONSOLE_HISTORY : maxLines);
    std::string trace = history.back();
    for (std::size_t i = 1; i <= older && i < history.size(); ++i) {
        trace += '\n';
        trace += history[history.size() - 1 - i];
    }
    return trace;
}

// Without a URL the error is only traced. With one it is posted or counted, then traced as well.
// An exception thrown on the way ends in a trace line, so that reporting an error does not raise
// another.
void ErrorManager::reportClientError(std::string_view name, std::optional<std::string_view> message,
                                     std::optional<std::string_view> stackTrace,
                                     std::optional<std::string_view> consoleTrace, const Value& details, bool forceLog) {
    State& s = *state_;
    try {
        if (!s.reportURL || s.reportURL->empty()) {
            DebugTrace::write(std::string(name) + "\n" + textOr(message) + "\n" + textOr(stackTrace));
            return;
        }
        // The stack alone identifies a repeat: the same stack with a different message has the
        // same hash.
        const int32_t hash = StringUtil::hashCode(stackTrace);
        const int code = errorNumber(name, message);

        // A hash of 0 is posted only when forced, and forcing also sends a stack that was reported
        // before.
        if (forceLog || (hash != 0 && !s.reported.count(hash))) {
            ErrorReportPost report;
            report.url = *s.reportURL;
            ErrorReportPost::Pairs& f = report.fields;
            f.emplace_back("trace_code", traceCode(hash));
            f.emplace_back("errorname", std::string(name));
            // A missing or empty message is replaced by the name.
            f.emplace_back("message", message && !message->empty() ? std::string(*message) : std::string(name));
            f.emplace_back("code", std::to_string(code));
            f.emplace_back("stacktrace", textOr(stackTrace));
            f.emplace_back("consoletrace", textOr(consoleTrace));
            f.emplace_back("device", s.device);
            if (const auto context = s.context.lock()) {
                try {
                    if (context->hasPlayerModel()) {
                        // A player model without a current game sends 0; without a player model
                        // the field is left out.
                        f.emplace_back("game_spec_id", std::to_string(context->inGameSpecId().value_or(0)));
                    }
                    if (const std::optional<ReportVersions> versions = context->versions()) {
                        report.headers.emplace_back("TZC-Client-Version", versions->appVersion);
                        if (versions->staticDataVersion) {
                            report.headers.emplace_back("TZC-Data-Version", *versions->staticDataVersion);
                        }
                    }
                } catch (...) {
                    // A context that cannot answer leaves its fields out; the report still goes.
                }
            }
            // Comes after the standard fields so that a member of the details can override one: a
            // member "code" replaces the code computed above. Undefined members are skipped, while
            // null ones are sent as empty text.
            if (const auto extra = details.asObject()) {
                for (const auto& [key, value] : extra->members()) {
                    if (!value.isUndefined()) setField(f, key.str(), fieldText(value));
                }
            } else if (!details.isNullish()) {
                // Details that are a bare value rather than an object go into a single field.
                setField(f, "details", fieldText(details));
            }
            s.post(hash, report);
        } else if (const auto stats = s.stats.lock()) {
            // The trace code is the label, so the counts of a repeated fault can be matched to the
            // report posted for its stack.
            stats->event("Error", "client_trace", traceCode(hash), code);
        }
        DebugTrace::write("Client error: " + std::string(name) + " " + textOr(message) + " " + textOr(stackTrace) + " " +
                          textOr(consoleTrace));
    } catch (const std::exception& e) {
        DebugTrace::write(std::string("Client error could not be reported: ") + e.what());
    } catch (...) {
        DebugTrace::write("Client error could not be reported");
    }
}

// Gathers what the exception can tell, reports it, and lastly drops the rendering context if the
// error is an unrecoverable one.
void ErrorManager::onUncaughtError(std::exception_ptr error) {
    std::string name = "n/a";
    std::string message = "n/a";
    // Stays "n/a" for a null error, a thrown string and an unknown type, so these share one hash.
    std::string stack = "n/a";
    Value details = Value::null();
    int errorId = 0;
    std::optional<std::string> consoleTrace;
    try {
        JSConsole::log("onUncaughtError:");
        if (!error) {
            name = "null";
            message = "No message";
        } else {
            try {
                // An exception_ptr gives no direct access to its object, so it is thrown again and
                // sorted out by the handlers.
                std::rethrow_exception(error);
            } catch (const Error& e) {
                // For an Error of another class the details stay null and add no field to the
                // report.
                if (dynamic_cast<const VTGError*>(&e)) details = e.details();
                name = e.name();
                message = e.what();
                stack = e.stack();
                errorId = e.errorId();
                // The report's code is read from the texts, as runtime errors carry their
                // number there; a project error that holds it only as a field gets it written
                // before its message in the same form.
                if (errorId != 0 && !firstErrorCode(name) && !firstErrorCode(message)) {
                    // The id 1009 with the message "no object" becomes "Error #1009: no object",
                    // from which errorNumber reads 1009 back.
                    message = "Error #" + std::to_string(errorId) + ": " + message;
                }
            } catch (const std::exception& e) {
                // An error of another kind is described by its type and text, which also stand
                // for its stack so that distinct faults are told apart.
                name = demangled(typeid(e).name());
                message = e.what();
                stack = name + ": " + message;
            } catch (const std::string& text) {
                name = text;
                message = "No message";
            } catch (const char* text) {
                // std::string must not be constructed from a null pointer, which can be thrown as
                // well.
                name = text ? text : "null";
                message = "No message";
            } catch (...) {
                name = "unknown exception";
                message = "No message";
            }
        }
        ConsoleModel* console = ConsoleModel::instance();
        if (console) console->logError("Uncaught error " + name + " | " + message);
        if (!name.empty()) DebugTrace::write(name);
        if (!message.empty()) DebugTrace::write(message);
        if (!stack.empty()) DebugTrace::write(stack);
        // The switch decides only whether console lines are attached; the call to
        // reportClientError below does not depend on it.
        if (state_->reportClientErrors) consoleTrace = getConsoleTrace(console, MAX_CONSOLE_HISTORY);
    } catch (const std::exception& e) {
        DebugTrace::write(std::string("Error handling error (Yo dawg...) ") + e.what());
    } catch (...) {
        DebugTrace::write("Error handling error (Yo dawg...) unknown exception");
    }

    // Stands outside the try block, so a failure while gathering still reports whatever was filled
    // in by then.
    reportClientError(name, message, stack, consoleTrace, details);

    // Tests the id carried by an Error, not a number found in its text; exceptions of other kinds
    // leave it at 0. The report is handed over first, so trouble while disposing of the context
    // cannot prevent it.
    if (std::find(UNRECOVERABLE.begin(), UNRECOVERABLE.end(), errorId) != UNRECOVERABLE.end()) {
        if (const auto render = state_->render.lock()) {
            try {
                if (render->hasContext()) render->disposeContext();
            } catch (...) {
                DebugTrace::write("The rendering context could not be disposed of");
            }
        }
    }
}

}  // namespace lumi
