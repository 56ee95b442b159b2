#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/signal/Signal.h"

namespace lumi {

class IResource;

// A resource's completion, failure or reload request: a typed signal that carries the resource,
// with a name and a free diagnostic sub-name for log lines. Nothing dispatches or listens by
// either text.
class ResourceSignal : public Signal<const std::shared_ptr<IResource>&> {
public:
    explicit ResourceSignal(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::optional<std::string>& subName() const { return subName_; }
    void setSubName(std::optional<std::string> subName) { subName_ = std::move(subName); }

private:
    std::string name_;
    std::optional<std::string> subName_;
};

}  // namespace lumi
