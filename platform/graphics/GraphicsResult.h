#pragma once

#include <memory>
#include <string>

namespace lumi {

// What a bitmap operation that can fail gives: the object, or an error with its id (the
// runtime's numbers: 3691 an exhausted texture memory, 2015 an unusable bitmap or size).
template <class T>
struct GraphicsResult {
    std::shared_ptr<T> value;
    int errorId = 0;
    std::string error;

    bool ok() const { return value != nullptr; }
    static GraphicsResult failure(int id, std::string message) { return {nullptr, id, std::move(message)}; }
};

}  // namespace lumi
