#pragma once

#include <memory>

#include "server/dataModel/Version.h"

namespace lumi {

// The game server's version, from the start-up probe and from every standard answer.
class VersionModel {
public:
    const std::shared_ptr<const Version>& version() const { return version_; }
    // Keeps the new value only when there is one and it differs from the held one.
    void setVersion(std::shared_ptr<const Version> version) {
        if (version && !version->equals(version_)) version_ = std::move(version);
    }

private:
    std::shared_ptr<const Version> version_;
};

}  // namespace lumi
