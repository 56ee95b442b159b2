#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "core/util/Pool.h"
#include "platform/display/Sprite.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/view/IBlackjackTableView.h"

namespace lumi::testing {

// The ids of the sounds a sound recorder's lines show played ("load sfx/<id>.mp3"), in order;
// the lines are emptied.
inline std::vector<std::string> takePlayedSounds(std::vector<std::string>& lines) {
    std::vector<std::string> ids;
    for (const auto& line : lines)
        if (line.starts_with("load sfx/")) ids.push_back(line.substr(9, line.size() - 13));
    lines.clear();
    return ids;
}

// What the table screen gives its seats and its control bar: a scheduler, a sound manager,
// a pool of cards, the shoe and the discard pile, "Variables" with an insurance fade of 0.4 s,
// the table's spec (whatever the test gives) and a note of the insurance markers asked for.
// The table bed fills the scheduler, the sounds, the pool and the two piles.
class TableHost : public IBlackjackTableView {
public:
    std::shared_ptr<MiniProcessManager> viewProcessManager() const override { return scheduler; }
    std::shared_ptr<MiniSoundManager> localSoundManager() const override { return sounds; }
    Pool<BlackjackCard>& cardPool() override { return pool; }
    std::shared_ptr<DisplayObject> dealSource() const override { return shoe; }
    std::shared_ptr<DisplayObject> discardDest() const override { return discard; }
    Value variables() const override { return vars; }
    std::shared_ptr<TableSpec> spec() const override { return tableSpec; }
    void showInsurance(int32_t seatNumber) override { insuranceShown.push_back(seatNumber); }

    std::shared_ptr<MiniProcessManager> scheduler;
    std::shared_ptr<MiniSoundManager> sounds;
    Pool<BlackjackCard> pool;
    std::shared_ptr<Sprite> shoe = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> discard = std::make_shared<Sprite>();
    Value vars = insuranceFade();
    std::shared_ptr<TableSpec> tableSpec;
    // The seats whose insurance marker the bar asked for, in order.
    std::vector<int32_t> insuranceShown;

    static Value insuranceFade() {
        auto object = Object::make();
        object->set("InsuranceAnimationDuration", Value(0.4));
        return Value(object);
    }
};

}  // namespace lumi::testing
