/*
 * Checks by pointer identity when a set takes effect: a version equal by value or a null leaves
 * the first pointer in place, and a different version such as 1.2.4 after 1.2.3 replaces it.
 */
#include "server/model/VersionModel.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(VersionModelTest, keeps_a_new_version_only_when_present_and_different) {
    VersionModel model;
    EXPECT_FALSE(model.version());

    auto first = std::make_shared<const Version>("1.2.3");
    model.setVersion(first);
    EXPECT_EQ(model.version(), first);

    model.setVersion(std::make_shared<const Version>("1.2.3"));
    EXPECT_EQ(model.version(), first) << "an equal version does not replace the held one";

    model.setVersion(nullptr);
    EXPECT_EQ(model.version(), first);

    auto second = std::make_shared<const Version>("1.2.4");
    model.setVersion(second);
    EXPECT_EQ(model.version(), second);
}
