#pragma once
// Runs an action after a number of frames: with n = 1 in the next frame.

#include <functional>
#include <memory>

#include "lumoras/LM_Routine.h"

class LM_WaitNFrame : public LM_Routine {
public:
    static std::shared_ptr<LM_WaitNFrame> Run(int n, std::function<void()> onComplete);
    std::string ToString() const override { return "LM_WaitNFrame"; }
    void Update() override;

    int nFrame = 1;
    std::function<void()> onComplete;

protected:
    void End() override;
};
