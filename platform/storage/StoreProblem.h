#pragma once

#include <functional>
#include <string>

namespace lumi {

// Something the store could not do, told to whoever watches (the error reporter). The
// message names files and what failed, never a key, a value or the encryption key.
struct StoreProblem {
    enum class Kind { Unreadable, WriteFailed, KeyTrouble };
    Kind kind = Kind::Unreadable;
    std::string message;
};

using StoreProblemHandler = std::function<void(const StoreProblem&)>;

}  // namespace lumi
