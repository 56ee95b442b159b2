#pragma once

#include <cstdint>

#include "server/service/ISlotsService.h"

namespace lumi::testing {

// The slots service's automatic keep-alive as the real one counts it: holds never go below 0.
class KeepAliveSlots : public ISlotsService {
public:
    void getSlotsBank() override {}
    void sit(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtTournament(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtGame(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    void startAutoKeepAlive() override { ++holds; }
    void stopAutoKeepAlive() override { holds = holds > 0 ? holds - 1 : 0; }
    int holds = 0;
};

}  // namespace lumi::testing
