#pragma once

#include <cstdint>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// A drink record that video poker answers carry; the client maps it and reads none of it.
class DrinksData : public Record {
    LUMI_RECORD(DrinksData)

    int32_t id = 0;
    std::string type;
    double amount = 0;
};

}  // namespace lumi
