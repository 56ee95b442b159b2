/*
 * Checks what happens to exceptions that reach the outermost guard. runGuarded calls a function,
 * turns an escaping exception into an UncaughtError and passes it to the current receiver, which
 * is the newest live capture or otherwise the hook. The hook is process-wide state, so the fixture
 * installs one for each test and removes it afterwards.
 */
#include "platform/error/UncaughtErrors.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrorCapture.h"

using namespace lumi;

// Not in an anonymous namespace: the recorded stack can only name exported functions.
[[gnu::noinline]] void failDeepInside() { throw Error("reels jammed", 2032, "IOError"); }

class UncaughtErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UncaughtErrors::setHook([this](const UncaughtError& e) { seen.push_back(e); });
    }
    // The hook captures this, so it must be cleared before the fixture is destroyed; a later
    // report would otherwise write into a dead vector.
    void TearDown() override { UncaughtErrors::setHook(nullptr); }
    std::vector<UncaughtError> seen;
};

TEST_F(UncaughtErrorsTest, project_error_reaches_the_hook_with_its_stack) {
    // A false result tells the caller that the function threw; the exception itself does not come
    // through.
    EXPECT_FALSE(UncaughtErrors::runGuarded([] { failDeepInside(); }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].typeName, "IOError");
    EXPECT_EQ(seen[0].message, "reels jammed");
    EXPECT_EQ(seen[0].errorId, 2032);
    EXPECT_NE(seen[0].stack.find("failDeepInside"), std::string::npos) << seen[0].stack;
}

TEST_F(UncaughtErrorsTest, other_exceptions_are_named_by_type_and_work_goes_on) {
    EXPECT_FALSE(UncaughtErrors::runGuarded([] { throw std::out_of_range("index 9"); }));
    // An int has no what() and is not a std::exception, so the report falls back to the name
    // "unknown".
    EXPECT_FALSE(UncaughtErrors::runGuarded([] { throw 42; }));
    EXPECT_TRUE(UncaughtErrors::runGuarded([] {}));
    // Three calls but two reports: the function that returned normally leaves no entry.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].typeName, "std::out_of_range");
    EXPECT_EQ(seen[0].message, "index 9");
    EXPECT_EQ(seen[1].typeName, "unknown");
}

TEST_F(UncaughtErrorsTest, a_failing_hook_does_not_escape) {
    // Replaces the fixture's hook for this test, so seen stays empty and the outcome has to be
    // read from stderr.
    UncaughtErrors::setHook([](const UncaughtError&) { throw std::runtime_error("hook broke"); });
    testing::internal::CaptureStderr();
    // The hook's own exception is swallowed, and the error it was given goes to stderr instead, so
    // the first failure is not lost.
    EXPECT_NO_THROW(UncaughtErrors::report(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("x"), std::string::npos);
}

TEST_F(UncaughtErrorsTest, a_capture_takes_the_errors_while_it_lives_then_the_hook_has_them_again) {
    {
        UncaughtErrorCapture outer;
        UncaughtErrors::runGuarded([] { throw std::runtime_error("first"); });
        {
            UncaughtErrorCapture inner;
            UncaughtErrors::runGuarded([] { throw std::runtime_error("second"); });
            // Captures nest like a stack: the inner one takes "second" alone, and the outer one
            // resumes when the inner scope closes.
            ASSERT_EQ(inner.errors().size(), 1u);
            EXPECT_EQ(inner.errors()[0].message, "second");
        }
        ASSERT_EQ(outer.errors().size(), 1u);
        EXPECT_EQ(outer.errors()[0].message, "first");
        // Neither error was passed on to the hook, during the captures or when they ended.
        EXPECT_TRUE(seen.empty());
    }
    UncaughtErrors::runGuarded([] { throw std::runtime_error("third"); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "third");
}
