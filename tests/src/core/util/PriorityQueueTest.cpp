/*
 * Exercises a heap-backed priority queue, bounded and unbounded, with jobs whose lower number
 * means a higher rank. Jobs go in through enqueue, which returns false when it refuses one, and
 * leave through dequeue, which returns null once the queue is empty. Some tests look at priorities
 * alone, while others use the tags to see which of two equal jobs moved.
 */
#include "core/util/PriorityQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/random/SeededRandomSource.h"

using namespace lumi;

namespace {

// Lower priorities leave first; the tag tells equal ones apart.
class Job : public Prioritizable {
public:
    Job(double priority, std::string tag = {}) : priority_(priority), tag(std::move(tag)) {}
    double priority() const override { return priority_; }
    void setPriority(double p) override { priority_ = p; }
    // A positive result means this job ranks above the other, so the comparison is reversed from
    // the usual number order: priority 1 against 5 gives 1. Swapping the signs would make the
    // largest number leave first.
    int32_t compareTo(const Prioritizable& other) const override {
        if (priority_ < other.priority()) return 1;
        if (priority_ > other.priority()) return -1;
        return 0;
    }

    double priority_;
    std::string tag;
};

std::shared_ptr<Job> job(double priority, std::string tag = {}) { return std::make_shared<Job>(priority, std::move(tag)); }

// Empties the queue as it reads, and relies on null meaning empty to stop.
std::vector<double> drain(PriorityQueue<Job>& queue) {
    std::vector<double> out;
    while (auto j = queue.dequeue()) out.push_back(j->priority());
    return out;
}

}  // namespace

TEST(PriorityQueueTest, an_empty_queue_gives_null_everywhere) {
    PriorityQueue<Job> queue;
    EXPECT_EQ(queue.dequeue(), nullptr);
    EXPECT_EQ(queue.peek(), nullptr);
    EXPECT_EQ(queue.peekLast(), nullptr);
    EXPECT_EQ(queue.length(), 0u);
    EXPECT_FALSE(queue.bounded());
}

TEST(PriorityQueueTest, one_element_goes_in_and_out_and_leaves_the_queue_empty) {
    PriorityQueue<Job> queue;
    auto only = job(4);
    EXPECT_TRUE(queue.enqueue(only));
    EXPECT_EQ(queue.length(), 1u);
    EXPECT_EQ(queue.peek(), only);
    EXPECT_EQ(queue.peekLast(), only);
    EXPECT_EQ(queue.dequeue(), only);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.dequeue(), nullptr);
}

// Because jobs are compared by their priorities alone, the expected list is simply the ascending
// sort. Which of two equal jobs leaves first is not checked here.
TEST(PriorityQueueTest, elements_leave_highest_ranking_first_whatever_the_order_they_came_in) {
    const std::vector<std::vector<double>> arrivals = {
        {3, 1, 2}, {1, 2, 3}, {3, 2, 1}, {5, 1, 4, 1, 3, 9, 2, 6}, {7}, {2, 2, 1, 1},
    };
    for (const auto& order : arrivals) {
        PriorityQueue<Job> queue;
        for (double p : order) ASSERT_TRUE(queue.enqueue(job(p)));
        std::vector<double> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(drain(queue), sorted);
    }

    SeededRandomSource random(19);
    PriorityQueue<Job> queue;
    std::vector<double> expected;
    for (int i = 0; i < 500; ++i) {
        const double p = static_cast<int>(random.next() * 100);  // many ties
        queue.enqueue(job(p));
        expected.push_back(p);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drain(queue), expected);
}

TEST(PriorityQueueTest, sifting_takes_the_left_of_equal_children_and_peek_last_is_the_last_slot) {
    // The slots are a, b, c, d after the four insertions. Removing a puts d at the head, and
    // swapping it with the left child b gives b, d, c. Taking the right child instead would give
    // c, b, d and fail both checks.
    PriorityQueue<Job> queue;
    auto a = job(1, "a"), b = job(5, "b"), c = job(5, "c"), d = job(9, "d");
    for (const auto& j : {a, b, c, d}) queue.enqueue(j);
    EXPECT_EQ(queue.peekLast(), d);
    EXPECT_EQ(queue.dequeue(), a);
    // d sank from the head past the left of the two equal children: b rose, c stayed last.
    EXPECT_EQ(queue.peek(), b);
    EXPECT_EQ(queue.peekLast(), c);

    PriorityQueue<Job> small;
    for (double p : {1, 9, 5}) small.enqueue(job(p));
    EXPECT_EQ(small.peekLast()->priority(), 5);  // not the lowest-ranking 9
}

// A full queue refuses even a job that outranks those it holds: priority 0 is turned away and 1
// stays in front. Clearing frees both places but keeps the capacity, and equal jobs each take a
// place.
TEST(PriorityQueueTest, a_bounded_queue_refuses_beyond_its_capacity_until_one_leaves) {
    PriorityQueue<Job> queue(2);
    EXPECT_TRUE(queue.bounded());
    EXPECT_TRUE(queue.enqueue(job(1)));
    EXPECT_TRUE(queue.enqueue(job(2)));
    EXPECT_FALSE(queue.enqueue(job(0)));
    EXPECT_EQ(queue.length(), 2u);
    EXPECT_EQ(queue.peek()->priority(), 1);
    queue.dequeue();
    EXPECT_TRUE(queue.enqueue(job(3)));

    queue.clear();
    EXPECT_EQ(queue.length(), 0u);
    EXPECT_EQ(queue.peek(), nullptr);
    EXPECT_EQ(queue.peekLast(), nullptr);
    EXPECT_EQ(queue.capacity(), 2u);
    EXPECT_TRUE(queue.enqueue(job(1)));
    EXPECT_TRUE(queue.enqueue(job(1)));
    EXPECT_FALSE(queue.enqueue(job(1)));
}

// A stored null would look the same as the empty result of dequeue, and a loop such as drain would
// stop early.
TEST(PriorityQueueTest, a_null_element_is_refused) {
    PriorityQueue<Job> queue;
    EXPECT_FALSE(queue.enqueue(nullptr));
    EXPECT_EQ(queue.length(), 0u);
}
