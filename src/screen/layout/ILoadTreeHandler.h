#pragma once

#include "platform/value/Value.h"

namespace lumi {

// The layout builder's veto, asked before each element is created: false leaves the element
// and its whole subtree out of the tree.
class ILoadTreeHandler {
public:
    virtual ~ILoadTreeHandler() = default;
    virtual bool onBeforeCreate(const Value& definition) = 0;
};

}  // namespace lumi
