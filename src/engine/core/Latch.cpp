/*
 * Sets the shared flag once, then signals the current routine runner, if any.
 */
#include "engine/core/Latch.h"

#include "engine/core/RoutineRunner.h"

void Latch::Set() {
    if (*set_) return;
    *set_ = true;
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->Signalled();
}
