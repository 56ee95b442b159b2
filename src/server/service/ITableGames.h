#pragma once

#include <cstdint>
#include <string>

#include "server/service/ServiceCallback.h"

namespace lumi {

// Sitting down at a blackjack table of a theme; the success callback receives the table's
// data (its "specId" among it). The table games bind their own.
class ITableService {
public:
    virtual ~ITableService() = default;
    virtual void sitAtTheme(const std::string& theme, ServiceCallback success, ServiceCallback failure) = 0;
};

// The table the player sits at.
class ITableModel {
public:
    virtual ~ITableModel() = default;
    // The theme of the table's spec.
    virtual std::string specTheme() const = 0;
};

// Sitting down at a video-poker machine.
class IVideoPokerService {
public:
    virtual ~IVideoPokerService() = default;
    virtual void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) = 0;
};

}  // namespace lumi
