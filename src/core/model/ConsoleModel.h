#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// The levelled logger that nearly every component receives. Every log call is accepted and
// records nothing, so the history stays empty and nothing a component logs (which may hold a
// token or a stored value) leaves the call. Diagnostics leave the device only as error reports
// and statistics.
//
// One instance is mapped by the composition root; instance() is the one constructed last that
// still lives.
class ConsoleModel {
public:
    static constexpr std::string_view ERROR = "ERROR";
    static constexpr std::string_view WARNING = "WARNING";
    static constexpr std::string_view MESSAGE = "MESSAGE";
    static constexpr std::string_view DEBUG = "DEBUG";
    static constexpr std::string_view INFO = "INFO";
    static constexpr std::string_view TRACE = "TRACE";

    ConsoleModel();
    virtual ~ConsoleModel();
    ConsoleModel(const ConsoleModel&) = delete;
    ConsoleModel& operator=(const ConsoleModel&) = delete;

    static ConsoleModel* instance();

    void logError(std::string_view message) { log(ERROR, message); }
    void logWarning(std::string_view message) { log(WARNING, message); }
    void logMessage(std::string_view message) { log(MESSAGE, message); }
    void logDebug(std::string_view message) { log(DEBUG, message); }
    void logTrace(std::string_view message) { log(TRACE, message); }

    // The entry point of every log call; the level is one of the texts above (callers may pass
    // one directly, as "INFO").
    virtual void log(std::string_view level, std::string_view message);

    // The recorded lines, oldest first.
    virtual const std::vector<std::string>& consoleHistory() const { return history_; }
    void clearLog() { history_.clear(); }

private:
    std::vector<std::string> history_;
};

}  // namespace lumi
