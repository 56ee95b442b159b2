#pragma once

#include <string_view>

namespace lumi {

// The levelled console log that the request layer writes to. Lines never carry a request
// body, a session id or a token.
class IConsoleLog {
public:
    static constexpr std::string_view ERROR = "ERROR";
    static constexpr std::string_view WARNING = "WARNING";
    static constexpr std::string_view MESSAGE = "MESSAGE";
    static constexpr std::string_view DEBUG = "DEBUG";
    static constexpr std::string_view INFO = "INFO";
    static constexpr std::string_view TRACE = "TRACE";

    virtual ~IConsoleLog() = default;
    virtual void log(std::string_view level, std::string_view message) = 0;

    void logError(std::string_view message) { log(ERROR, message); }
    void logWarning(std::string_view message) { log(WARNING, message); }
    void logDebug(std::string_view message) { log(DEBUG, message); }
    void logTrace(std::string_view message) { log(TRACE, message); }
};

}  // namespace lumi
