/*
 * Checks the borrowing of pooled vectors: a ScratchVector hands out a vector for its scope and
 * gives it back at the end, emptied but with its storage. Inner blocks end a borrow early so that
 * the pool can be looked at afterwards through spareCount() or the next borrower.
 */
#include "platform/algorithm/ScratchVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace lumi;

namespace {

// A type of its own, so that no other code of the test program shares the pool.
struct Probe {
    int value = 0;
};

}  // namespace

TEST(ScratchVectorTest, a_returned_vector_comes_back_empty_with_its_storage) {
    const Probe* storage = nullptr;
    {
        ScratchVector<Probe> v;
        for (int i = 0; i < 100; ++i) v->push_back({i});
        // Only the address is kept, for comparison after the vector has gone back; it is never
        // read through.
        storage = v->data();
    }
    ScratchVector<Probe> again;
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(again->data(), storage);
}

TEST(ScratchVectorTest, nested_scopes_borrow_vectors_of_their_own) {
    ScratchVector<Probe> outer;
    outer->push_back({1});
    {
        ScratchVector<Probe> inner;
        inner->push_back({2});
        EXPECT_NE(&*inner, &*outer);
        ScratchVector<Probe> innermost;
        EXPECT_TRUE(innermost->empty());
    }
    ASSERT_EQ(outer->size(), 1u);
    EXPECT_EQ((*outer)[0].value, 1);
}

TEST(ScratchVectorTest, a_vector_grown_past_the_limit_is_freed_and_elements_are_destroyed) {
    auto element = std::make_shared<int>(7);
    const std::size_t spare = ScratchVector<std::shared_ptr<int>>::spareCount();
    {
        ScratchVector<std::shared_ptr<int>> big;
        big->assign(ScratchVector<std::shared_ptr<int>>::kKeepLimit + 1, element);
    }
    EXPECT_EQ(ScratchVector<std::shared_ptr<int>>::spareCount(), spare);
    // Just the local pointer is left, so all kKeepLimit + 1 copies were destroyed with the vector.
    EXPECT_EQ(element.use_count(), 1);
    {
        ScratchVector<std::shared_ptr<int>> small;
        small->push_back(element);
    }
    // Kept for the next borrower, without the element.
    EXPECT_EQ(ScratchVector<std::shared_ptr<int>>::spareCount(), spare + 1);
    EXPECT_EQ(element.use_count(), 1);
}

TEST(ScratchVectorTest, each_thread_has_its_own_pool) {
    {
        ScratchVector<Probe> v;
        v->push_back({1});
    }
    const std::size_t here = ScratchVector<Probe>::spareCount();
    // A start value other than 0, so the 0 expected below must come from the thread.
    std::size_t there = 99;
    std::thread([&] {
        there = ScratchVector<Probe>::spareCount();
        ScratchVector<Probe> v;
        v->push_back({2});
    }).join();
    EXPECT_EQ(there, 0u);
    // The vector returned on the other thread did not land in this thread's pool.
    EXPECT_EQ(ScratchVector<Probe>::spareCount(), here);
}
