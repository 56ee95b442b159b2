#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "lobby/dataModel/LobbyCardData.h"

namespace lumi {

// One page of a lobby list: its page type (which picks the page's layout and renderer) and its
// cards in slot order, at most as many as the type has slots. A null card leaves its slot empty.
class LobbyPageData : public Record {
    LUMI_RECORD(LobbyPageData)

    std::string _type;
    std::vector<std::shared_ptr<LobbyCardData>> specs;
};

}  // namespace lumi
