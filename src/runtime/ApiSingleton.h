#pragma once
// The shared instance of a plain object that lives outside any scene:
//
//     class Clipboard : public ApiSingleton<Clipboard> { ... };
//     Clipboard::Instance().Copy(text);
//
// T is built with its parameterless constructor on first use and lives until the
// process ends. There is no lock: first use must come from one thread.

#include <memory>

template <class T>
class ApiSingleton {
public:
    static T& Instance() {
        if (!_api) _api = std::make_unique<T>();
        return *_api;
    }

protected:
    ApiSingleton() = default;

private:
    static inline std::unique_ptr<T> _api;
};
