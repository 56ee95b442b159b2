#pragma once

#include <memory>
#include <optional>

#include "core/error/IErrorReportContext.h"

namespace lumi {

class Injector;

// What error reports read of the running game: whether a player model exists, the spec id
// of the game its player sits at, and the application and static-data versions as the
// composition root's named values "appVersion" and "staticDataVersion" (while it exists).
class PlayerModelReportContext : public IErrorReportContext {
public:
    explicit PlayerModelReportContext(std::weak_ptr<Injector> injector) : injector_(std::move(injector)) {}

    std::optional<ReportVersions> versions() const override;
    bool hasPlayerModel() const override;
    std::optional<int64_t> inGameSpecId() const override;

private:
    std::weak_ptr<Injector> injector_;
};

}  // namespace lumi
