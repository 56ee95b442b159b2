#pragma once

#include <string>

#include "platform/error/Error.h"

namespace lumi {

// A state definition that cannot become a machine. Raised by a decoder or by the state
// injector; it ends the building of the machine, which is left as it was.
class StateDecodeError : public Error {
public:
    explicit StateDecodeError(const std::string& message, Value details = {})
        : Error(message, 0, "StateDecodeError", std::move(details)) {}
};

}  // namespace lumi
