#pragma once

#include <functional>
#include <string>
#include <utility>

namespace lumi {

// A named entry of the pop-up queue: the queue calls its functor with a done callback, which
// the pop-up calls when it closes.
struct Queueable {
    using Done = std::function<void()>;
    using Functor = std::function<void(Done done)>;

    std::string name;
    Functor functor;

    // Entries of the same name are the same entry.
    bool compareTo(const Queueable& other) const { return name == other.name; }
};

}  // namespace lumi
