#pragma once
// A list of callbacks that each run at most once per call of Invoke, in the
// order they were added. A callback is known by its handle: adding the same
// handle again moves it to the end instead of calling it twice.
//
//     LM_Event<float>::Handle onProgress = LM_Event<float>::Make([](float f) { ... });
//     request->Set_OnProgress(onProgress);   // a second call with it adds nothing

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

template <class... Args> class LM_Event {
public:
    using Function = std::function<void(Args...)>;
    using Handle = std::shared_ptr<const Function>;

    static Handle Make(Function function) { return std::make_shared<const Function>(std::move(function)); }

    // An absent handle or one holding no function is ignored.
    void Add(const Handle& handle) {
        if (!handle || !*handle) return;
        Remove(handle);
        handles_.push_back(handle);
    }
    void Add(Function function) {
        if (function) handles_.push_back(Make(std::move(function)));
    }
    void Remove(const Handle& handle) {
        handles_.erase(std::remove(handles_.begin(), handles_.end(), handle), handles_.end());
    }

    // Calls a copy of the list, so a callback may add or remove callbacks.
    void Invoke(Args... args) const {
        const std::vector<Handle> copy = handles_;
        for (const Handle& handle : copy) (*handle)(args...);
    }
    std::size_t Count() const { return handles_.size(); }

private:
    std::vector<Handle> handles_;
};
