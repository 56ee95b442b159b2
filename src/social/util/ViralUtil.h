#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lumi {

class IGameSpecs;
class Injector;

// The kind name of a social request spec, looked up in the spec store.
class ViralUtil {
public:
    ViralUtil() = default;
    explicit ViralUtil(Injector& in);
    explicit ViralUtil(std::shared_ptr<IGameSpecs> specs) : specs_(std::move(specs)) {}

    // The `requestType` of the request spec with that id; none when the store is not ready or
    // holds no such spec.
    std::optional<std::string> getViralRequestType(int32_t specId) const;

private:
    std::shared_ptr<IGameSpecs> specs_;
};

}  // namespace lumi
