/*
 * Feeds lists of experiment tags to the model and shows that they add up to one sorted list
 * without duplicates, ordered by the locale formatter when there is one and by bytes otherwise.
 */
#include "server/model/ExperimentModel.h"

#include <gtest/gtest.h>

#include "platform/inject/Injector.h"
#include "platform/locale/IcuLocaleFormatter.h"

using namespace lumi;

namespace {

using Tags = std::vector<std::string>;

}  // namespace

TEST(ExperimentModelTest, tags_merge_once_each_in_the_locales_order) {
    auto in = Injector::create();
    in->mapInstance<ILocaleFormatter>(std::make_shared<IcuLocaleFormatter>("en_US"));
    auto model = in->instantiate<ExperimentModel>();
    model->setTags({"exp.b.v1", "exp.B.v1", "exp.a.v1"});
    // "exp.a.v1" arrives in both calls and is kept once, so six given tags make five.
    model->setTags({"exp.a.v1", "exp.c.v1", "plain"});
    EXPECT_EQ(model->tags(), (Tags{"exp.a.v1", "exp.b.v1", "exp.B.v1", "exp.c.v1", "plain"}))
        << "the locale puts lower case first; byte order would put exp.B first";
}

TEST(ExperimentModelTest, an_empty_list_keeps_the_tags_held) {
    ExperimentModel model(std::make_shared<IcuLocaleFormatter>("en_US"));
    model.setTags({"exp.x.v1"});
    // An empty list merges nothing in and does not act as a request to clear.
    model.setTags({});
    EXPECT_EQ(model.tags(), (Tags{"exp.x.v1"}));
}

TEST(ExperimentModelTest, without_a_locale_the_tags_sort_by_bytes) {
    ExperimentModel model;
    model.setTags({"exp.b.v1", "exp.B.v1", "exp.b.v1"});
    // In bytes 'B' is 0x42 and 'b' is 0x62, so the upper-case tag comes first. The tag repeated
    // within the one list is kept once.
    EXPECT_EQ(model.tags(), (Tags{"exp.B.v1", "exp.b.v1"}));
}
