#pragma once

// Orders that data defines (friend lists, standings) are not always consistent, so the game's
// lists sort with the platform's safe stable sort.
#include "platform/algorithm/StableOrder.h"
