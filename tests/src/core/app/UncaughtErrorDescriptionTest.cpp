/*
 * Checks how a thrown value of any C++ type is turned into a name, a message and a stack for
 * display. The fixture's of() throws its argument, catches it and passes the exception pointer on.
 * Fallback texts come from the "UI" bundle registered in SetUp.
 */
#include "core/app/UncaughtErrorDescription.h"

#include <gtest/gtest.h>

#include "core/util/i18n/I18NManager.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

class UncaughtErrorDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        I18NManager::reset();
        // Each translation is its own bundle and key, so a fallback text in a result can be told
        // from "n/a" and from a thrown message.
        I18NManager::setBundles({{"UI", {{"tzc_ipad_1", "UI:tzc_ipad_1"}, {"tzc_ipad_2", "UI:tzc_ipad_2"}}}});
    }
    void TearDown() override { I18NManager::reset(); }

    template <typename T>
    static UncaughtErrorDescription of(T thrown) {
        try {
            throw thrown;
        } catch (...) {
            return UncaughtErrorDescription::of(std::current_exception());
        }
    }
};

Value errorLike(Value code, Value message) {
    auto o = Object::make();
    // An undefined argument leaves its key out altogether, which is how the tests build objects
    // that lack a code or a message.
    if (!code.isUndefined()) o->set("code", code);
    if (!message.isUndefined()) o->set("message", message);
    return Value(o);
}

TEST_F(UncaughtErrorDescriptionTest, an_error_object_gives_its_name_message_and_stack) {
    const auto d = of(Error("broken", 0, "RangeError"));
    EXPECT_EQ(d.name, "RangeError");
    EXPECT_EQ(d.message, "broken");
    EXPECT_NE(d.stack, "n/a");
    EXPECT_FALSE(d.stack.empty());
}

TEST_F(UncaughtErrorDescriptionTest, a_standard_exception_has_no_stack) {
    const auto d = of(std::runtime_error("plain"));
    EXPECT_EQ(d.name, "std::runtime_error");
    EXPECT_EQ(d.message, "plain");
    EXPECT_EQ(d.stack, "n/a");
}

TEST_F(UncaughtErrorDescriptionTest, a_value_with_code_and_message_is_read_as_an_error_event) {
    const auto d = of(errorLike(7, "m"));
    EXPECT_EQ(d.name, "7");
    EXPECT_EQ(d.message, "m");
    EXPECT_EQ(d.stack, "n/a");
    EXPECT_EQ(of(errorLike("E_IO", 12)).message, "12");
}

TEST_F(UncaughtErrorDescriptionTest, unreadable_values_get_the_translated_fallback_texts) {
    // Both keys are needed, and the code must be a plain value: 7 and "E_IO" are accepted above,
    // while an object as code falls back.
    const Value unreadable[] = {Value::null(), Value(42), Value("text"), errorLike(7, Value()),
                                errorLike(Value(), "m"), errorLike(Value(Object::make()), "m")};
    for (const auto& v : unreadable) {
        const auto d = of(v);
        EXPECT_EQ(d.name, "UI:tzc_ipad_1") << v.kindName();
        EXPECT_EQ(d.message, "UI:tzc_ipad_2");
        EXPECT_EQ(d.stack, "n/a");
    }
    EXPECT_EQ(of(3.5).name, "UI:tzc_ipad_1") << "a thrown C++ value that is no lumi::Value";
}

TEST_F(UncaughtErrorDescriptionTest, no_error_at_all_stays_not_available) {
    // A null exception pointer means there was no error, so the result is "n/a" and not the
    // translated fallback.
    const auto d = UncaughtErrorDescription::of(nullptr);
    EXPECT_EQ(d.name, "n/a");
    EXPECT_EQ(d.message, "n/a");
}

}  // namespace
}  // namespace lumi
