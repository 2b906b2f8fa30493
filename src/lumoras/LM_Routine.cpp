/*
 * Moves a routine through waiting, started and ended, and keeps the shared list Lumoras::routines
 * in step. StartRoutine may be called repeatedly while the routine waits, whereas a call after
 * starting or ending only logs a warning. Subclasses hook in through Start and End.
 */
#include "lumoras/LM_Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "lumoras/Lumoras.h"

void LM_Routine::StartRoutine() {
    if (_started) {
        Log::Warning("Something wrong! Routine has already started!");
        return;
    }
    if (_ended) {
        Log::Warning("Something wrong! Routine has been ended!");
        return;
    }
    auto& routines = Lumoras::routines;
    // A waiting routine is already listed, so a retry must not add it a second time.
    if (!_willStart) {
        if (std::find(routines.begin(), routines.end(), shared_from_this()) != routines.end())
            Log::Warning("Something wrong! routines contains me already!");
        routines.push_back(shared_from_this());
    }
    if (canStartRoutine()) {
        // Set before Start, because Start may call EndRoutine, which refuses a routine that has
        // not started.
        _started = true;
        _willStart = false;
        Start();
    } else {
        _willStart = true;
    }
}

void LM_Routine::EndRoutine() {
    if (!_started) {
        Log::Warning("Something wrong! Routine not yet started!");
        return;
    }
    if (_ended) {
        Log::Warning("Something wrong! Routine has been ended!");
        return;
    }
    // Keep this routine alive while it ends, even if the list held the last reference.
    const auto self = shared_from_this();
    auto& routines = Lumoras::routines;
    routines.erase(std::remove(routines.begin(), routines.end(), self), routines.end());
    // Set before End so that the base End accepts the call and a nested EndRoutine from a handler
    // is turned away.
    _ended = true;
    End();
}

void LM_Routine::End() {
    if (!_ended) Log::Warning("Should not call End() directly, call EndRoutine() instead!");
}
