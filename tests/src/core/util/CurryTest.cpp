/*
 * Checks how curry and curry1 bind leading arguments to free functions, lambdas and member
 * functions. The second parameter is the receiver: nullptr for a plain callable, or a weak_ptr
 * looked up at call time. Functions made by curry pass on what the caller gives, while those made
 * by curry1 take the first argument and drop the rest.
 */
#include "core/util/Curry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumi;

namespace {

std::vector<int> collect(int a, int b, int c) { return {a, b, c}; }

struct Counter {
    int total = 0;
    int add(int a, int b) { return total += a + b; }
    void bump(int by) { total += by; }
};

}  // namespace

TEST(CurryTest, bound_arguments_come_before_the_callers) {
    EXPECT_EQ(curry(collect, nullptr, 1, 2)(3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(curry(collect, nullptr)(4, 5, 6), (std::vector<int>{4, 5, 6}));
    // Bound values are copies taken when the function is made.
    std::string name = "spin";
    auto label = curry([](const std::string& n, int i) { return n + std::to_string(i); }, nullptr, name);
    name = "changed";
    EXPECT_EQ(label(7), "spin7");
}

TEST(CurryTest, curry1_passes_exactly_one_argument_of_its_own) {
    std::vector<int> seen;
    auto handler = curry1([&seen](int a, int b) { seen = {a, b}; }, nullptr, 1);
    handler(2, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(curry1(collect, nullptr, 1, 2)(3, 99, 100), (std::vector<int>{1, 2, 3}));
}

TEST(CurryTest, a_receiver_is_called_while_it_lives_and_skipped_once_gone) {
    auto counter = std::make_shared<Counter>();
    // The bound 10 becomes a and the caller's 5 becomes b, so total goes from 0 to 15.
    auto add = curry(&Counter::add, std::weak_ptr<Counter>(counter), 10);
    auto bump = curry1(&Counter::bump, std::weak_ptr<Counter>(counter));
    EXPECT_EQ(add(5), 15);
    bump(1, "dropped");
    EXPECT_EQ(counter->total, 16);
    // counter is the one shared_ptr to the object, so this expires the weak_ptr given to both
    // functions.
    counter.reset();
    EXPECT_EQ(add(5), 0);  // the default of the result
    bump(1);               // does nothing
}
