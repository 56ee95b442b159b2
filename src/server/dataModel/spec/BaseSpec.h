#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/event/EventDispatcher.h"

namespace lumi {

// The base of every static-data spec: its id within its type and the lowest application
// version it is meant for. A change of either notifies PropertyChangeEvent listeners.
class BaseSpec : public Record, public EventDispatcher {
    LUMI_RECORD(BaseSpec)

    int32_t id() const { return id_; }
    void setId(int32_t id);
    // Three numbers joined by dots; none when the spec is meant for every version.
    const std::optional<std::string>& minimumClientVersion() const { return minimumClientVersion_; }
    void setMinimumClientVersion(std::optional<std::string> version);

private:
    int32_t id_ = 0;
    std::optional<std::string> minimumClientVersion_;
};

}  // namespace lumi
