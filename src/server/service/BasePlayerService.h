#pragma once

#include <memory>

#include "server/model/PlayerModel.h"
#include "server/service/BaseService.h"

namespace lumi {

// A service that also reads or updates the player model: the base of the player, login,
// table, video poker, viral and capture services.
class BasePlayerService : public BaseService {
public:
    BasePlayerService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel)
        : BaseService(std::move(dependencies)), playerModel_(std::move(playerModel)) {}

protected:
    const std::shared_ptr<PlayerModel>& playerModel() const { return playerModel_; }

private:
    std::shared_ptr<PlayerModel> playerModel_;
};

}  // namespace lumi
