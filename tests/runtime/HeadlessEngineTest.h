#pragma once
// A running headless engine for one test.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/HeadlessPlatform.h"

class HeadlessEngineTest : public ::testing::Test {
protected:
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};

    void Frames(int count) { engine.RunFrames(count); }
};
