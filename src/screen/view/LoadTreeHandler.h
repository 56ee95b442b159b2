#pragma once

#include <string>
#include <vector>

#include "screen/layout/ILoadTreeHandler.h"

namespace lumi {

// The veto that leaves out elements meant for an experiment variant the player is not in: an
// element whose "customParams" "variant" is missing or empty is built; one whose variant is
// exactly one of the player's tags ("exp.bank_popup.Before") is built; any other is left out
// with its whole subtree. The tags are fixed when the handler is made.
class LoadTreeHandler : public ILoadTreeHandler {
public:
    explicit LoadTreeHandler(std::vector<std::string> tags) : tags_(std::move(tags)) {}

    bool onBeforeCreate(const Value& definition) override;
    const std::vector<std::string>& tags() const { return tags_; }

private:
    std::vector<std::string> tags_;
};

}  // namespace lumi
