// LaterFrame ends in the frame after the one it was made in, and does not
// wait at all when it is awaited after that frame has come.

#include "runtime/LaterFrame.h"

#include <functional>
#include <utility>

#include "HeadlessEngineTest.h"

namespace {
// Runs an action in its Update, inside a frame.
class Host : public Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

Routine AwaitNow(std::uint64_t* resumedAt) {
    co_await LaterFrame();
    *resumedAt = Time::FrameCount();
}

Routine AwaitAfterAFrame(std::uint64_t* madeAt, std::uint64_t* resumedAt) {
    auto wait = LaterFrame();
    *madeAt = Time::FrameCount();
    co_await NextFrame();
    co_await NextFrame();
    const std::uint64_t before = Time::FrameCount();
    co_await wait;
    *resumedAt = Time::FrameCount() == before ? before : 0;
}
}  // namespace

class LaterFrameTest : public HeadlessEngineTest {
protected:
    Host* host = SceneObject::Create("host")->AddComponent<Host>();

    void StartInFrame(std::function<Routine()> routine) {
        host->action = [this, routine] { host->StartRoutine(routine()); };
        Frames(1);
    }
};

TEST_F(LaterFrameTest, EndsInTheNextFrameFromAnUpdate) {
    Frames(1);
    std::uint64_t resumedAt = 0;
    StartInFrame([&resumedAt] { return AwaitNow(&resumedAt); });
    const std::uint64_t started = Time::FrameCount();
    EXPECT_EQ(resumedAt, 0u);
    Frames(1);
    EXPECT_EQ(resumedAt, started + 1);
}

TEST_F(LaterFrameTest, MadeAheadAndAwaitedLaterDoesNotWait) {
    Frames(1);
    std::uint64_t madeAt = 0, resumedAt = 0;
    StartInFrame([&] { return AwaitAfterAFrame(&madeAt, &resumedAt); });
    Frames(4);
    EXPECT_GT(madeAt, 0u);
    EXPECT_GT(resumedAt, madeAt) << "a wait whose frame has come must not hold the routine";
}
