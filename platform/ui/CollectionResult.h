#pragma once

#include <string>
#include <utility>

namespace lumi::ui {

// What a change of a collection came to: done, or refused (an index out of range, an item
// that is not there) with a message, the collection unchanged.
class CollectionResult {
public:
    static CollectionResult done() { return CollectionResult(); }
    static CollectionResult refused(std::string message) { return CollectionResult(std::move(message)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    CollectionResult() = default;
    explicit CollectionResult(std::string message) : ok_(false), error_(std::move(message)) {}

    bool ok_ = true;
    std::string error_;
};

}  // namespace lumi::ui
