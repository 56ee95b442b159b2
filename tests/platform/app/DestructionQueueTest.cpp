/*
 * Checks the two stages of delayed destruction: work is collected first and carried out when
 * flush() is called. An object passed to disposeLater() leaves its parent immediately but is
 * disposed at the flush.
 */
#include "platform/app/DestructionQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/display/Sprite.h"
#include "platform/error/UncaughtErrors.h"

using namespace lumi;

TEST(DestructionQueueTest, an_object_leaves_the_tree_at_once_and_is_disposed_at_the_flush) {
    DestructionQueue queue;
    auto layer = std::make_shared<Sprite>(), screen = std::make_shared<Sprite>();
    layer->addChild(screen);
    queue.disposeLater(screen);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(screen->isDisposed());
    queue.flush();
    EXPECT_TRUE(screen->isDisposed());
}

TEST(DestructionQueueTest, work_queued_by_work_runs_in_the_same_flush_and_failures_are_reported) {
    std::vector<std::string> errors;
    UncaughtErrors::setHook([&](const UncaughtError& e) { errors.push_back(e.message); });
    DestructionQueue queue;
    std::vector<int> order;
    queue.defer([&] {
        order.push_back(1);
        // Added while the queue is being flushed, this goes behind the work already waiting, so it
        // runs after 2 and still within the same flush. The exception in between stops neither.
        queue.defer([&] { order.push_back(3); });
    });
    queue.defer([] { throw std::runtime_error("mediator teardown failed"); });
    queue.defer([&] { order.push_back(2); });
    queue.flush();
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(errors, (std::vector<std::string>{"mediator teardown failed"}));
    EXPECT_EQ(queue.size(), 0u);
}
