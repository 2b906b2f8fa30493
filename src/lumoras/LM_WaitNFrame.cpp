/*
 * Counts down one per Update and runs the stored action when the routine ends.
 */
#include "lumoras/LM_WaitNFrame.h"

#include <algorithm>

std::shared_ptr<LM_WaitNFrame> LM_WaitNFrame::Run(int n, std::function<void()> action) {
    auto wait = std::make_shared<LM_WaitNFrame>();
    wait->nFrame = std::max(1, n);
    wait->onComplete = std::move(action);
    wait->StartRoutine();
    return wait;
}

void LM_WaitNFrame::Update() {
    // With nFrame 3, the calls see 3, 2 and 1, and the third ends it.
    if (nFrame-- <= 1) EndRoutine();
}

void LM_WaitNFrame::End() {
    LM_Routine::End();
    if (onComplete) onComplete();
}
