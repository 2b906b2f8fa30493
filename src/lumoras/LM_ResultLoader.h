#pragma once
// A library routine that produces one value of type T: a download, a
// chunked file read, a bundle or a manifest. Self is the concrete kind; each
// kind counts its own running loaders, and at most Loader_M (5) of a kind
// run at once: the others wait and retry each frame.
//
// When it ends it gives its running slot back (once), then calls onComplete
// with dataT when `error` is empty, else onError with the error, then onEnd.

#include <string>

#include "lumoras/LM_Event.h"
#include "lumoras/LM_Routine.h"

template <class T, class Self> class LM_ResultLoader : public LM_Routine {
public:
    static inline int Loader_M = 5;
    static inline int Loader_N = 0;

    bool canStartRoutine() const override { return Loader_N < Loader_M; }
    bool isDone() const { return ended(); }
    bool isError() const { return !error.empty(); }

    Self& SetOnStart(const typename LM_Event<>::Handle& f) {
        onStart.Add(f);
        return Me();
    }
    Self& SetOnProgress(const typename LM_Event<float>::Handle& f) {
        onProgress.Add(f);
        return Me();
    }
    Self& SetOnComplete(const typename LM_Event<const T&>::Handle& f) {
        onComplete.Add(f);
        return Me();
    }
    Self& SetOnError(const typename LM_Event<const std::string&>::Handle& f) {
        onError.Add(f);
        return Me();
    }
    Self& SetOnEnd(const typename LM_Event<>::Handle& f) {
        onEnd.Add(f);
        return Me();
    }
    Self& SetOnComplete(typename LM_Event<const T&>::Function f) {
        onComplete.Add(std::move(f));
        return Me();
    }
    Self& SetOnError(typename LM_Event<const std::string&>::Function f) {
        onError.Add(std::move(f));
        return Me();
    }
    Self& SetOnProgress(typename LM_Event<float>::Function f) {
        onProgress.Add(std::move(f));
        return Me();
    }

    std::string error;
    T dataT{};
    LM_Event<> onStart;
    LM_Event<float> onProgress;
    LM_Event<const T&> onComplete;
    LM_Event<const std::string&> onError;
    LM_Event<> onEnd;

protected:
    void Start() override {
        ++Loader_N;
        _hasCounter = true;
        onStart.Invoke();
    }
    void End() override {
        LM_Routine::End();
        ReturnCounter();
        if (error.empty())
            onComplete.Invoke(dataT);
        else
            onError.Invoke(error);
        onEnd.Invoke();
    }
    // Gives the running slot back, at most once, and only when one was taken
    // (a loader that fails before its common start never took one).
    void ReturnCounter() {
        if (_hasCounter && !_hasReturnCounter) --Loader_N;
        _hasReturnCounter = true;
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    bool _hasCounter = false;
    bool _hasReturnCounter = false;
};
