#pragma once

#include <memory>

#include "core/model/IFirstTimeUser.h"
#include "server/model/PlayerModel.h"

namespace lumi {

// The player model's first-time flag for code below the server library.
class PlayerFirstTimeUser : public IFirstTimeUser {
public:
    explicit PlayerFirstTimeUser(std::weak_ptr<PlayerModel> player) : player_(std::move(player)) {}
    bool isFirstTimeUser() const override {
        auto player = player_.lock();
        return player && player->ftue;
    }

private:
    std::weak_ptr<PlayerModel> player_;
};

}  // namespace lumi
