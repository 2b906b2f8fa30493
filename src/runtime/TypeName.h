#pragma once
// The readable, namespace-qualified name of a type ("GameManager",
// "ui::Button"), for names and messages that mention a class.

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

template <class T> std::string TypeName() {
    const char* mangled = typeid(T).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}
