#pragma once
// The platform name that bundle folders on the server and the default
// bundle group's manifest are named after: "Android", "iOS", "OSX",
// "Windows", "WebGL", and "Linux" for the desktop build. Tests may name
// another platform; an empty name restores the one the program runs on.

#include <string>

class LM_Platform {
public:
    static const std::string& Name();
    static void SetName(const std::string& name);
};
