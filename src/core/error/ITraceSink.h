#pragma once

#include <string_view>

namespace lumi {

// The developer trace: diagnostic lines for whoever runs the program, never sent anywhere.
// Lines must not carry tokens, passwords, session ids or device ids.
class ITraceSink {
public:
    virtual ~ITraceSink() = default;
    virtual void trace(std::string_view line) = 0;
};

}  // namespace lumi
