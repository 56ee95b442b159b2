#pragma once

#include <cstdint>

namespace lumi {

// A table action about one hand of one seat; the table's action commands make that hand the
// active one before their own work, bets excepted.
class HandActionData {
public:
    virtual ~HandActionData() = default;
    virtual int32_t seat() const = 0;
    virtual int32_t hand() const = 0;
    // A bet names the hand it goes on without making it the acting one.
    virtual bool isBet() const { return false; }
};

}  // namespace lumi
