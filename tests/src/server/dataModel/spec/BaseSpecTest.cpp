/*
 * Checks that a spec dispatches a property change event when its id or minimum client version
 * takes a new value, and stays silent when the same value is set again.
 */
#include "server/dataModel/spec/BaseSpec.h"

#include <gtest/gtest.h>

#include "platform/event/PropertyChangeEvent.h"

using namespace lumi;

TEST(BaseSpecTest, a_change_of_id_or_minimum_version_is_announced) {
    auto spec = std::make_shared<BaseSpec>();
    std::vector<std::string> changes;
    spec->addEventListener<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) {
        // Writes each event as "property old -> new". The old version is null before the first
        // set, and the new value may be text or an integer; anything else would show as -1.
        changes.push_back(e.property + " " + (e.oldValue.isNull() ? "null" : std::to_string(e.oldValue.asInteger().value_or(-1))) +
                          " -> " + (e.newValue.isString() ? std::string(*e.newValue.asString())
                                                          : std::to_string(e.newValue.asInteger().value_or(-1))));
    });
    spec->setId(3);
    spec->setId(3);
    spec->setMinimumClientVersion("1.2.0");
    spec->setMinimumClientVersion("1.2.0");
    EXPECT_EQ(changes, (std::vector<std::string>{"id 0 -> 3", "minimumClientVersion null -> 1.2.0"}));
    EXPECT_EQ(spec->id(), 3);
    EXPECT_EQ(spec->minimumClientVersion(), "1.2.0");
}
