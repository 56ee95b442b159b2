#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/error/Error.h"

namespace lumi {

// Sets a variable for the time of a scope and puts its old value back however the scope ends,
// so that an error leaves no bound expression in progress and no trigger pending.
template <typename T>
class Restore {
public:
    Restore(T& variable, T value) : variable_(variable), old_(std::move(variable)) { variable_ = std::move(value); }
    ~Restore() { variable_ = std::move(old_); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& variable_;
    T old_;
};

// One level of values set from inside the setting of another (a trigger or binding that sets
// further values); past the bound the setting is refused instead of running out of stack.
class FiringDepth {
public:
    FiringDepth(std::size_t& depth, std::size_t max) : depth_(depth) {
        if (depth >= max) throw Error("Context values set each other deeper than " + std::to_string(max) + " levels");
        ++depth_;
    }
    ~FiringDepth() { --depth_; }
    FiringDepth(const FiringDepth&) = delete;
    FiringDepth& operator=(const FiringDepth&) = delete;

private:
    std::size_t& depth_;
};

}  // namespace lumi
