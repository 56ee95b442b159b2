#pragma once

#include <memory>
#include <string>

namespace lumi {

// What a loader or parser hands back: the object, or an error text saying what was wrong.
template <class T>
struct LoadResult {
    std::shared_ptr<T> value;
    std::string error;

    bool ok() const { return value != nullptr && error.empty(); }
    static LoadResult failure(std::string message) { return {nullptr, std::move(message)}; }
};

}  // namespace lumi
