#pragma once

#include <string>

#include "platform/error/Error.h"

namespace lumi {

// An error that carries a details object into its report: each key and value becomes an extra
// field of the error report (null for none). Its error number is 0.
class VTGError : public Error {
public:
    explicit VTGError(const std::string& message = "", Value details = Value::null())
        : Error(message, 0, "Error", std::move(details)) {}
};

}  // namespace lumi
