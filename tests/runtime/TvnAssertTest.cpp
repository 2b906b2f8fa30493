/*
 * Checks when a failed check reaches the log. With an owner and no handler it is logged as an
 * error, with a handler the handler's return value decides, and without an owner nothing is
 * reported. A LogCapture collects the lines that the tests inspect.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeadlessEngineTest.h"
#include "engine/core/LogCapture.h"
#include "runtime/TvnAssert.h"

namespace {
class TvnAssertTest : public HeadlessEngineTest {
protected:
    LogCapture log;
    // The handler set below captures locals of its test by reference, so it must be gone before
    // another test runs.
    void TearDown() override { TvnAssert::SetConditionalDelegate(nullptr); }
};

TEST_F(TvnAssertTest, HoldingConditionsAndOwnerlessChecksReportNothing) {
    SceneObject* owner = SceneObject::Create("Pools");
    TvnAssert::True(true, "fine", owner);
    TvnAssert::True(false, "no owner");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TvnAssertTest, FailureWithoutHandlerIsLoggedWithItsOwner) {
    TvnAssert::True(false, "Pool index out of range", SceneObject::Create("Pools"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool index out of range"));
    EXPECT_TRUE(log.Contains("Pools"));
}

TEST_F(TvnAssertTest, HandlerSeesTheFailureAndDecidesWhetherItIsLogged) {
    SceneObject* owner = SceneObject::Create("Pools");
    std::string seenMessage;
    const SceneObject* seenOwner = nullptr;
    // Captured by reference: changing it later changes the handler's answer without setting a new
    // handler.
    bool logIt = false;
    TvnAssert::SetConditionalDelegate([&](const std::string& message, const SceneObject* from) {
        seenMessage = message;
        seenOwner = from;
        return logIt;
    });
    TvnAssert::True(false, "handled", owner);
    EXPECT_EQ(seenMessage, "handled");
    EXPECT_EQ(seenOwner, owner);
    EXPECT_TRUE(log.Lines().empty());
    logIt = true;
    TvnAssert::True(false, "passed on", owner);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "passed on"));
}
}  // namespace
