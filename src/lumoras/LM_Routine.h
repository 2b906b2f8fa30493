#pragma once
// A library routine: a step-wise object the entry point advances once per
// frame. StartRoutine puts it into the library's routine list and starts it
// when its kind allows (canStartRoutine), otherwise it waits and the
// per-frame step tries again each frame. EndRoutine takes it out of the
// list and ends it; it ends exactly once.
//
// Routines are held by shared_ptr; the routine list keeps a started one
// alive until it ends.

#include <memory>
#include <string>

class LM_Routine : public std::enable_shared_from_this<LM_Routine> {
public:
    LM_Routine() = default;
    virtual ~LM_Routine() = default;
    LM_Routine(const LM_Routine&) = delete;
    LM_Routine& operator=(const LM_Routine&) = delete;

    void StartRoutine();
    void EndRoutine();

    bool started() const { return _started; }
    bool ended() const { return _ended; }
    bool willStart() const { return _willStart; }
    virtual std::string ToString() const { return "LM_Routine"; }

    virtual bool canStartRoutine() const { return true; }
    // One step; called once per frame while started.
    virtual void Update() {}

protected:
    virtual void Start() {}
    // Overrides end by calling this base.
    virtual void End();

private:
    bool _ended = false;
    bool _started = false;
    bool _willStart = false;
};
