/*
 * Checks how load steps and a loader's download share become one announced number, the mean (step
 * / steps + share) / 2. The fake loader lets a test set the share directly and send progress
 * notices by hand, and a listener on the tracker collects what is announced.
 */
#include "server/model/ProgressTrackerModel.h"

#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "server/model/ILoaderProgressSource.h"

using namespace lumi;

namespace {

class FakeLoader : public ILoaderProgressSource {
public:
    Signal<double, double>& progressSignal() override { return progress; }
    double loaderProgress() const override { return share; }
    Signal<double, double> progress;
    double share = 0;
};

class ProgressTrackerModelTest : public ::testing::Test {
protected:
    // The loader is mapped before the model is instantiated, because the model receives it through
    // the injector at that moment.
    ProgressTrackerModelTest() {
        in->mapInstance<ILoaderProgressSource>(loader);
        model = in->instantiate<ProgressTrackerModel>();
        model->progressTrackerSignal().add([this](const ValueList& v) { announced.push_back(*v.at(0).asNumber()); });
    }

    std::shared_ptr<Injector> in = Injector::create();
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    std::shared_ptr<ProgressTrackerModel> model;
    std::vector<double> announced;
};

}  // namespace

// With no steps yet, (0 + 0.5) / 2 gives 0.25. At step 2 of 4 with the download complete, (0.5 +
// 1) / 2 gives 0.75.
TEST_F(ProgressTrackerModelTest, the_announced_value_is_the_mean_of_steps_and_download) {
    loader->share = 0.5;
    model->resetProgress();
    EXPECT_EQ(announced, (std::vector<double>{0.25}));
    loader->share = 1;
    model->setLoadSteps(4);
    model->setLoadStep(2);
    EXPECT_EQ(announced.back(), 0.75);
    EXPECT_EQ(model->loadStep(), 2u);
    EXPECT_EQ(model->loadSteps(), 4u);
}

// With no declared steps the step part counts as 0 instead of dividing by zero, which leaves 0.6 /
// 2 = 0.3.
TEST_F(ProgressTrackerModelTest, a_step_without_declared_steps_gives_only_the_download_half) {
    loader->share = 0.6;
    model->setLoadStep(3);
    EXPECT_EQ(announced, (std::vector<double>{0.3}));
}

TEST_F(ProgressTrackerModelTest, progress_notices_announce_only_with_a_total) {
    loader->share = 0.4;
    loader->progress.dispatch(100, 0);
    EXPECT_TRUE(announced.empty());
    // The notice's own ratio of 100 / 1000 would give 0.05; the expected 0.2 is half of the
    // loader's 0.4.
    loader->progress.dispatch(100, 1000);
    EXPECT_EQ(announced, (std::vector<double>{0.2})) << "the manager's share, not the notice's bytes";
}

TEST_F(ProgressTrackerModelTest, the_kept_operations_do_nothing_and_instance_is_the_last_made) {
    model->incrementProgress();
    model->incrementProgressByAmount(5);
    model->trackLoaderProgress();
    model->setTotalProgress(3);
    model->setCurrentProgress(3);
    EXPECT_EQ(model->totalProgress(), 0);
    EXPECT_EQ(model->currentProgress(), 0);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(ProgressTrackerModel::instance(), model.get());
    // Made without the injector, this tracker has no loader, so step 1 of 2 gives (0.5 + 0) / 2 =
    // 0.25.
    auto alone = std::make_shared<ProgressTrackerModel>();
    EXPECT_EQ(ProgressTrackerModel::instance(), alone.get());
    double value = -1;
    alone->progressTrackerSignal().add([&](const ValueList& v) { value = *v.at(0).asNumber(); });
    alone->setLoadSteps(2);
    alone->setLoadStep(1);
    EXPECT_EQ(value, 0.25) << "without a resource manager the download share is 0";
    alone.reset();
    EXPECT_EQ(ProgressTrackerModel::instance(), nullptr);
}
