#pragma once
// A non-owning reference to a scene object or component that knows when its
// target has been destroyed.
//
//     Handle<GameManager> manager(found);
//     if (manager) manager->LoadLvFormDeskData(desk);   // false once destroyed
//
// Scene objects are owned by their parent or scene; everyone else holds a
// Handle (or a raw pointer that lives no longer than the current frame, since
// destruction only happens at the end of a frame).

#include <memory>

// The token that every scene object and component carries; handles watch it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> Watch() const { return token_; }
    void End() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target), life_(target ? target->Life().Watch() : std::weak_ptr<char>()) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};
