#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumi {

// The versions an error report names in its headers.
struct ReportVersions {
    std::string appVersion;
    std::optional<std::string> staticDataVersion;  // once known
};

// What an error report reads from the running application.
class IErrorReportContext {
public:
    virtual ~IErrorReportContext() = default;
    // The versions, while the composition root exists; nothing before.
    virtual std::optional<ReportVersions> versions() const = 0;
    // Whether the player model exists.
    virtual bool hasPlayerModel() const = 0;
    // The spec id of the game the player sits at; nothing while the player sits at none.
    virtual std::optional<int64_t> inGameSpecId() const = 0;
};

}  // namespace lumi
