#pragma once

#include <string_view>

namespace lumi {

// A sink of one log line. Nothing in the game implements it.
class ILog {
public:
    virtual ~ILog() = default;
    virtual void log(std::string_view message) = 0;
};

}  // namespace lumi
