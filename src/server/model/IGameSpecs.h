#pragma once

namespace lumi {

// The store of static-data specs.
class IGameSpecs {
public:
    virtual ~IGameSpecs() = default;
};

}  // namespace lumi
