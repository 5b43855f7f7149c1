/*
 * Checks the two bases that the scene code builds on: a stack of fixed size and a component that
 * makes its own single instance. The stack is filled to its limit, thinned out, refilled and
 * emptied, so that each step depends on what the one before left behind. The singleton is then
 * asked for while missing, present, hidden and shown again.
 */
#include <gtest/gtest.h>

#include "core/scene/mono_singleton.h"
#include "core/scene/ui_stack.h"
#include "engine/base/restart.h"
#include "support/log_capture.h"

// A component with one instance, as the registry of texts or the object pools are.
class StackTestKeeper : public MonoSingleton<StackTestKeeper> {};

namespace {

class BasesTest : public testing::Test {
protected:
    void SetUp() override { Restart::ResetEverything(); }
    void TearDown() override { Restart::ResetEverything(); }
};

TEST_F(BasesTest, AFullStackRefusesTheNextPushAndAnEmptyOneItsPopAndPeek) {
    UIStack<int> stack;
    EXPECT_TRUE(stack.IsEmpty());
    for (int i = 0; i < 100; ++i) stack.Push(i);
    try {
        stack.Push(100);
        FAIL() << "the 101st push went through";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Stack is full");
    }
    EXPECT_EQ(stack.Peek(), 99);

    // Taking entries out from the middle closes their gaps and frees as many places.
    stack.RemoveIf([](int entry) { return entry % 2 == 0; });
    // The 50 odd entries from 1 to 99 remain, so 50 more fill the stack again. The pops then give
    // 149 down to 100, and after them 99, 97 and so on to 1: closing the gaps has kept the order.
    for (int i = 0; i < 50; ++i) stack.Push(100 + i);
    EXPECT_THROW(stack.Push(150), std::logic_error);
    for (int i = 149; i >= 100; --i) EXPECT_EQ(stack.Pop(), i);
    for (int i = 99; i > 0; i -= 2) EXPECT_EQ(stack.Pop(), i);
    EXPECT_TRUE(stack.IsEmpty());
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types, and the list could not be deduced.
    for (const auto& misuse : {+[](UIStack<int>& s) { s.Pop(); }, +[](UIStack<int>& s) { s.Peek(); }}) {
        try {
            misuse(stack);
            FAIL() << "an empty stack gave an element";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "No elements in stack");
        }
    }
}

TEST_F(BasesTest, AMissingSingletonIsMadeOnceAndAnswersNoneWhileDisabled) {
    const LogCapture log;
    StackTestKeeper* made = StackTestKeeper::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node().name(), "(singleton) StackTestKeeper");
    EXPECT_EQ(StackTestKeeper::instance(), made);
    EXPECT_EQ(Scene::root().GetAllInChildren<StackTestKeeper>().size(), 1u);
    EXPECT_EQ(log.Count("[Singleton] An instance of "), 1);

    made->node().Hide();
    EXPECT_EQ(StackTestKeeper::instance(), nullptr);
    made->node().Show();
    EXPECT_EQ(StackTestKeeper::instance(), made);
}

}  // namespace
