/*
 * Checks that invariant returns normally on a false condition, with or without a message.
 */
#include "core/util/Invariant.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(InvariantTest, a_false_condition_returns_normally) {
    invariant(false, "PlayerModel set chips(NaN)");
    invariant(false);
    SUCCEED();
}
