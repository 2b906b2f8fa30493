#pragma once
// A list of callbacks to run when something happens (a click, a value change).
//
//     button->onClick.AddListener([this] { NewGameClick(); });
//     button->onClick.RemoveAllListeners();
//
// Invoke runs the listeners registered when it starts, in order; listeners
// added or removed meanwhile take effect from the next call.

#include <functional>
#include <vector>

template <class... Args> class Signal {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& listener : snapshot) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};
