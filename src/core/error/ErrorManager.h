#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error/UncaughtErrors.h"
#include "platform/value/Value.h"

namespace lumi {

class ConsoleModel;
class IErrorReportContext;
class IErrorReportPoster;
class IRenderContextControl;
class IStatsEventSink;
class WallClockTimers;

// Client error reports. Every uncaught error and every explicit report of a component comes
// here; each distinct, non-empty stack trace is posted to the game server once per run
// ("common/reportError"), and every other report is counted as a statistics sample.
//
// A trace counts as reported from the moment its post starts. A post that fails or gets no
// answer within REPORT_TIMEOUT_MS is closed and its trace forgotten, so a later occurrence is
// posted again; there is never more than one post of a trace in flight.
//
// There is one manager per process, reached through current(); nothing resets it, not even a
// session restart. Tests install their own with setCurrent. Collaborators are held weakly:
// a manager that outlives them carries on without them.
class ErrorManager {
public:
    static constexpr int MAX_CONSOLE_HISTORY = 20;
    static constexpr int64_t REPORT_TIMEOUT_MS = 30'000;
    // Runtime error numbers after which the GPU rendering context is disposed of.
    static constexpr std::array<int, 1> UNRECOVERABLE{3672};
    // The runtime error number in a name or a message: "Error #" and decimal digits.
    static constexpr std::string_view CLIENT_ERROR_CODE = "Error #([0-9]+)";

    ErrorManager();
    ~ErrorManager();
    ErrorManager(const ErrorManager&) = delete;
    ErrorManager& operator=(const ErrorManager&) = delete;

    static ErrorManager& current();
    // Replaces the process-wide manager; null puts a fresh default one back.
    static void setCurrent(std::shared_ptr<ErrorManager> manager);
    // A hook for UncaughtErrors that hands every uncaught error to the current manager.
    static UncaughtErrors::Hook uncaughtErrorHook();

    // The address of the report (the game server's URL and "common/reportError"). While it is
    // unset or empty, reports go to the debug trace only.
    void setReportURL(std::optional<std::string> url);
    const std::optional<std::string>& reportURL() const;
    // The device string sent with every report.
    void setDevice(std::string device);
    const std::string& device() const;
    // Set when statistics start; before that, repeated and stackless reports are dropped.
    void setStats(std::weak_ptr<IStatsEventSink> stats);
    void setPoster(std::weak_ptr<IErrorReportPoster> poster);
    // The timers that bound each post to REPORT_TIMEOUT_MS.
    void setTimers(std::weak_ptr<WallClockTimers> timers);
    void setReportContext(std::weak_ptr<IErrorReportContext> context);
    void setRenderContext(std::weak_ptr<IRenderContextControl> render);

    // When set (the default), an uncaught error gathers a console trace.
    bool reportClientErrors() const;
    void setReportClientErrors(bool on);
    // Set once, when the application first becomes interactive; the manager does not read it.
    bool isInteractive() const;
    void setIsInteractive(bool interactive);

    // One uncaught error of the application. Never throws.
    void onUncaughtError(std::exception_ptr error);
    // The same, for an error that a component hands over as if it had not been caught.
    void reportError(std::exception_ptr error) { onUncaughtError(std::move(error)); }

    // The explicit report of a component. A missing message is replaced by the name; details
    // (an object, or null) add fields to the report or replace fields of the same name.
    // Never throws.
    void reportClientError(std::string_view name, std::optional<std::string_view> message,
                           std::optional<std::string_view> stackTrace, std::optional<std::string_view> consoleTrace,
                           const Value& details = Value::null(), bool forceLog = false);

    // The newest line of the logger's history and up to maxLines older ones, newest first, one
    // a line; a negative maxLines stands for MAX_CONSOLE_HISTORY. Nothing without a logger or
    // with an empty history.
    static std::optional<std::string> getConsoleTrace(const ConsoleModel* consoleModel, int maxLines = -1);

    // The hash as trace_code writes it: lower-case hexadecimal, "-" before the digits of the
    // size of a negative hash.
    static std::string traceCode(int32_t hash);
    // The runtime error number of the first "Error #N" in the name, else in the message; 0
    // when neither holds one.
    static int errorNumber(std::string_view name, std::optional<std::string_view> message);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace lumi
