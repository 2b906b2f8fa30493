/*
 * Polls the given operations on each Update and reports either progress or the finish, never both
 * in the same step. Run is the way in: it stores the operations and the callback before starting
 * the routine, because Update uses the operations without a null check.
 */
#pragma once
// Waits for an operation that reports isDone() and progress() (a web
// request, for one), then calls onComplete with it. The two-operation form
// waits for both.

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "lumoras/LM_Event.h"
#include "lumoras/LM_Routine.h"

template <class Operation> class LM_AsyncOperation : public LM_Routine {
public:
    using Ptr = std::shared_ptr<Operation>;

    static std::shared_ptr<LM_AsyncOperation> Run(Ptr o, std::function<void(const Ptr&)> onComplete) {
        // With no operation the caller gets null and the callback is never called.
        if (!o) {
            Log::Warning("LM_AsyncOperation: the operation to wait for is absent!");
            return nullptr;
        }
        auto wait = std::make_shared<LM_AsyncOperation>();
        wait->o = std::move(o);
        wait->onComplete = std::move(onComplete);
        wait->StartRoutine();
        return wait;
    }
    std::string ToString() const override { return "LM_AsyncOperation"; }
    void Update() override {
        if (o->isDone()) {
            // The routine is ended before the callback runs, and no last progress is sent, so a
            // listener may never see the full value.
            EndRoutine();
            if (onComplete) onComplete(o);
        } else {
            onProgress.Invoke(o->progress());
        }
    }

    Ptr o;
    LM_Event<float> onProgress;
    std::function<void(const Ptr&)> onComplete;
};

template <class Operation1, class Operation2> class LM_AsyncOperation2 : public LM_Routine {
public:
    using Ptr1 = std::shared_ptr<Operation1>;
    using Ptr2 = std::shared_ptr<Operation2>;

    static std::shared_ptr<LM_AsyncOperation2> Run(Ptr1 o1, Ptr2 o2,
                                                   std::function<void(const Ptr1&, const Ptr2&)> onComplete) {
        // One absent operation is enough to refuse the pair, and the other is not waited for.
        if (!o1 || !o2) {
            Log::Warning("LM_AsyncOperation: the operation to wait for is absent!");
            return nullptr;
        }
        auto wait = std::make_shared<LM_AsyncOperation2>();
        wait->o1 = std::move(o1);
        wait->o2 = std::move(o2);
        wait->onComplete = std::move(onComplete);
        wait->StartRoutine();
        return wait;
    }
    std::string ToString() const override { return "LM_AsyncOperation2"; }
    void Update() override {
        if (o1->isDone() && o2->isDone()) {
            EndRoutine();
            if (onComplete) onComplete(o1, o2);
        } else {
            // This is the mean of the two, so 1.0 and 0.5 report 0.75. A finished operation still
            // counts until the other is done too.
            onProgress.Invoke((o1->progress() + o2->progress()) / 2);
        }
    }

    Ptr1 o1;
    Ptr2 o2;
    LM_Event<float> onProgress;
    std::function<void(const Ptr1&, const Ptr2&)> onComplete;
};
