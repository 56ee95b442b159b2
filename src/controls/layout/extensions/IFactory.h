#pragma once

#include <memory>

namespace lumi {

// An object that makes a thing on every call; layouts create one by class name where the UI
// kit takes a factory function (a label's or a button's text renderer).
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual std::shared_ptr<void> create() const = 0;
};

}  // namespace lumi
