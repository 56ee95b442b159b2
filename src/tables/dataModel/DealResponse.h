#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/dataModel/Response.h"
#include "tables/dataModel/DrinksData.h"

namespace lumi {

// The answer to a video poker deal: the five dealt cards and the balance after the bet.
class DealResponse : public Response {
    LUMI_RECORD(DealResponse)

    std::vector<std::string> hand;
    double balance = std::numeric_limits<double>::quiet_NaN();
    bool tutorial = false;
    std::map<std::string, std::shared_ptr<DrinksData>> drinkData;
};

}  // namespace lumi
